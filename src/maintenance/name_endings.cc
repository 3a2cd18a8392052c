/*
 * Builds the tables that the header's backward walk reads: the bytes held at each distance from a
 * name's end, a filter over whole-name hashes, and an open-addressed table of distinct names.
 */
#include "maintenance/name_endings.h"

#include <algorithm>

namespace zyl::maintenance {

NameEndings::NameEndings(const std::vector<std::string>& names) : next_id_(names.size(), -1) {
  for (const std::string& name : names) longest_ = std::max(longest_, name.size());
  levels_.resize(longest_);
  size_t capacity = 16;
  int bits = 4;
  // At least two slots per name, so a probe always meets an empty one; 100 names give 256 slots
  // and shift_ 56.
  while (capacity < 2 * names.size()) {
    capacity *= 2;
    ++bits;
  }
  slots_.resize(capacity);
  mask_ = capacity - 1;
  shift_ = 64 - bits;
  for (size_t id = 0; id < names.size(); ++id) {
    const std::string& name = names[id];
    if (name.empty()) continue;
    uint64_t hash = kSeed;
    // Last byte first, as EndingAt hashes, or no lookup would match.
    for (size_t length = 1; length <= name.size(); ++length) {
      const unsigned char byte = static_cast<unsigned char>(name[name.size() - length]);
      Add(&levels_[length - 1].bytes, byte);
      hash = Mix(hash, byte);
    }
    levels_[name.size() - 1].ends = true;
    Add(&filter_, FilterBit(hash));
    for (size_t slot = SlotOf(hash);; slot = (slot + 1) & mask_) {
      Slot& s = slots_[slot];
      if (s.first_id < 0) {
        s = {hash, static_cast<uint32_t>(bytes_.size()), static_cast<uint32_t>(name.size()),
             static_cast<int32_t>(id)};
        bytes_ += name;
        break;
      }
      if (s.hash == hash && s.length == name.size() &&
          bytes_.compare(s.offset, s.length, name) == 0) {
        // An equal name becomes the chain's head: ids 3 and 7 leave first_id 7 and next_id_[7] 3.
        next_id_[id] = s.first_id;
        s.first_id = static_cast<int32_t>(id);
        break;
      }
    }
  }
}

}  // namespace zyl::maintenance
