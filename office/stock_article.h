#pragma once
// A price-list line as the office uses it: the code, the trailing number and the two
// prices, without the description, and the code held in the record itself. A list of
// 20,000 articles then takes about a megabyte, not more than two, and is read without a
// string built for every line.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "common/data/money.h"

namespace office {

// An article code of up to kMost bytes, in place. The office reads codes of at most 6;
// the room above is for the writers' tests of codes too long for their column.
class ArticleCodeText {
 public:
  static constexpr std::size_t kMost = 11;

  ArticleCodeText() = default;
  ArticleCodeText(std::string_view code) { *this = code; }  // NOLINT: a code is its text
  ArticleCodeText& operator=(std::string_view code) {
    size_ = static_cast<unsigned char>(code.size() < kMost ? code.size() : kMost);  // a longer one is cut
    std::memcpy(bytes_, code.data(), size_);
    return *this;
  }
  std::size_t size() const { return size_; }
  const char* data() const { return bytes_; }
  operator std::string_view() const { return {bytes_, size_}; }  // NOLINT
  std::string Text() const { return std::string(bytes_, size_); }

 private:
  char bytes_[kMost] = {};
  unsigned char size_ = 0;
};

struct StockArticle {
  ArticleCodeText ArticleCode;
  std::int32_t TrailingNumber = 0;
  Money WholesalePrice;
  Money SalesPrice;
};

}  // namespace office
