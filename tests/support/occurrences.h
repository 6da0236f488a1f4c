#pragma once
// How often a text holds a part, counting overlapping places: receipts on the printer's
// bytes, heads, served-by lines.

#include <string>

inline int Occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}
