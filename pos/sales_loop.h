#pragma once
// Sale after sale until DAYEND is typed between sales.
void RunSalesLoop();
