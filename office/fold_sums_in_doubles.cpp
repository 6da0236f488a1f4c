#include "office/fold_sums_in_doubles.h"

#include "office/journal_reading/money_in_doubles.h"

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
      return FoldItem(line);
    case JournalRecordKind::kTotal:
      return FoldTotal(line);
    case JournalRecordKind::kStart:
      break;
  }
  return false;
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

}  // namespace office
