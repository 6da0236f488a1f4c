#include "common/kit/entry_fields.h"

#include <cmath>

#include "common/kit/input_box.h"
#include "common/kit/screen_kit.h"
#include "common/platform/key_codes.h"
#include "common/platform/platform.h"

namespace {
constexpr int kCodePositions = 6;
constexpr int kDescriptionPositions = 25;
constexpr std::size_t kLineInputMaximum = 126;

// Echoes a key through the window's text output, so that Backspace, Bell and Line feed
// act as they do on the console and every other code shows as its glyph.
void Echo(int code) { Screen().WriteChar(static_cast<std::uint8_t>(code)); }

// Takes one character off the screen the way the console does: back, blank, back.
void EraseOne() {
  Echo(key::kBackspace);
  Echo(' ');
  Echo(key::kBackspace);
}

std::string LineFieldText() { return ReadLineInput().substr(0, kLineFieldLength); }

void PaintQuantityBox() {
  OpenInputBox(33, 11, 3, {colour::kRed, colour::kWhite}, {colour::kBlue, colour::kBlue});
}
}  // namespace

void AskYesNo() {
  EscapeFlag = 0;
  for (;;) {
    AnswerKey = UpperCase(ReadKeyCode());
    if (AnswerKey == 'Y' || AnswerKey == 'N' || AnswerKey == key::kEscape) break;
    Beep();
  }
  if (AnswerKey == key::kEscape)
    EscapeFlag = 1;
  else
    Echo(AnswerKey);
}

void ReadCode() {
  std::string slots(kCodePositions, ' ');
  EscapeFlag = 0;
  // The position is the cursor column each time, so Backspace (and anything else that
  // moves the cursor) moves the entry with it.
  for (int position = WhereX(); position >= 1 && position <= kCodePositions;
       position = WhereX()) {
    const int code = UpperCase(ReadKeyCode());
    slots[position - 1] = static_cast<char>(code);
    if (code == key::kEscape) {
      EscapeFlag = 1;
      break;
    }
    if (code == key::kEnter) {
      slots[position - 1] = ' ';
      break;
    }
    Echo(code);
  }
  EnteredCode = slots;
  if (EscapeFlag == 1) Beep();
}

void ReadDescription() {
  std::string slots(kDescriptionPositions, ' ');
  EscapeFlag = 0;
  for (int position = WhereX(); position >= 1 && position <= kDescriptionPositions;
       position = WhereX()) {
    const int code = UpperCase(ReadKeyCode());
    slots[position - 1] = static_cast<char>(code);
    if (code == key::kEnter) {
      slots[position - 1] = ' ';
      break;
    }
    Echo(code);  // an Esc is shown before it ends the field
    if (code == key::kEscape) {
      EscapeFlag = 1;
      break;
    }
    if (position == kDescriptionPositions) break;
  }
  CurrentArticle.ArticleDescription = slots;
}

std::string ReadLineInput() {
  std::string text;
  for (;;) {
    const int code = ReadKeyCode();
    if (code == key::kEnter) break;
    if (code == key::kExtendedKey) {
      ReadKeyCode();  // the scan code would otherwise arrive as a letter
    } else if (code == key::kBackspace) {
      if (!text.empty()) {
        text.pop_back();
        EraseOne();
      }
    } else if (code == key::kEscape) {
      for (; !text.empty(); text.pop_back()) EraseOne();
    } else if (code >= ' ' && text.size() < kLineInputMaximum) {
      text.push_back(static_cast<char>(code));
      Echo(code);
    }
  }
  Echo(13);
  Echo(10);
  return text;
}

void ReadQuantity() {
  for (;;) {
    PaintQuantityBox();
    EntryError = 0;
    EscapeFlag = 0;
    const std::string text = LineFieldText();
    if (text.empty()) {
      EscapeFlag = 1;
      return;
    }
    std::int16_t value = 0;
    EntryError = static_cast<std::int16_t>(ConvertWholeNumber(text, value));
    if (EntryError == 0) Quantity = value;
    if (EntryError == 0 && Quantity > 999) EntryError = 19;
    if (EntryError == 0) return;
    Beep();
    ClearWindow();
  }
}

void ReadAmount() {
  EntryError = 0;
  EscapeFlag = 0;
  const std::string text = LineFieldText();
  if (text.empty()) EscapeFlag = 1;
  long double value = 0;
  EntryError = static_cast<std::int16_t>(ConvertRealNumber(text, value));
  EnteredAmount = EntryError == 0 ? Money(value) : Money(0);
  // The bound is held the way the amount is, so that 9,999,999.99 itself passes; an
  // exponent past the range of either sign gives an infinity, never a usable amount.
  if (EntryError == 0 && (EnteredAmount > Money(kAmountLimit) || !std::isfinite(value))) {
    Write("No to long");
    EntryError = 1;
  }
  if (EntryError != 0) Beep();
}
