#include "tests/reliability/random_day_feeder.h"

#include <array>
#include <cmath>

#include "common/data/money.h"
#include "pos/pos_state.h"
#include "tests/reliability/counter_prompt.h"

namespace {

constexpr std::array<const char*, 3> kCodes = {"MILK01", "BREAD1", "TEA001"};
constexpr std::array<const char*, 4> kWrongCodes = {"XYZ<ret>", "ABCDEF", "MILK0<ret>", "Q1<ret>"};
constexpr std::array<const char*, 4> kWords = {"Shoes", "Postage", "Soap bar", "X"};
// Keys that do nothing at the sales-person prompt: not a sales person's key, not Ctrl-C.
constexpr std::array<const char*, 22> kNoise = {"G",     "K",      "P",      "Z",      "7",      "0",
                                                "<esc>", "<up>",   "<down>", "<left>", "<right>", "<home>",
                                                "<end>", "<pgup>", "<pgdn>", "<ins>",  "<del>",  "<f1>",
                                                "<f2>",  "<f5>",   "<f10>",  "<tab>"};
constexpr int kPlainNoise = 6;  // the letters and digits at the start of kNoise
constexpr std::array<const char*, 3> kLeaveField = {"<esc>", "<ret>", "N"};
// The feeds a run may take per entry it is allowed, so a run that lost its way ends.
constexpr int kFeedsPerEntry = 6;

}  // namespace

RandomDayFeeder::RandomDayFeeder(ScriptedPlatform& inner, std::mt19937_64& random, int max_entries, bool close_day)
    : ForwardingPlatform(inner),
      scripted_(inner),
      random_(random),
      entries_left_(max_entries),
      feeds_left_(kFeedsPerEntry * max_entries + 10),
      close_day_(close_day) {}

int RandomDayFeeder::ReadKey() {
  if (scripted_.KeysLeft() == 0) Feed();
  return scripted_.ReadKey();
}

// Only a read or a wait for a key is a point of the grammar: the program looks for
// waiting keys at other times as well (the idle screen, type-ahead), where the state it
// is in is not yet the one the next keys are for.
bool RandomDayFeeder::KeyWaiting() { return scripted_.KeyWaiting(); }

bool RandomDayFeeder::WaitForKey(unsigned ms) {
  if (scripted_.KeysLeft() == 0) Feed();
  return scripted_.WaitForKey(ms);
}

int RandomDayFeeder::Pick(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }

bool RandomDayFeeder::Chance(int percent) { return Pick(100) < percent; }

// Each piece is typed when the counter asks for a key and has none; marked so, a saved
// script holds the piece back until then, as this run did.
void RandomDayFeeder::Type(const std::string& keys) {
  typed_ += "<asked>" + keys;
  scripted_.Type("<asked>" + keys);
}

void RandomDayFeeder::Feed() {
  if (stage_ == Stage::kDone) return;
  if (--feeds_left_ < 0) {
    stage_ = Stage::kDone;
    return;
  }
  scripted_.ClearSoundEvents();
  scripted_.ClearPauses();
  if (stage_ == Stage::kTitle) {
    stage_ = Stage::kEntries;
    Type("<ret><ret><ret><ret>" + NextEntry());
    return;
  }
  // The prompt on the screen, not the entry the keys were meant for, says what comes
  // next: a stray key may have ended a field early or made a later key something else.
  switch (PromptOnScreen(Screen())) {
    case CounterPrompt::kPaymentType:
      Type(Payment());
      return;
    case CounterPrompt::kSalesPerson:
      Type(NextEntry());
      return;
    case CounterPrompt::kItemCode:
      Type("F<ret>");  // the sale is closed as it stands
      return;
    case CounterPrompt::kDayEnd:
      break;
    case CounterPrompt::kOther:
      // A field of an entry screen or a panel: Esc gives a field up, Enter ends one or
      // leaves a panel, N declines a question.
      Type(std::string(kLeaveField[static_cast<std::size_t>(Pick(kLeaveField.size()))]));
      return;
  }
  if (entries_left_ <= 0) {
    stage_ = Stage::kDone;
    if (!close_day_) return;  // the keys run out between sales: the run is cut off
    typed_day_end_ = true;
    Type("DAYEND<ret><ret><ret>");
    return;
  }
  // The prompt between sales reads a code: Enter, or any other code than DAYEND, leads
  // to the next sale.
  Type((Chance(80) ? std::string("<ret>") : StrayKey() + "<ret>") + NextEntry());
}

std::string RandomDayFeeder::NextEntry() {
  --entries_left_;
  std::string keys;
  while (Chance(30)) keys += Noise();
  keys += static_cast<char>((Chance(80) ? 'A' : 'a') + Pick(5));
  keys += "<wait 1000>";
  const int kind = Pick(100);
  if (kind < 55) return keys + Sale();
  if (kind < 65) {
    keys += "RETURN";
    do {
      keys += Word() + "<ret>RET" + std::to_string(100 + Pick(900)) + Amount(1 + Pick(900)) + "<ret>" +
              Amount(1 + Pick(1500)) + "<ret>Y" + Quantity();
    } while (Chance(25) && (keys += "Y", true));
    return keys + "N" + "CQT"[Pick(3)];
  }
  if (kind < 75) {
    keys += "PETTY<ret>";
    do {
      keys += Word() + "<ret>" + Amount(1 + Pick(5000)) + "<ret>Y";
    } while (Chance(25) && (keys += "Y", true));
    return keys + "N";
  }
  if (kind < 85) {
    keys += "NEW<ret>" + Word() + "<ret>NEW" + std::to_string(100 + Pick(900)) + Amount(1 + Pick(900)) + "<ret>" +
            Amount(1 + Pick(1500)) + "<ret>";
    keys += Chance(70) ? "Y" + Quantity() : std::string("N");
    return keys + Sale();
  }
  if (kind < 95) return keys + "DRAWER";
  return keys + "F<ret>";
}

std::string RandomDayFeeder::Sale() {
  std::string keys;
  for (int lines = Pick(5); lines > 0; --lines) {
    if (Chance(3)) keys += StrayKey() + "<ret>";  // a stray key as a code, refused
    if (Chance(15)) {
      keys += kWrongCodes[static_cast<std::size_t>(Pick(kWrongCodes.size()))];
      continue;
    }
    std::string code = kCodes[static_cast<std::size_t>(Pick(kCodes.size()))];
    if (Chance(10)) code.insert(3, "X<bs>");  // a slip taken back
    if (Chance(10)) code[0] = static_cast<char>(code[0] - 'A' + 'a');
    keys += code;
    keys += Chance(85) ? "Y" + Quantity() : std::string("N");
  }
  return keys + "F<ret>";
}

std::string RandomDayFeeder::Payment() {
  const pos::SaleRecordFields& sale = pos::SaleRecord;
  const long due = std::lround(static_cast<double>((sale.SaleTotal - sale.SaleReceived) * 100));
  const int how = Pick(10);
  if (how < 3 && due > 1) return std::string(1, "CQT"[Pick(3)]) + Amount(1 + Pick(static_cast<int>(due - 1))) + "<ret>";
  if (how < 6) return std::string(1, "CQTcqt"[Pick(6)]) + Amount(due) + "<ret>";
  if (how < 9) return "C" + Amount(due + 1 + Pick(5000)) + "<ret>";
  // A refused one (a cheque above the amount due, an empty amount, a key that is no
  // type), then the amount due: the figures cannot tell a refusal from a payment of 0.
  const char* const refused[] = {"Q", "C<ret>", "X"};
  const int which = Pick(3);
  return (which == 0 ? "Q" + Amount(due + 1 + Pick(500)) + "<ret>" : refused[which]) + "C" + Amount(due) + "<ret>";
}

// A stray letter or digit, typed where a code is read: Esc would give the code up, and
// the sale with it; other keys of the noise are not plain characters of a code.
std::string RandomDayFeeder::StrayKey() { return kNoise[static_cast<std::size_t>(Pick(kPlainNoise))]; }

std::string RandomDayFeeder::Noise() { return kNoise[static_cast<std::size_t>(Pick(kNoise.size()))]; }

std::string RandomDayFeeder::Quantity() {
  std::string keys;
  if (Chance(10)) keys += "9<bs>";
  if (Chance(5)) keys += "45<esc>";
  return keys + std::to_string(Chance(85) ? 1 + Pick(9) : 1 + Pick(999)) + "<ret>";
}

std::string RandomDayFeeder::Amount(long cents) {
  std::string keys;
  if (Chance(5)) keys += "8<bs>";
  if (Chance(5)) keys += "12<esc>";
  const std::string cents_text = std::to_string(100 + cents % 100).substr(1);
  if (cents % 100 == 0 && Chance(50)) return keys + std::to_string(cents / 100);
  return keys + std::to_string(cents / 100) + "." + cents_text;
}

std::string RandomDayFeeder::Word() { return kWords[static_cast<std::size_t>(Pick(kWords.size()))]; }
