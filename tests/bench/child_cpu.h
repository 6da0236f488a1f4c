#pragma once
// CPU time as the benchmarks give it: user + system seconds of a resource-use record, and
// those of a `wc -l` child over given files, the yardstick of reading them.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

inline double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; }
inline double CpuSeconds(const rusage& u) { return Seconds(u.ru_utime) + Seconds(u.ru_stime); }

// The user + system time of a child running `wc -l` over the files; a negative figure
// when it could not run or failed.
inline double WordCountChildCpu(const std::vector<std::string>& files) {
  const pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv{const_cast<char*>("wc"), const_cast<char*>("-l")};
    for (const std::string& f : files) argv.push_back(const_cast<char*>(f.c_str()));
    argv.push_back(nullptr);
    if (!std::freopen("/dev/null", "w", stdout)) _exit(126);
    execvp("wc", argv.data());
    _exit(127);
  }
  int status = 0;
  rusage u{};
  if (pid <= 0 || wait4(pid, &status, 0, &u) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return CpuSeconds(u);
}
