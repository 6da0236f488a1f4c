#pragma once
// The red "W O R K I N G !" box of the stock pass, with its line counter.

namespace office {

void DrawWorkingBox();
// "on line " and n right-aligned in 5 columns at the box's progress position.
void ShowWorkingProgress(long n);

}  // namespace office
