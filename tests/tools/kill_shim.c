// LD_PRELOAD shim for the crash tests: counts the calls by which a program changes files
// (creating opens, writes to regular files, flushes, renames, links, removals, truncation)
// and kills the program with SIGKILL at the n-th, as a power cut or a crash would stop it.
//
//   KILL_SHIM_AT=n    kill at the n-th counted call (unset or 0: only count)
//   KILL_SHIM_TEAR=1  at a write, first write half of its bytes, then kill: a torn write
//   KILL_SHIM_LOG=f   append one line per counted call: "<n> <call> <file> <bytes>"
//                     (bytes -1 for a flush)
//
// Writes to the standard streams and to anything that is not a regular file (terminals,
// pipes, devices) are not counted.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

static long counted = 0;

#define REAL(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

static long KillAt(void) {
  const char* at = getenv("KILL_SHIM_AT");
  return at ? atol(at) : 0;
}

static void LogCall(long n, const char* call, const char* file, long bytes) {
  const char* path = getenv("KILL_SHIM_LOG");
  if (!path) return;
  static ssize_t (*real_write)(int, const void*, size_t);
  static int (*real_open)(const char*, int, ...);
  if (!real_write) real_write = REAL(write);
  if (!real_open) real_open = REAL(open);
  int fd = real_open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  const char* base = strrchr(file, '/');
  char line[600];
  int len = snprintf(line, sizeof line, "%ld %s %s %ld\n", n, call, base ? base + 1 : file, bytes);
  if (len > 0) real_write(fd, line, (size_t)len < sizeof line ? (size_t)len : sizeof line - 1);
  close(fd);
}

static void FdName(int fd, char* name, size_t size) {
  char link[64];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  ssize_t len = readlink(link, name, size - 1);
  name[len > 0 ? len : 0] = '\0';
}

// Counts the call; true when it is the one to kill at.
static int Strikes(const char* call, const char* file, long bytes) {
  long n = ++counted;
  LogCall(n, call, file, bytes);
  return KillAt() == n;
}

static void Die(void) {
  raise(SIGKILL);
  _exit(137);  // not reached
}

static int CountsFd(int fd) {
  struct stat st;
  return fd > 2 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// Flushes count for directories too: a rename is made durable by flushing its directory.
static int CountsFlushFd(int fd) {
  struct stat st;
  return CountsFd(fd) || (fd > 2 && fstat(fd, &st) == 0 && S_ISDIR(st.st_mode));
}

static void BeforeFdCall(const char* call, int fd, long bytes) {
  if (!(bytes < 0 ? CountsFlushFd(fd) : CountsFd(fd))) return;
  char name[512];
  FdName(fd, name, sizeof name);
  if (Strikes(call, name, bytes)) Die();
}

static void BeforePathCall(const char* call, const char* path) {
  if (Strikes(call, path, 0)) Die();
}

static int Changes(int flags) { return (flags & (O_CREAT | O_TRUNC)) != 0; }

ssize_t write(int fd, const void* buf, size_t count) {
  static ssize_t (*real)(int, const void*, size_t);
  if (!real) real = REAL(write);
  if (CountsFd(fd)) {
    char name[512];
    FdName(fd, name, sizeof name);
    if (Strikes("write", name, (long)count)) {
      const char* tear = getenv("KILL_SHIM_TEAR");
      if (tear && *tear == '1' && count > 1) real(fd, buf, count / 2);
      Die();
    }
  }
  return real(fd, buf, count);
}

ssize_t pwrite(int fd, const void* buf, size_t count, off_t offset) {
  static ssize_t (*real)(int, const void*, size_t, off_t);
  if (!real) real = REAL(pwrite);
  BeforeFdCall("pwrite", fd, (long)count);
  return real(fd, buf, count, offset);
}

ssize_t writev(int fd, const struct iovec* iov, int n) {
  static ssize_t (*real)(int, const struct iovec*, int);
  if (!real) real = REAL(writev);
  long bytes = 0;
  for (int i = 0; i < n; ++i) bytes += (long)iov[i].iov_len;
  BeforeFdCall("writev", fd, bytes);
  return real(fd, iov, n);
}

int fsync(int fd) {
  static int (*real)(int);
  if (!real) real = REAL(fsync);
  BeforeFdCall("fsync", fd, -1);
  return real(fd);
}

int fdatasync(int fd) {
  static int (*real)(int);
  if (!real) real = REAL(fdatasync);
  BeforeFdCall("fdatasync", fd, -1);
  return real(fd);
}

int ftruncate(int fd, off_t length) {
  static int (*real)(int, off_t);
  if (!real) real = REAL(ftruncate);
  BeforeFdCall("ftruncate", fd, (long)length);
  return real(fd, length);
}

#define OPEN_LIKE(name, ...)                                  \
  mode_t mode = 0;                                            \
  if (flags & (O_CREAT | O_TMPFILE)) {                        \
    va_list ap;                                               \
    va_start(ap, flags);                                      \
    mode = va_arg(ap, mode_t);                                \
    va_end(ap);                                               \
  }                                                           \
  static int (*real)();                                       \
  if (!real) real = (int (*)())dlsym(RTLD_NEXT, #name);       \
  if (Changes(flags)) BeforePathCall(#name, path);            \
  return real(__VA_ARGS__, flags, mode);

int open(const char* path, int flags, ...) { OPEN_LIKE(open, path) }
int open64(const char* path, int flags, ...) { OPEN_LIKE(open64, path) }
int openat(int dir, const char* path, int flags, ...) { OPEN_LIKE(openat, dir, path) }
int openat64(int dir, const char* path, int flags, ...) { OPEN_LIKE(openat64, dir, path) }

static FILE* FopenLike(const char* call, const char* path, const char* mode) {
  if (strpbrk(mode, "wa+")) BeforePathCall(call, path);
  FILE* (*real)(const char*, const char*) = (FILE * (*)(const char*, const char*)) dlsym(RTLD_NEXT, call);
  return real(path, mode);
}

FILE* fopen(const char* path, const char* mode) { return FopenLike("fopen", path, mode); }
FILE* fopen64(const char* path, const char* mode) { return FopenLike("fopen64", path, mode); }

int rename(const char* from, const char* to) {
  static int (*real)(const char*, const char*);
  if (!real) real = REAL(rename);
  BeforePathCall("rename", to);
  return real(from, to);
}

int renameat(int from_dir, const char* from, int to_dir, const char* to) {
  static int (*real)(int, const char*, int, const char*);
  if (!real) real = REAL(renameat);
  BeforePathCall("renameat", to);
  return real(from_dir, from, to_dir, to);
}

int link(const char* from, const char* to) {
  static int (*real)(const char*, const char*);
  if (!real) real = REAL(link);
  BeforePathCall("link", to);
  return real(from, to);
}

int unlink(const char* path) {
  static int (*real)(const char*);
  if (!real) real = REAL(unlink);
  BeforePathCall("unlink", path);
  return real(path);
}

int unlinkat(int dir, const char* path, int flags) {
  static int (*real)(int, const char*, int);
  if (!real) real = REAL(unlinkat);
  BeforePathCall("unlinkat", path);
  return real(dir, path, flags);
}

int remove(const char* path) {
  static int (*real)(const char*);
  if (!real) real = REAL(remove);
  BeforePathCall("remove", path);
  return real(path);
}
