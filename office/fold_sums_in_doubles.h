#pragma once
// The fold's sums held in doubles while the journal is folded: each step is Money's own
// (money_in_doubles.h), so the sums stored back are those FoldRecord would have made,
// without its long double arithmetic for every amount. A step that the doubles cannot be
// sure of changes nothing, and that line goes to FoldRecord.

#include <array>
#include <cstdint>

#include "office/code_count_table.h"
#include "office/journal_reading/journal_line_parse.h"
#include "office/office_state.h"

namespace office {

class FoldSumsInDoubles {
 public:
  // From JournalTotals; false when a sum is beyond a double (then fold by FoldRecord).
  bool Load(const JournalTotalsRecord& totals);
  void Store(JournalTotalsRecord& totals) const;
  // Adds an item or total line as FoldRecord does; false when it changed nothing.
  bool Fold(const FoldLineValues& line);
  // Adds lines[0..count) in turn, up to the first that Fold would not add; returns how
  // many were added.
  std::size_t FoldRun(const FoldLineValues* lines, std::size_t count);

  // The plain lines from p on (plain_line_scan.h), each read and added in the same step,
  // up to the first line that is not plain or that the wide steps cannot be sure of, or
  // until `room` item lines have been taken: every item line that counts for the stock
  // (petty cash does not) leaves its packed code and its quantity in taken[k]. Nothing
  // where the processor lacks the instructions.
  struct PlainPart {
    long lines = 0;
    std::size_t bytes = 0;
    std::size_t items = 0;
    bool room_ran_out = false;  // it stopped for the room, before a line it can take
  };
  PlainPart FoldPlainLines(const char* p, const char* end, PackedCount* taken, std::size_t room);

 private:
  bool FoldItem(const FoldLineValues& line);
  bool FoldTotal(const FoldLineValues& line);
  // The same steps four sums at a time, where the processor can, up to the first line
  // whose steps could not be sure (it changes nothing, and the one-at-a-time steps decide).
  std::size_t FoldRunWide(const FoldLineValues* lines, std::size_t count);
  // One line's wide step on the item and total sums held in registers; false, changing
  // nothing, when it cannot be sure. Templates only so that this header names no
  // processor types: the one kind of Registers is the source file's.
  template <typename Registers>
  bool StepWide(const FoldLineValues& line, Registers& sums);
  template <typename Registers>
  Registers LoadRegisters() const;
  template <typename Registers>
  void StoreRegisters(const Registers& sums);

  bool wide_ = false;
  // For each key character: 0 for none, k + 1 for sales person k whose key it is alone,
  // kSharedKey where several persons have it; a return ('@') has no person.
  static constexpr std::uint8_t kSharedKey = 0xFF;
  std::array<std::uint8_t, 256> person_of_key_{};

  std::int64_t items_ = 0;
  double wholesale_cost_ = 0, list_value_ = 0, disc_list_value_ = 0, petty_cash_ = 0;
  std::array<std::int64_t, 5> person_items_{};
  std::array<double, 5> person_amount_{};
  double cash_ = 0, cheque_ = 0, credit_ = 0, total_ = 0;
};

}  // namespace office
