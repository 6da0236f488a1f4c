#pragma once
// One program per shop folder. Each program holds an exclusive lock (flock) on VIRMO.LCK
// in the shop folder (the current directory) while it runs, so that two counters, or a
// counter and the office run, never write the same files at once; the kernel drops the
// lock when the process ends, however it ends. The holder writes its program name and
// process id into the file, which is read without the lock, so that a program that is
// refused can say who has the shop.

#include <string>
#include <string_view>

inline constexpr const char* kShopLockFileName = "VIRMO.LCK";

class ShopLock {
 public:
  ShopLock() = default;
  ~ShopLock();
  ShopLock(ShopLock&& other) noexcept;
  ShopLock& operator=(ShopLock&& other) noexcept;
  ShopLock(const ShopLock&) = delete;
  ShopLock& operator=(const ShopLock&) = delete;

  bool Held() const { return fd_ >= 0; }

  // Takes the lock for the program. When it is not held afterwards, refusal says why:
  // "the shop in /srv/shop is in use by virmo, process 1234", or the lock file, the
  // folder and the system's error when the file cannot be opened or locked.
  static ShopLock Take(std::string_view program, std::string& refusal);
  // Who holds the shop's lock now ("virmo, process 1234"); empty when no program does.
  // Only looks: the lock file is neither made nor written.
  static std::string Holder();

 private:
  explicit ShopLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};
