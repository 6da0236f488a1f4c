#pragma once
// Counters by article code (up to 6 bytes) in one flat table: a code is packed into a
// word, so a lookup hashes and compares one integer instead of building a string. The
// journal's counts and the old ledger's cumulative quantities are kept so, and the stock
// pass looks each price-list code up in both.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace office {

// A count on its way to its code's counter, the code packed (CodeCountTable::Pack).
struct PackedCount {
  std::uint64_t code;
  std::int64_t count;
};

// How full a table may get before it grows: half full keeps the probes of a lookup short
// (the journal's counts, looked up for every item line); three quarters full halves the
// memory of a table looked up only once a code (the old ledger's).
enum class TableFill { kHalf, kThreeQuarters };

class CodeCountTable {
  static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};  // no packed code has it
  struct Slot {
    std::uint64_t key;
    std::int64_t count;  // 0 in an empty slot
  };

 public:
  CodeCountTable() : CodeCountTable(0) {}
  // Room for this many codes without growing.
  explicit CodeCountTable(std::size_t codes, TableFill fill = TableFill::kHalf) : fill_(fill) {
    Allocate(CapacityFor(codes));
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
  // The code a key was packed from.
  static std::string Unpack(std::uint64_t key) {
    std::string code(static_cast<std::size_t>(key >> 56), '\0');
    for (std::size_t i = 0; i < code.size(); ++i) code[i] = static_cast<char>(key >> (8 * i));
    return code;
  }

  // The counter of the code, added with a count of 0 when it is not there yet.
  std::int64_t& Add(std::string_view code) { return Add(Pack(code)); }
  std::int64_t& Add(std::uint64_t packed) {
    if (!HasRoom(size_ + 1, slots_.size())) Grow();
    Slot& slot = slots_[Place(packed)];
    if (slot.key == kEmpty) {
      slot.key = packed;
      ++size_;
    }
    return slot.count;
  }
  // The counter of a code that was added, else null.
  std::int64_t* Counter(std::string_view code) { return Counter(Pack(code)); }
  std::int64_t* Counter(std::uint64_t packed) {
    Slot& near = slots_[NearPlace(packed)];
    if (near.key == packed) [[likely]] return &near.count;
    Slot& slot = slots_[Place(packed)];
    return slot.key == kEmpty ? nullptr : &slot.count;
  }
  // The count of a code, 0 for one that was never added.
  std::int64_t CountOf(std::uint64_t packed) const {
    const Slot& near = slots_[NearPlace(packed)];
    if (near.key == packed) [[likely]] return near.count;
    return slots_[Place(packed)].count;
  }
  std::int64_t at(std::string_view code) const {
    const Slot& slot = slots_[Place(Pack(code))];
    if (slot.key == kEmpty) throw std::out_of_range("no count for the code \"" + std::string(code) + "\"");
    return slot.count;
  }
  // Starts loading the table's memory for a code that will be looked up soon: a scan
  // that looks up many codes in turn then waits for memory once, not for every code.
  void Prefetch(std::uint64_t packed) const { __builtin_prefetch(&slots_[Home(packed)]); }

  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }

  // The codes with their counts, in no particular order.
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::pair<std::string, std::int64_t>;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = value_type;

    Iterator() = default;
    value_type operator*() const { return {Unpack(at_->key), at_->count}; }
    Iterator& operator++() {
      ++at_;
      SkipEmpty();
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const Iterator& other) const { return at_ == other.at_; }

   private:
    friend class CodeCountTable;
    Iterator(const Slot* at, const Slot* end) : at_(at), end_(end) { SkipEmpty(); }
    void SkipEmpty() {
      while (at_ != end_ && at_->key == kEmpty) ++at_;
    }
    const Slot* at_ = nullptr;
    const Slot* end_ = nullptr;
  };
  Iterator begin() const { return Iterator(slots_.data(), slots_.data() + slots_.size()); }
  Iterator end() const { return Iterator(slots_.data() + slots_.size(), slots_.data() + slots_.size()); }

 private:
  // Never full: a lookup of a code that is not there comes to an empty slot.
  bool HasRoom(std::size_t codes, std::size_t capacity) const {
    return fill_ == TableFill::kHalf ? 2 * codes <= capacity : 4 * codes <= 3 * capacity;
  }
  std::size_t CapacityFor(std::size_t codes) const {
    std::size_t capacity = 16;
    while (!HasRoom(codes, capacity)) capacity *= 2;
    return capacity;
  }
  void Allocate(std::size_t capacity) {
    mask_ = capacity - 1;
    shift_ = 64;
    for (std::size_t c = capacity; c > 1; c /= 2) --shift_;
    slots_.assign(capacity, Slot{kEmpty, 0});
  }
  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    Allocate(old.size() * 2);
    for (const Slot& s : old)
      if (s.key != kEmpty) slots_[Place(s.key)] = s;
  }
  // The top bits of the product: they depend on every bit of the key.
  std::size_t Home(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
  }
  // Most codes sit in their home slot or the next one: the home slot when it holds the
  // key, else the next, taken without a jump, so that a code one slot on costs no
  // mispredicted branch. The caller checks the key and else goes to Place.
  std::size_t NearPlace(std::uint64_t key) const {
    const std::size_t home = Home(key);
    return (home + (slots_[home].key != key)) & mask_;
  }
  // The key's slot, or the empty slot where it would go.
  std::size_t Place(std::uint64_t key) const {
    std::size_t i = Home(key);
    while (slots_[i].key != key && slots_[i].key != kEmpty) i = (i + 1) & mask_;
    return i;
  }

  TableFill fill_ = TableFill::kHalf;
  std::size_t mask_ = 0;
  int shift_ = 60;
  std::size_t size_ = 0;
  std::vector<Slot> slots_;
};

}  // namespace office
