#include "common/data/shop_data.h"

#include <cstdint>
#include <limits>

#include "common/data/durable_file.h"
#include "common/data/tax_rate_text.h"
#include "common/data/text_file.h"
#include "common/data/write_protection.h"

namespace {

using Reason = DataFileError::Reason;

constexpr std::size_t kNameWidth = 9;
constexpr std::size_t kPortWidth = 7;
constexpr std::size_t kSignWidth = 2;
constexpr std::size_t kReceiptTextWidth = 255;

// The file is prepared by hand, often on old systems: it may end with ^Z or empty lines.
TextReader OpenOrFail(const std::string& path) {
  TextReader reader(path, FileEnd::kMarkOrEmptyLines);
  if (!reader.IsOpen()) throw DataFileError(path, 1, Reason::kCannotOpen, "the file cannot be opened");
  return reader;
}

// Lines 1 to 7, which both programs read the same way.
void ReadHead(TextReader& in, ShopData& data) {
  for (SalesPerson& person : data.SalesPersons) {
    int key = in.ReadChar();
    // A missing line reads like an empty one: its key is the line end's first byte.
    person.Key = static_cast<char>(key == TextReader::kEnd ? '\r' : key);
    person.Name = key == '\r' || key == '\n' ? std::string() : in.ReadField(kNameWidth);
    // A key taken from a line end has started the line end: the rest of it is skipped.
    if (key == '\r' || (key != '\n' && key != TextReader::kEnd)) in.SkipLine();
  }
  data.DrawerPort = in.ReadField(kPortWidth);
  in.SkipLine();
  data.CurrencySign = in.ReadField(kSignWidth);
  long feed_line = in.LineNumber();
  long feed = in.ReadWhole();
  if (feed < std::numeric_limits<std::int16_t>::min() || feed > std::numeric_limits<std::int16_t>::max())
    throw DataFileError(in.Name(), feed_line, Reason::kOutOfRange,
                        "the feed-line count " + std::to_string(feed) + " is out of range");
  data.FeedLines = static_cast<int>(feed);
  data.TaxRate = in.ReadReal();
  in.SkipLine();
}

}  // namespace

ShopData ReadShopData(const std::string& path) {
  TextReader in = OpenOrFail(path);
  ShopData data;
  ReadHead(in, data);
  for (std::string& text : data.ReceiptTexts) {
    text = in.ReadField(kReceiptTextWidth);
    in.SkipLine();
  }
  return data;
}

ShopData ReadOfficeShopDataLines(const std::string& path) {
  TextReader in = OpenOrFail(path);
  ShopData data;
  ReadHead(in, data);
  return data;
}

std::string FormatShopData(const ShopData& data) {
  std::string file;
  for (const SalesPerson& person : data.SalesPersons) {
    // An empty line's key is a line-end byte. Written back as LF it would end a line of
    // its own and shift every later line by one at the next reading; CR reads back as
    // the same empty line.
    const char key = person.Key == '\n' ? '\r' : person.Key;
    file += TextLine().Char(key).Text(person.Name).WithLineEnd();
  }
  file += TextLine().Text(data.DrawerPort).WithLineEnd();
  file += TextLine()
              .Text(data.CurrencySign)
              .Text("   ")
              .Whole(data.FeedLines)
              .Text("   ")
              .Text(TaxRateText(data.TaxRate), 5)
              .WithLineEnd();
  for (const std::string& text : data.ReceiptTexts) file += TextLine().Text(text).WithLineEnd();
  return file;
}

bool SaveShopDataFile(const std::string& path, const ShopData& data) {
  if (IsWriteProtected(path)) return false;
  return ReplaceFileDurably(path, FormatShopData(data));
}

ShopData TheShopData;
Money& TaxRate = TheShopData.TaxRate;

void LoadShopData() { TheShopData = ReadShopData(kShopDataFileName); }

bool SaveShopData() { return SaveShopDataFile(kShopDataFileName, TheShopData); }
