/*
 * Implements Platform by handing each call, with its arguments and result unchanged, to another
 * backend held by reference. A derived class overrides the calls it cares about and can still
 * reach the real behaviour through inner_.
 */
#pragma once
// A backend that passes every call on to another; a test's backend overrides only the
// calls it watches or changes.

#include <memory>
#include <string>
#include <string_view>

#include "common/platform/platform.h"

class ForwardingPlatform : public Platform {
 public:
  // Only a reference is kept, so the inner backend must outlive this object.
  explicit ForwardingPlatform(Platform& inner) : inner_(inner) {}
  int ReadKey() override { return inner_.ReadKey(); }
  bool KeyWaiting() override { return inner_.KeyWaiting(); }
  void Pause(unsigned ms) override { inner_.Pause(ms); }
  DateTime Now() override { return inner_.Now(); }
  std::uint16_t LoopsPerMs() override { return inner_.LoopsPerMs(); }
  void ToneOn(unsigned hz) override { inner_.ToneOn(hz); }
  void ToneOff() override { inner_.ToneOff(); }
  void Bell() override { inner_.Bell(); }
  std::unique_ptr<Device> OpenDevice(std::string_view name) override { return inner_.OpenDevice(name); }
  std::unique_ptr<Device> OpenDeviceWithoutWaiting(std::string_view name) override {
    return inner_.OpenDeviceWithoutWaiting(name);
  }
  bool PortIsPrinterDrawerPort(std::string_view name) override { return inner_.PortIsPrinterDrawerPort(name); }
  std::string DeviceFault(std::string_view name) override { return inner_.DeviceFault(name); }
  void Present() override { inner_.Present(); }

 protected:
  // Protected so that an override can do its own work and then forward the call itself.
  Platform& inner_;
};
