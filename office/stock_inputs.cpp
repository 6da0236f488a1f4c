#include "office/stock_inputs.h"

#include "common/data/text_file.h"

namespace office {
namespace {

using Reason = DataFileError::Reason;

// A number of this line: the line end before it is a missing number, not a reason to
// take the next line's first field.
void ExpectOnLine(TextReader& in, const char* what) {
  in.SkipBlanks();
  if (in.AtLineEnd()) {
    throw DataFileError(in.Name(), in.LineNumber(), Reason::kNumberMissing, std::string(what) + " is missing");
  }
}

long double RealOnLine(TextReader& in, const char* what) {
  ExpectOnLine(in, what);
  return in.ReadReal();
}

long WholeOnLine(TextReader& in, const char* what) {
  ExpectOnLine(in, what);
  return in.ReadWhole();
}

}  // namespace

std::vector<PriceListEntry> ReadOfficePriceList(const std::string& path) {
  // The counter reads the list to the same end: the ^Z or the closing empty lines.
  TextReader in(path, FileEnd::kMarkOrEmptyLines);
  if (!in.IsOpen()) throw DataFileError(path, 1, Reason::kCannotOpen, "the file cannot be opened");
  std::vector<PriceListEntry> entries;
  while (!in.AtEnd()) {
    PriceListEntry e;
    e.ArticleCode = in.ReadField(6);
    e.ArticleDescription = in.ReadField(29);
    e.WholesalePrice = RealOnLine(in, "the wholesale price");
    e.SalesPrice = RealOnLine(in, "the sales price");
    const long trailing = WholeOnLine(in, "the trailing number");
    e.TrailingNumber = static_cast<std::int32_t>(trailing);
    if (e.TrailingNumber != trailing) {
      throw DataFileError(in.Name(), in.LineNumber(), Reason::kOutOfRange, "the trailing number is too large");
    }
    in.SkipLine();
    entries.push_back(std::move(e));
  }
  return entries;
}

}  // namespace office
