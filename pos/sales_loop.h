#pragma once
// Sale after sale until DAYEND is typed between sales.

namespace pos {

void RunSalesLoop();

}  // namespace pos
