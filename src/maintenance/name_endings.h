#ifndef ZYL_MAINTENANCE_NAME_ENDINGS_H_
#define ZYL_MAINTENANCE_NAME_ENDINGS_H_

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace zyl::maintenance {

// Finds the names of a set that stand right before a given byte (as
// "name(" for '('), without one search per name: from each such byte the
// text is hashed backward, one byte at a time, and looked up at the lengths
// some name has. A byte no name holds at that distance from its end stops
// the walk, so most walks end within a byte or two.
class NameEndings {
 public:
  // names: the patterns, by id (their index). An empty name never matches.
  explicit NameEndings(const std::vector<std::string>& names);

  // Calls found(id) for every name that stands in text right before an
  // occurrence of next.
  template <typename Found>
  void ScanBefore(std::string_view text, char next, Found&& found) const {
    if (longest_ == 0) return;
    for (size_t at = text.find(next); at != std::string_view::npos; at = text.find(next, at + 1)) {
      EndingAt(text.data(), at, found);
    }
  }

 private:
  // The names text[0, end) ends with.
  template <typename Found>
  void EndingAt(const char* text, size_t end, Found&& found) const {
    const size_t walk = end < longest_ ? end : longest_;
    uint64_t hash = kSeed;
    for (size_t length = 1; length <= walk; ++length) {
      const unsigned char byte = static_cast<unsigned char>(text[end - length]);
      const Level& level = levels_[length - 1];
      if (!Holds(level.bytes, byte)) return;
      hash = Mix(hash, byte);
      if (!level.ends || !Holds(filter_, FilterBit(hash))) continue;
      for (size_t slot = SlotOf(hash);; slot = (slot + 1) & mask_) {
        const Slot& s = slots_[slot];
        if (s.first_id < 0) break;
        if (s.hash == hash && s.length == length &&
            std::memcmp(bytes_.data() + s.offset, text + end - length, length) == 0) {
          for (int32_t id = s.first_id; id >= 0; id = next_id_[id]) found(id);
          break;
        }
      }
    }
  }

  template <size_t N>
  static bool Holds(const std::array<uint64_t, N>& set, size_t bit) {
    return (set[bit >> 6] >> (bit & 63)) & 1;
  }
  template <size_t N>
  static void Add(std::array<uint64_t, N>* set, size_t bit) {
    (*set)[bit >> 6] |= uint64_t{1} << (bit & 63);
  }
  static constexpr uint64_t kSeed = 0xcbf29ce484222325ULL;
  static uint64_t Mix(uint64_t hash, unsigned char byte) {
    return (hash ^ byte) * 0x100000001b3ULL;
  }
  // A bit per name's hash, small enough to stay in the first cache: most
  // lengths looked up hold no name, and this says so without the table.
  static constexpr size_t kFilterBits = 1 << 17;
  static size_t FilterBit(uint64_t hash) {
    return static_cast<size_t>((hash * 0x9e3779b97f4a7c15ULL) >> 47);
  }
  size_t SlotOf(uint64_t hash) const {
    return static_cast<size_t>((hash * 0x9e3779b97f4a7c15ULL) >> shift_) & mask_;
  }

  struct Slot {
    uint64_t hash = 0;
    uint32_t offset = 0;  // the name's bytes in bytes_
    uint32_t length = 0;
    int32_t first_id = -1;  // names equal to it chained through next_id_
  };
  std::string bytes_;  // the distinct names one after another: one read to check a hit
  std::vector<int32_t> next_id_;
  std::vector<Slot> slots_;
  size_t mask_ = 0;
  int shift_ = 0;
  size_t longest_ = 0;
  // By distance from a name's end, less one: the bytes names hold there,
  // and whether some name is that long.
  struct Level {
    std::array<uint64_t, 4> bytes{};
    bool ends = false;
  };
  std::vector<Level> levels_;
  std::array<uint64_t, kFilterBits / 64> filter_{};
};

}  // namespace zyl::maintenance

#endif  // ZYL_MAINTENANCE_NAME_ENDINGS_H_
