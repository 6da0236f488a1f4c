#pragma once
// The frame of the point-of-sale program: start-up, the file check and the shut-down.

namespace pos {

// The whole program: start-up, the sales loop, the day-end takings and the shut-down.
// Ends by throwing ProgramExit.
void RunPointOfSale();

void TitleScreen();
void OpenShopDataForReading();
void FilesCheckScreen();  // stops the program (exit code 1) when a file did not open
void FinishScreen();
void EndTextScreen();
// After the takings: finish screens, shop data written back, ProgramExit{0}.
void ShutDown();

}  // namespace pos
