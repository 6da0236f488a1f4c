#pragma once
// The journal's measure for FOLDED.EVC (folded_record.h), taken on the fold's one pass
// over the journal rather than on a pass of its own: the bytes are given in file order,
// a piece at a time, while the fold has them in the cache. The checksum runs over every
// byte; the checksum of the first bytes, as many as the last complete run folded, is
// kept as the running checksum passes that length, so that no second checksum over the
// same bytes is needed to tell whether the journal still begins with them.

#include <cstdint>
#include <optional>
#include <string_view>

#include "office/folded_record.h"

namespace office {

class JournalMeasure {
 public:
  // before: what the last complete run folded, when FOLDED.EVC holds a record.
  explicit JournalMeasure(std::optional<FoldedJournal> before = std::nullopt);

  // The journal's next bytes.
  void Add(std::string_view bytes);
  // LF bytes among those given, counted by the caller (the fold splits the lines anyway).
  void AddLineEnds(long long count) { line_ends_ += count; }

  // Length, lines and checksum of all the bytes given, as MeasureJournal gives them; the
  // date is left to the caller.
  FoldedJournal Measured() const;
  // The record of the last run when the journal begins with exactly the bytes it
  // describes, as JournalBeginsWith tells; nothing otherwise.
  std::optional<FoldedJournal> FoldedAgain() const;

 private:
  std::optional<FoldedJournal> before_;
  std::uint32_t crc_ = ~0u;  // the running register, inverted as crc32.h wants
  long long length_ = 0;
  long long line_ends_ = 0;
  char last_ = '\n';
  std::optional<std::uint32_t> before_checksum_;  // once length_ has reached before_->length
};

}  // namespace office
