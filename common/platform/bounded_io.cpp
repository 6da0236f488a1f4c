/*
 * Puts a time limit on opening and writing a device. OpenWithin runs the open on a detached thread
 * and waits for its result, while WriteWithin alternates write and poll until a deadline. The
 * write call itself is not timed, so the descriptor must be non-blocking for the limit to hold.
 */
#include "common/platform/bounded_io.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {
// Owned jointly by caller and thread, so it outlives whichever finishes first. The mutex guards
// the flags that settle who owns the descriptor.
struct PendingOpen {
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  bool abandoned = false;
  int fd = -1;
  int error = 0;
};
}  // namespace

int OpenWithin(std::function<int()> open, std::chrono::milliseconds timeout) {
  auto pending = std::make_shared<PendingOpen>();
  std::thread([pending, open = std::move(open)] {
    const int fd = open();
    // errno belongs to each thread, so it is carried over by hand.
    const int error = errno;
    std::lock_guard lock(pending->mutex);
    if (pending->abandoned) {
      // The caller has already left with a timeout, so nobody else can close this descriptor.
      if (fd >= 0) close(fd);
      return;
    }
    pending->fd = fd;
    pending->error = error;
    pending->finished = true;
    pending->done.notify_one();
  }).detach();
  std::unique_lock lock(pending->mutex);
  if (!pending->done.wait_for(lock, timeout, [&] { return pending->finished; })) {
    pending->abandoned = true;
    errno = ETIMEDOUT;
    return -1;
  }
  errno = pending->error;
  return pending->fd;
}

bool WriteWithin(int fd, std::string_view bytes, std::chrono::milliseconds timeout) {
  // One deadline covers all the bytes, and progress does not extend it. On false, some of them may
  // already be written.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  bool waited = false;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      waited = false;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    // Some printer drivers cannot poll and report "ready" at once; a short sleep
    // keeps a busy printer from costing a whole core until the time runs out.
    if (waited) usleep(5000);
    waited = true;
    pollfd p{fd, POLLOUT, 0};
    const int r = poll(&p, 1, static_cast<int>(left.count()));
    if (r < 0 && errno != EINTR) return false;
    if (r > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL))) return false;
  }
  return true;
}
