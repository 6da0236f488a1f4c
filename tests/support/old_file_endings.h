#pragma once
// The ways a data file edited on an old system may end, applied to a file of CR LF lines:
// the end-of-file mark ^Z, empty lines, or both; bytes left behind the mark are never
// read.

#include <string>
#include <vector>

struct OldFileEnding {
  std::string name;
  std::string bytes;  // the whole file, ending that way
};

// after_mark: a line left behind the mark that a reader must not take.
inline std::vector<OldFileEnding> OldFileEndings(const std::string& file, const std::string& after_mark) {
  const std::string last_line_open = file.substr(0, file.size() - 2);  // without its CR LF
  return {
      {"mark", file + "\x1A"},
      {"mark in place of the last line end", last_line_open + "\x1A"},
      {"empty line", file + "\r\n"},
      {"empty lines and mark", file + "\r\n\r\n\x1A"},
      {"a line behind the mark", file + "\x1A\r\n" + after_mark},
  };
}
