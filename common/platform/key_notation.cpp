/*
 * Converts between key scripts and key codes, with one table of names serving both directions.
 * Parsing collects waits and the asked mark until the next code, which takes them along; writing
 * codes back knows nothing of either. Malformed scripts end in an exception, so no partial list is
 * returned.
 */
#include "common/platform/key_notation.h"

#include <stdexcept>

#include "common/platform/key_codes.h"

namespace {
struct NamedKey {
  const char* name;
  int first;
  int second;  // -1 for a one-code key
};

constexpr NamedKey kNamedKeys[] = {
    {"ret", key::kEnter, -1},      {"esc", key::kEscape, -1},     {"bs", key::kBackspace, -1},
    {"tab", key::kTab, -1},        {"lf", key::kLineFeed, -1},    {"c-c", key::kCtrlC, -1},
    {"c-z", key::kCtrlZ, -1},      {"c-\\", key::kCtrlBackslash, -1}, {"lt", '<', -1},
    {"up", 0, key::kUp},           {"down", 0, key::kDown},       {"left", 0, key::kLeft},
    {"right", 0, key::kRight},     {"home", 0, key::kHome},       {"end", 0, key::kEnd},
    {"pgup", 0, key::kPageUp},     {"pgdn", 0, key::kPageDown},   {"ins", 0, key::kInsert},
    {"del", 0, key::kDelete},      {"f1", 0, 59},                 {"f2", 0, 60},
    {"f3", 0, 61},                 {"f4", 0, 62},                 {"f5", 0, 63},
    {"f6", 0, 64},                 {"f7", 0, 65},                 {"f8", 0, 66},
    {"f9", 0, 67},                 {"f10", 0, 68},
};

// Empty text is refused, so "<wait >" is an error and not a wait of zero.
bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}
}  // namespace

std::vector<ScriptedKey> ParseKeyNotation(std::string_view script) {
  std::vector<ScriptedKey> keys;
  unsigned pending_delay = 0;
  bool pending_ask = false;
  // Delay and mark go to one code and are then cleared. For an extended key the leading 0 carries
  // them and the scan code follows without delay.
  auto push = [&](int code) {
    keys.push_back({code, pending_delay, pending_ask});
    pending_delay = 0;
    pending_ask = false;
  };
  for (std::size_t i = 0; i < script.size(); ++i) {
    const char c = script[i];
    if (c != '<') {
      push(static_cast<unsigned char>(c));
      continue;
    }
    const std::size_t close = script.find('>', i + 1);
    if (close == std::string_view::npos) throw std::invalid_argument("unclosed < in key script");
    const std::string_view name = script.substr(i + 1, close - i - 1);
    i = close;
    if (name.substr(0, 5) == "wait ") {
      const std::string_view ms = name.substr(5);
      if (!AllDigits(ms)) throw std::invalid_argument("bad <wait MS> in key script");
      // Waits add up: "<wait 100><wait 50>a" gives the a a delay of 150. A wait with no key after
      // it has no effect.
      pending_delay += static_cast<unsigned>(std::stoul(std::string(ms)));
      continue;
    }
    if (name == "asked") {
      pending_ask = true;
      continue;
    }
    if (AllDigits(name)) {
      // Only the low eight bits are kept, so "<300>" becomes 44.
      push(std::stoi(std::string(name)) & 0xFF);
      continue;
    }
    bool found = false;
    for (const NamedKey& k : kNamedKeys) {
      if (name == k.name) {
        push(k.first);
        if (k.second >= 0) push(k.second);
        found = true;
        break;
      }
    }
    if (!found) throw std::invalid_argument("unknown key <" + std::string(name) + ">");
  }
  return keys;
}

std::string KeysToNotation(const std::vector<int>& codes) {
  std::string text;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const int code = codes[i];
    bool named = false;
    for (const NamedKey& k : kNamedKeys) {
      if (k.second < 0 && k.first == code && code != '<') {
        text += "<" + std::string(k.name) + ">";
        named = true;
        break;
      }
      // Both codes of the pair are consumed, hence the extra step of i. A 0 that ends the list, or
      // stands before a code that is not a listed scan code, is written as "<0>".
      if (k.second >= 0 && code == 0 && i + 1 < codes.size() && codes[i + 1] == k.second) {
        text += "<" + std::string(k.name) + ">";
        ++i;
        named = true;
        break;
      }
    }
    if (named) continue;
    if (code == '<')
      text += "<lt>";
    else if (code >= 32 && code < 127)
      text.push_back(static_cast<char>(code));
    else
      text += "<" + std::to_string(code) + ">";
  }
  return text;
}
