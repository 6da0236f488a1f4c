#pragma once
// The services of the machine the programs run on: keyboard, pause, clock, speaker and
// the character devices. The screen kit, the entry fields and both programs reach the
// machine only through this interface; a terminal backend serves a real counter and a
// scripted backend serves the tests. One backend is installed at start-up.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "common/platform/text_screen.h"

struct DateTime {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, hundredths = 0;
};

// A character device (printer or serial port) opened for writing. Write reports whether
// the device accepted all bytes; devices never throw into the screens.
class Device {
 public:
  virtual ~Device() = default;
  virtual bool Write(std::string_view bytes) = 0;
  // The same, but only what the device takes at once: a device that would make the
  // caller wait refuses. For checking a device again without holding anyone up.
  virtual bool WriteAtOnce(std::string_view bytes) { return Write(bytes); }
};

// Thrown to end a program from any screen with an exit code: main() catches it after
// the terminal guard has done its work. Tests catch it to see that a program stopped.
// A stop carries its reason, one line that main() writes to stderr once the terminal is
// back ("PRICELST.EVC in /srv/shop: No such file or directory").
struct ProgramExit {
  explicit ProgramExit(int exit_code = 0, std::string stop_reason = {})
      : code(exit_code), reason(std::move(stop_reason)) {}
  int code;
  std::string reason;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Keyboard. ReadKey blocks until a key arrives and returns one code: a cursor or
  // function key gives 0 first and its scan code on the next call. KeyWaiting tells
  // whether ReadKey would return at once, without reading. Both show the screen first.
  virtual int ReadKey() = 0;
  virtual bool KeyWaiting() = 0;
  // Waits until a key is waiting or ms have passed, and tells whether one waits; shows
  // the screen first. For a screen that sleeps between the changes it shows (a clock).
  // A backend without a wait of its own looks for a key every 20 ms between pauses.
  virtual bool WaitForKey(unsigned ms);

  // Pause of the given milliseconds; shows the screen first.
  virtual void Pause(unsigned ms) = 0;
  virtual DateTime Now() = 0;
  // Loop count per millisecond of the pause service, for the pause calibration.
  virtual std::uint16_t LoopsPerMs() = 0;

  // Speaker: a tone on until the next ToneOff; Bell is the bell character's sound.
  virtual void ToneOn(unsigned hz) = 0;
  virtual void ToneOff() = 0;
  virtual void Bell() = 0;

  // Opens "LPT1", "COM1" or "COM2" for writing; nullptr when the device cannot be opened.
  virtual std::unique_ptr<Device> OpenDevice(std::string_view name) = 0;
  // The same with a short open limit, for a printer checked again at the start of a sale.
  virtual std::unique_ptr<Device> OpenDeviceWithoutWaiting(std::string_view name) = 0;
  // True when the serial port is set to be the receipt printer's drawer port: the drawer
  // then hangs on the printer and is opened by a printer command.
  virtual bool PortIsPrinterDrawerPort(std::string_view name) = 0;
  // Why the device cannot be used, in one line ("/dev/usb/lp0: Permission denied - the
  // user needs group lp"); empty when nothing is found wrong with it.
  virtual std::string DeviceFault(std::string_view name) = 0;

  // Sends what changed on the screen to the user now (the blocking calls do this too).
  virtual void Present() = 0;
};

// The installed backend and the one screen model. InstallPlatform also routes the
// screen's bell character to the backend's Bell.
Platform& Sys();
TextScreen& Screen();
void InstallPlatform(Platform* platform);
