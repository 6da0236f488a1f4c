#pragma once
// Journal lines for the office tests, in the point-of-sale program's own formats.

#include <string>
#include <vector>

#include "common/data/journal.h"

inline std::string ItemLine(char kind, const std::string& code, long quantity, long double wholesale,
                            long double sales, long double unit, long double amount) {
  ItemLineValues v;
  v.kind = kind;
  v.code = code;
  v.quantity = quantity;
  v.wholesale = wholesale;
  v.sales = sales;
  v.unit = unit;
  v.amount = amount;
  v.hour = 14;
  v.minute_text = "05";
  return FormatItemLine(v);
}

inline std::string TotalLine(long double cash, long double cheque, long double credit, long double tax,
                             long double total) {
  TotalLineValues t;
  t.cash = cash;
  t.cheque = cheque;
  t.credit = credit;
  t.tax = tax;
  t.total = total;
  t.received = total;
  return FormatTotalLine(t);
}

inline std::string StartLine(int day) { return FormatStartLine(day, " Jan ", "94", 8, "30"); }

// Lines joined with CR LF after each, as the journal holds them.
inline std::string JoinLines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}
