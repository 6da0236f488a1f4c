#pragma once
// The finish screen: the red FINISH box with its shadow, the tune repeated every few
// seconds until a key is waiting, then the end of the program.

namespace office {

[[noreturn]] void OfficeFinishScreen();

}  // namespace office
