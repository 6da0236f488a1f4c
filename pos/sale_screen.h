#pragma once
// The counter's working screen: drawing it, waiting for the sales person, item entry.

namespace pos {

void DrawSaleScreen();
void WaitForSalesPerson();
void EnterItemLine();

}  // namespace pos
