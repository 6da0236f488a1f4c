#include "office/fold_sums_in_doubles.h"

#include "office/code_count_table.h"
#include "office/journal_reading/money_in_doubles.h"
#include "office/journal_reading/plain_line_read.h"
#include "office/journal_reading/plain_line_scan.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define VIRMO_WIDE_SUMS 1
#endif

namespace office {
namespace {

using money_in_doubles::Product;
using money_in_doubles::Sum;

bool ToDouble(const Money& money, double& out) {
  out = static_cast<double>(money.Value());
  return static_cast<long double>(out) == money.Value();
}

}  // namespace

bool FoldSumsInDoubles::Load(const JournalTotalsRecord& t) {
  // The wide steps need the same instructions as the wide reading of the lines.
  wide_ = PlainLinesReadable();
  person_of_key_.fill(0);
  for (int k = 0; k < 5; ++k) {
    std::uint8_t& person = person_of_key_[static_cast<unsigned char>(SalesPersons[k].Key)];
    person = person == 0 ? static_cast<std::uint8_t>(k + 1) : kSharedKey;
  }
  person_of_key_[static_cast<unsigned char>('@')] = 0;
  items_ = t.ItemsSold;
  person_items_ = t.PersonItems;
  bool exact = ToDouble(t.WholesaleCost, wholesale_cost_) && ToDouble(t.ListValue, list_value_) &&
               ToDouble(t.DiscListValue, disc_list_value_) && ToDouble(t.PettyCash, petty_cash_) &&
               ToDouble(t.CashTakings, cash_) && ToDouble(t.ChequeTakings, cheque_) &&
               ToDouble(t.CreditTakings, credit_) && ToDouble(t.TotalTakings, total_);
  for (int k = 0; k < 5; ++k) exact = exact && ToDouble(t.PersonAmount[k], person_amount_[k]);
  return exact;
}

void FoldSumsInDoubles::Store(JournalTotalsRecord& t) const {
  t.ItemsSold = items_;
  t.PersonItems = person_items_;
  t.WholesaleCost = wholesale_cost_;
  t.ListValue = list_value_;
  t.DiscListValue = disc_list_value_;
  t.PettyCash = petty_cash_;
  t.CashTakings = cash_;
  t.ChequeTakings = cheque_;
  t.CreditTakings = credit_;
  t.TotalTakings = total_;
  for (int k = 0; k < 5; ++k) t.PersonAmount[k] = person_amount_[k];
}

bool FoldSumsInDoubles::Fold(const FoldLineValues& line) {
  switch (line.kind) {
    case JournalRecordKind::kItem:
      return (wide_ && FoldRunWide(&line, 1) == 1) || FoldItem(line);
    case JournalRecordKind::kTotal:
      return (wide_ && FoldRunWide(&line, 1) == 1) || FoldTotal(line);
    case JournalRecordKind::kStart:
      break;
  }
  return false;
}

std::size_t FoldSumsInDoubles::FoldRun(const FoldLineValues* lines, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    if (wide_) done += FoldRunWide(lines + done, count - done);
    // A line the wide steps could not be sure of may still go one sum at a time.
    if (done == count || !Fold(lines[done])) break;
    ++done;
  }
  return done;
}

bool FoldSumsInDoubles::FoldItem(const FoldLineValues& line) {
  const double wholesale = line.amounts[0], sales = line.amounts[1], unit = line.amounts[2];
  const double amount = line.amounts[3];
  if (line.kind_char == '$') return Sum(petty_cash_, amount, petty_cash_);
  // Return lines carry negative quantities and prices: each product is positive, and
  // subtracting it lowers the sums.
  const double sign = line.kind_char == '@' ? -1 : 1;
  double w, s, u, cost, list, disc;
  if (!Product(wholesale, line.quantity, w) || !Product(sales, line.quantity, s) ||
      !Product(unit, line.quantity, u) || !Sum(wholesale_cost_, sign * w, cost) ||
      !Sum(list_value_, sign * s, list) || !Sum(disc_list_value_, sign * u, disc))
    return false;
  std::array<double, 5> person = person_amount_;
  if (line.kind_char != '@') {
    for (int k = 0; k < 5; ++k) {
      if (SalesPersons[k].Key == line.kind_char && !Sum(person[k], amount, person[k])) return false;
    }
    for (int k = 0; k < 5; ++k) {
      if (SalesPersons[k].Key == line.kind_char) person_items_[k] += line.quantity;
    }
  }
  items_ += line.quantity;
  wholesale_cost_ = cost;
  list_value_ = list;
  disc_list_value_ = disc;
  person_amount_ = person;
  return true;
}

bool FoldSumsInDoubles::FoldTotal(const FoldLineValues& line) {
  double cash, cheque, credit, total;
  if (!Sum(cash_, line.amounts[0], cash) || !Sum(cheque_, line.amounts[1], cheque) ||
      !Sum(credit_, line.amounts[2], credit) || !Sum(total_, line.amounts[4], total))
    return false;
  cash_ = cash;
  cheque_ = cheque;
  credit_ = credit;
  total_ = total;
  return true;
}

#ifdef VIRMO_WIDE_SUMS
namespace {

// Money(a + b) in each of four lanes, as money_in_doubles::Sum does it one at a time;
// false when a lane cannot be sure.
__attribute__((target("avx2"))) inline bool SumFour(__m256d a, __m256d b, __m256d& out) {
  const __m256d s = _mm256_add_pd(a, b);
  const __m256i bits = _mm256_castpd_si256(s);
  const __m256i rest = _mm256_and_si256(bits, _mm256_set1_epi64x(static_cast<long long>(forty_bits::kDropped)));
  const long long half = static_cast<long long>(forty_bits::kHalf);
  // Within a unit of the halfway point (above half - 2 and not above half + 1), only an
  // exact sum is sure; the test's carry flag says no lane is there.
  const __m256i above_low = _mm256_cmpgt_epi64(rest, _mm256_set1_epi64x(half - 2));
  const __m256i above_high = _mm256_cmpgt_epi64(rest, _mm256_set1_epi64x(half + 1));
  if (!_mm256_testc_si256(above_high, above_low)) {
    const __m256i unsure = _mm256_andnot_si256(above_high, above_low);
    const __m256d b_part = _mm256_sub_pd(s, a);
    const __m256d error =
        _mm256_add_pd(_mm256_sub_pd(a, _mm256_sub_pd(s, b_part)), _mm256_sub_pd(b, b_part));
    const __m256i inexact = _mm256_castpd_si256(_mm256_cmp_pd(error, _mm256_setzero_pd(), _CMP_NEQ_UQ));
    if (!_mm256_testz_si256(unsure, inexact)) return false;
  }
  // Zero, or away from the ends of the range: a biased exponent above 64 and below
  // 0x7FF - 64, compared on the bits without the sign, which order as the magnitudes do.
  using plain_line_read::Lanes;
  const __m256i magnitude = _mm256_andnot_si256(Lanes<1ull << 63>(), bits);
  const __m256i above_tiny = _mm256_cmpgt_epi64(magnitude, Lanes<(65ull << 52) - 1>());
  const __m256i huge = _mm256_cmpgt_epi64(magnitude, Lanes<((0x7FFull - 64) << 52) - 1>());
  const __m256i zero = _mm256_cmpeq_epi64(magnitude, _mm256_setzero_si256());
  const __m256i fits = _mm256_or_si256(_mm256_andnot_si256(huge, above_tiny), zero);
  if (!_mm256_testc_si256(fits, _mm256_set1_epi64x(-1))) return false;
  // Ties away from zero: half a unit added, the dropped bits cleared (a carry goes on
  // into the exponent, as it should).
  out = _mm256_castsi256_pd(
      _mm256_andnot_si256(_mm256_set1_epi64x(static_cast<long long>(forty_bits::kDropped)),
                          _mm256_add_epi64(bits, _mm256_set1_epi64x(half))));
  return true;
}

// The item sums (wholesale cost, list value, discounted list value, and a lane for the
// sales person's amount of the line being added) and the total sums (cash, cheque,
// credit, total) of the wide steps.
struct WideSums {
  __m256d items, totals;
};

}  // namespace

template <>
__attribute__((target("avx2"))) inline WideSums FoldSumsInDoubles::LoadRegisters<WideSums>() const {
  return {_mm256_set_pd(0, disc_list_value_, list_value_, wholesale_cost_), _mm256_set_pd(total_, credit_, cheque_, cash_)};
}

template <>
__attribute__((target("avx2"))) inline void FoldSumsInDoubles::StoreRegisters<WideSums>(const WideSums& sums) {
  alignas(32) double lanes[4];
  _mm256_store_pd(lanes, sums.items);
  wholesale_cost_ = lanes[0];
  list_value_ = lanes[1];
  disc_list_value_ = lanes[2];
  _mm256_store_pd(lanes, sums.totals);
  cash_ = lanes[0];
  cheque_ = lanes[1];
  credit_ = lanes[2];
  total_ = lanes[3];
}

template <>
__attribute__((target("avx2"), always_inline)) inline bool FoldSumsInDoubles::StepWide<WideSums>(
    const FoldLineValues& line, WideSums& sums) {
  if (line.kind == JournalRecordKind::kTotal) {
    const __m256d added = _mm256_set_pd(line.amounts[4], line.amounts[2], line.amounts[1], line.amounts[0]);
    return SumFour(sums.totals, added, sums.totals);
  }
  if (line.kind != JournalRecordKind::kItem) return false;
  if (line.kind_char == '$') return money_in_doubles::Sum(petty_cash_, line.amounts[3], petty_cash_);
  const long q = line.quantity;
  const unsigned key = person_of_key_[static_cast<unsigned char>(line.kind_char)];
  if (q <= -8192 || q >= 8192 || key == kSharedKey) return false;
  // Returns carry negative quantities and prices: each product is positive and is
  // taken off. The fourth lane adds the amount to the sales person's sum, in the same step.
  const bool persons = key != 0;
  const unsigned person = persons ? key - 1 : 0;
  const double sign_q = (line.kind_char == '@' ? -1.0 : 1.0) * static_cast<double>(q);
  const __m256d products = _mm256_mul_pd(_mm256_loadu_pd(line.amounts), _mm256_set1_pd(sign_q));
  const __m256d added = _mm256_blend_pd(products, _mm256_set1_pd(persons ? line.amounts[3] : 0.0), 0x8);
  const __m256d before = _mm256_blend_pd(sums.items, _mm256_set1_pd(persons ? person_amount_[person] : 0.0), 0x8);
  __m256d items;
  if (!SumFour(before, added, items)) return false;
  if (persons) {
    person_amount_[person] = _mm256_cvtsd_f64(_mm256_permute4x64_pd(items, 3));
    person_items_[person] += q;
  }
  sums.items = items;
  items_ += q;
  return true;
}

// The wide steps over a run of lines; stops before the first line they cannot be sure of.
__attribute__((target("avx2"))) std::size_t FoldSumsInDoubles::FoldRunWide(const FoldLineValues* lines,
                                                                           std::size_t count) {
  WideSums sums = LoadRegisters<WideSums>();
  std::size_t done = 0;
  while (done < count && StepWide(lines[done], sums)) ++done;
  StoreRegisters(sums);
  return done;
}

// The plain lines' wide reading is there wherever the wide sums are (the same processors).
__attribute__((target("avx2"))) FoldSumsInDoubles::PlainPart FoldSumsInDoubles::FoldPlainLines(
    const char* p, const char* end, PackedCount* taken, std::size_t room) {
  PlainPart part;
  if (!wide_ || end - p < static_cast<std::ptrdiff_t>(kPlainLineReach)) return part;
  WideSums sums = LoadRegisters<WideSums>();
  // Counted in locals: the stores of the items could otherwise be the part's own fields,
  // and the compiler would keep writing them back.
  long lines = 0;
  std::size_t items = 0;
  const char* at = p;
  const char* const last = end - kPlainLineReach;  // the last place a line may start
  while (at <= last) {
    if (items == room) {
      part.room_ran_out = true;
      break;
    }
    FoldLineValues line;
    const std::size_t length = plain_line_read::ReadPlainLineWide(at, line);
    if (length == 0 || !StepWide(line, sums)) break;
    if (line.kind == JournalRecordKind::kItem && line.kind_char != '$') {
      taken[items] = {CodeCountTable::Pack(line.code), line.quantity};
      ++items;
    }
    at += length;
    ++lines;
  }
  StoreRegisters(sums);
  part.lines = lines;
  part.items = items;
  part.bytes = static_cast<std::size_t>(at - p);
  return part;
}

#else
std::size_t FoldSumsInDoubles::FoldRunWide(const FoldLineValues*, std::size_t) { return 0; }
FoldSumsInDoubles::PlainPart FoldSumsInDoubles::FoldPlainLines(const char*, const char*, PackedCount*, std::size_t) {
  return {};
}
#endif

}  // namespace office
