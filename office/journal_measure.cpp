/*
 * Carries a CRC register, a length and the last byte from piece to piece, so the result does not
 * depend on where the pieces are divided.
 */
#include "office/journal_measure.h"

#include "office/journal_reading/crc32.h"

namespace office {

JournalMeasure::JournalMeasure(std::optional<FoldedJournal> before) : before_(before) {}

void JournalMeasure::Add(std::string_view bytes) {
  if (bytes.empty()) return;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t n = bytes.size();
  const long long end = length_ + static_cast<long long>(n);
  // A record of nothing folded matches nothing: its checksum is never taken.
  if (before_ && !before_checksum_ && before_->length > 0 && before_->length <= end) {
    // With 100 bytes recorded and 64 already added, a piece of 50 is split: 36 bytes complete the
    // recorded start, then 14 follow.
    const auto head = static_cast<std::size_t>(before_->length - length_);
    crc_ = crc32::Update(crc_, p, head);
    before_checksum_ = ~crc_;
    p += head;
    n -= head;
  }
  crc_ = crc32::Update(crc_, p, n);
  length_ = end;
  last_ = bytes.back();
}

FoldedJournal JournalMeasure::Measured() const {
  FoldedJournal measured;
  measured.length = length_;
  // last_ starts as LF, so an empty journal counts no lines.
  measured.lines = line_ends_ + (last_ != '\n' ? 1 : 0);  // a last line cut short counts
  measured.checksum = ~crc_;
  return measured;
}

std::optional<FoldedJournal> JournalMeasure::FoldedAgain() const {
  // before_checksum_ is only set when before_ holds a record, so testing it first permits the
  // dereference.
  if (!before_checksum_ || *before_checksum_ != before_->checksum) return std::nullopt;
  return before_;
}

}  // namespace office
