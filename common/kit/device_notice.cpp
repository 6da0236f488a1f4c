/*
 * Writes a device notice on the screen, then gives the caller back its window, cursor and colours;
 * background 4 with a beep means given up, 2 means back.
 */
#include "common/kit/device_notice.h"

#include "common/kit/screen_kit.h"
#include "common/platform/platform.h"

namespace {
void ShowDeviceNotice(const std::string& text, int notice_background) {
  TextScreen& s = Screen();
  // Read before SetWindow replaces them; the characters under the notice are not saved.
  const int x1 = s.WindowX1(), y1 = s.WindowY1(), x2 = s.WindowX2(), y2 = s.WindowY2();
  const int cx = s.WhereX(), cy = s.WhereY();
  const int background = s.Background(), foreground = s.Foreground();
  SetWindow(1, 1, 80, 25, notice_background, colour::kWhite);
  WriteAt(9, 2, text);
  s.SetWindowRect(x1, y1, x2, y2);
  s.GotoXY(cx, cy);
  s.SetBackground(background);
  s.SetForeground(foreground);
}
}  // namespace

void DeviceGivenUpNotice(const std::string& text) {
  ShowDeviceNotice(text, 4);
  Beep();
}

void DeviceBackNotice(const std::string& text) { ShowDeviceNotice(text, 2); }
