/*
 * Keeps a table's record numbers sorted by key in memory as records change. Build evaluates the
 * keys into keys_, one slot per record number, and sorts the numbers into order_. Positions then
 * come from binary search over order_ through the stored keys, so a slot must not change while its
 * record is still listed there.
 */
#include "host/table/key_index.h"

#include <algorithm>
#include <cstring>

namespace zyl::host {
namespace {

// Only the common length counts, so "AB" against "ABC" gives 0. LowerBound and StartsWith need
// this to match by prefix; full keys all have one width.
int Compare(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  int c = n == 0 ? 0 : std::memcmp(a.data(), b.data(), n);
  return c;
}

// The first eight key bytes as a big-endian number: most comparisons of the
// sort end on it without touching the keys.
uint64_t Prefix(const char* key, size_t width) {
  uint64_t v = 0;
  size_t n = std::min<size_t>(width, 8);
  if (n == 0) return 0;  // a shift by 64 bits is undefined
  for (size_t i = 0; i < n; ++i) v = (v << 8) | static_cast<unsigned char>(key[i]);
  return v << (8 * (8 - n));
}

}  // namespace

KeyIndex::KeyIndex(std::string name, KeyExpression key)
    : name_(std::move(name)), key_(std::move(key)) {}

void KeyIndex::Build(const DbfFile& file) {
  uint32_t count = file.record_count();
  size_t w = static_cast<size_t>(width());
  keys_.clear();
  keys_.reserve(static_cast<size_t>(count) * w);
  for (uint32_t r = 1; r <= count; ++r) key_.Evaluate(file.Record(r), &keys_);
  file.CheckIntact();

  struct Entry {
    uint64_t prefix;
    uint32_t recno;
  };
  std::vector<Entry> entries(count);
  for (uint32_t r = 1; r <= count; ++r) entries[r - 1] = {Prefix(keys_.data() + (r - 1) * w, w), r};
  const char* keys = keys_.data();
  std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
    if (a.prefix != b.prefix) return a.prefix < b.prefix;
    // With w up to 8 the prefix holds the whole key, so equal prefixes mean equal keys.
    if (w > 8) {
      int c = std::memcmp(keys + (a.recno - 1) * w + 8, keys + (b.recno - 1) * w + 8, w - 8);
      if (c != 0) return c < 0;
    }
    return a.recno < b.recno;
  });
  order_.resize(count);
  for (uint32_t i = 0; i < count; ++i) order_[i] = entries[i].recno;
  built_ = true;
}

size_t KeyIndex::PosOf(std::string_view key, uint32_t recno) const {
  auto it = std::lower_bound(order_.begin(), order_.end(), recno, [&](uint32_t r, uint32_t rec) {
    int c = Compare(KeyOf(r), key);
    return c != 0 ? c < 0 : r < rec;
  });
  return static_cast<size_t>(it - order_.begin());
}

size_t KeyIndex::PosOf(uint32_t recno) const { return PosOf(KeyOf(recno), recno); }

size_t KeyIndex::LowerBound(std::string_view prefix) const {
  auto it =
      std::lower_bound(order_.begin(), order_.end(), prefix,
                       [&](uint32_t r, std::string_view p) { return Compare(KeyOf(r), p) < 0; });
  return static_cast<size_t>(it - order_.begin());
}

bool KeyIndex::StartsWith(size_t pos, std::string_view prefix) const {
  // A prefix wider than the key is refused first, as Compare would look only at the key's width.
  return pos < order_.size() && prefix.size() <= static_cast<size_t>(width()) &&
         Compare(KeyOf(order_[pos]), prefix) == 0;
}

bool KeyIndex::Update(uint32_t recno, const char* record) {
  std::string fresh = key_.Evaluate(record);
  std::string_view old = KeyOf(recno);
  if (old == fresh) return false;
  // Found through the old key, so this must come before the new one is copied into the slot; the
  // second PosOf then gives the place to insert.
  order_.erase(order_.begin() + static_cast<ptrdiff_t>(PosOf(recno)));
  std::memcpy(keys_.data() + static_cast<size_t>(recno - 1) * width(), fresh.data(), fresh.size());
  order_.insert(order_.begin() + static_cast<ptrdiff_t>(PosOf(recno)), recno);
  return true;
}

void KeyIndex::Append(uint32_t recno, const char* record) {
  // Stored first, because PosOf reads the new key back from its slot.
  key_.Evaluate(record, &keys_);
  order_.insert(order_.begin() + static_cast<ptrdiff_t>(PosOf(recno)), recno);
}

}  // namespace zyl::host
