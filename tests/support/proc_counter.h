#pragma once
// A counter the kernel keeps in one of its "name value" files under /proc, such as the
// process's write calls in /proc/self/io ("syscw:") or the large-page fallbacks in
// /proc/vmstat ("thp_fault_fallback").

#include <fstream>
#include <string>

// The value after the word `name` in the file, or -1 where the file or the word is not there.
inline long ProcCounter(const char* path, const std::string& name) {
  std::ifstream in(path);
  std::string word;
  long value = 0;
  while (in >> word >> value) {
    if (word == name) return value;
  }
  return -1;
}
