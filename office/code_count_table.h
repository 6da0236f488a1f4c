#pragma once
// Counters by article code (up to 6 bytes) in one flat table: a code is packed into a
// word, so a lookup hashes and compares one integer instead of building a string.

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace office {

class CodeCountTable {
 public:
  explicit CodeCountTable(std::size_t codes) {
    std::size_t capacity = 16;
    int bits = 4;
    for (; capacity < codes * 2; capacity *= 2) ++bits;
    mask_ = capacity - 1;
    shift_ = 64 - bits;
    slots_.assign(capacity, Slot{kEmpty, 0});
  }
  // The bytes in the low 48 bits, the length above them: codes of different lengths
  // never share a key.
  static std::uint64_t Pack(std::string_view code) {
    std::uint64_t key = 0;
    if (code.size() >= 6) {
      // Two loads of fixed size: a code's bytes are read as words, not one at a time.
      std::uint32_t head;
      std::uint16_t tail;
      std::memcpy(&head, code.data(), sizeof head);
      std::memcpy(&tail, code.data() + 4, sizeof tail);
      key = head | static_cast<std::uint64_t>(tail) << 32;
    } else {
      for (std::size_t i = 0; i < code.size(); ++i)
        key |= static_cast<std::uint64_t>(static_cast<unsigned char>(code[i])) << (8 * i);
    }
    return key | (static_cast<std::uint64_t>(code.size()) << 56);
  }
  // Adds the code with a count of 0 when it is not there yet.
  void Add(std::string_view code) { *Find(Pack(code), true) += 0; }
  // The counter of a code that was added, else null.
  std::int64_t* Counter(std::string_view code) { return Find(Pack(code), false); }
  std::int64_t* Counter(std::uint64_t packed) { return Find(packed, false); }
  // Starts loading the table's memory for a code that will be looked up soon: a scan
  // that looks up many codes in turn then waits for memory once, not for every code.
  void Prefetch(std::uint64_t packed) const { __builtin_prefetch(&slots_[Home(packed)]); }

 private:
  static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};  // no packed code has it
  struct Slot {
    std::uint64_t key;
    std::int64_t count;
  };
  // The top bits of the product: they depend on every bit of the key.
  std::size_t Home(std::uint64_t key) const { return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_); }
  std::int64_t* Find(std::uint64_t key, bool insert) {
    for (std::size_t i = Home(key);; i = (i + 1) & mask_) {
      if (slots_[i].key == key) return &slots_[i].count;
      if (slots_[i].key == kEmpty) {
        if (!insert) return nullptr;
        slots_[i].key = key;
        return &slots_[i].count;
      }
    }
  }
  std::size_t mask_ = 0;
  int shift_ = 60;
  std::vector<Slot> slots_;
};

}  // namespace office
