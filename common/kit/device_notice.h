#pragma once
// The notice for a device that stops taking output after it answered at start-up, the
// same in both programs: a line in white on red in the top row and the attention tone,
// with the window, cursor and colours of the screen in use left as they were.

#include <string>

void DeviceGivenUpNotice(const std::string& text);

// A device that was given up answers again: the same line, white on green, no tone.
void DeviceBackNotice(const std::string& text);
