#pragma once
// The first lines where two texts differ, as one hunk of a unified diff, for a failure
// message: a few lines of context, the expected lines with "-", the actual ones with "+".
// Bytes a terminal would not show plainly (CR, control bytes, code page 437 bytes above
// 0x7E) are written as \r or \xNN, so a missing CR or a changed byte is visible.

#include <string>

// Empty when the texts are equal.
std::string FirstDifference(const std::string& name, const std::string& expected, const std::string& actual);
