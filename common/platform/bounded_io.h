#pragma once
// Opening and writing with time limits, for every kind of device: a driver may block in
// open() whatever the flags say, a network printer may never answer a connect, and a
// printer that stops taking bytes must not hang the counter.

#include <chrono>
#include <functional>
#include <string_view>

// Runs `open` (which returns a descriptor, or -1) on a helper thread and waits for it at
// most `timeout`. Returns -1 when it failed or took longer; a late descriptor is closed
// by the helper when nobody waits for it any more. errno holds the open's error, or
// ETIMEDOUT when the time ran out.
int OpenWithin(std::function<int()> open, std::chrono::milliseconds timeout);

// Writes all bytes to a non-blocking descriptor, waiting for the device at most
// `timeout` in all. A timeout of 0 takes only what the device takes at once.
bool WriteWithin(int fd, std::string_view bytes, std::chrono::milliseconds timeout);
