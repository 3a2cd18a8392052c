/*
 * Maps each non-blank key, by kind and text, to the first list position holding it, through a
 * linear-probing table whose entries store a tag and positions but no text. Equality is settled by
 * reading the text of an entry's first position back through Text, so table_, persons_ and texts_
 * must agree whenever Slot runs. Append therefore stores a person's texts before adding the keys,
 * and SetHolder removes old entries before storing new texts. The searches only read, taking one
 * probe sequence per key asked.
 */
#include "selection/person_index.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

#include "host/lib/texts.h"

namespace zyl::selection {
namespace {

constexpr int kFields = 5;  // pesel, nip, tin, lpp_p, lpp_u, as stored

// By kind: the stored field (in PersonKeys' order), and whether positions
// are ever taken away again (a holder number changes, and with it who
// counts among the holders).
constexpr int kFieldOf[] = {0, 1, 2, 0, 1, 2, 3, 4};
constexpr bool kRemovable[] = {false, false, false, true, true, true, false, true};

// The length seeds the hash because the tail is padded with zero bytes; without it, "a" and "a"
// followed by a zero byte would hash alike.
uint32_t Hash(std::string_view text) {
  uint64_t h = 0x9E3779B97F4A7C15ull ^ text.size();
  size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    h = std::rotl((h ^ word) * 0xBF58476D1CE4E5B9ull, 29);
  }
  uint64_t tail = 0;
  if (i < text.size()) std::memcpy(&tail, text.data() + i, text.size() - i);
  h = (h ^ tail) * 0x94D049BB133111EBull;
  return static_cast<uint32_t>((h ^ (h >> 31)) >> 32);
}

}  // namespace

HashedKey::HashedKey(std::string_view key) : text(key), blank(host::IsBlank(key)) {
  if (!blank) hash = Hash(key);
}

// Skips the fields stored before the wanted one: with lengths 11, 10, 0, 4, 3, lpp_p starts 21
// bytes after offset. The view points into texts_, so a later Store may invalidate it.
std::string_view PersonIndex::Text(Kind kind, int pos) const {
  const Stored& stored = persons_[pos - 1];
  const int field = kFieldOf[kind];
  size_t offset = stored.offset;
  for (int f = 0; f < field; ++f) offset += stored.length[f];
  return std::string_view(texts_).substr(offset, stored.length[field]);
}

void PersonIndex::Store(Stored& stored, const std::string_view (&texts)[kFields]) {
  // Leaves room for five keys of the greatest length, so every offset fits in 32 bits.
  if (texts_.size() > UINT32_MAX - kFields * 0xFFFF) {
    throw std::length_error("PersonIndex: too many keys");
  }
  stored.offset = static_cast<uint32_t>(texts_.size());
  for (int f = 0; f < kFields; ++f) {
    if (texts[f].size() > 0xFFFF) throw std::length_error("PersonIndex: key too long");
    stored.length[f] = static_cast<uint16_t>(texts[f].size());
    texts_.append(texts[f]);
  }
}

// Needs a non-empty table with a free slot, which ends the loop when the key is absent; the growth
// limit in Add keeps one. Different texts can share a tag, so the text is compared too.
size_t PersonIndex::Slot(Kind kind, const HashedKey& key) const {
  const uint32_t tag = TagOf(kind, key);
  const size_t mask = table_.size() - 1;
  for (size_t i = Home(tag);; i = (i + 1) & mask) {
    const Entry& e = table_[i];
    if (e.first == 0 || (e.tag == tag && Text(kind, e.first) == key.text)) return i;
  }
}

int PersonIndex::First(Kind kind, const HashedKey& key) const {
  if (table_.empty() || key.blank) return 0;
  return table_[Slot(kind, key)].first;
}

void PersonIndex::Grow() {
  std::vector<Entry> old(std::max<size_t>(16, table_.size() * 2));
  old.swap(table_);
  const size_t mask = table_.size() - 1;
  for (const Entry& e : old) {
    if (e.first == 0) continue;
    // The entries are already distinct and carry their hash, so placing them reads no text.
    size_t i = Home(e.tag);
    while (table_[i].first != 0) i = (i + 1) & mask;
    table_[i] = e;
  }
}

void PersonIndex::Add(Kind kind, const HashedKey& key, int pos) {
  if (key.blank) return;
  // Grows before the slot is looked up, since growing moves entries. With 16 slots, 12 entries fit
  // and the next Add grows: 13 * 4 > 16 * 3.
  if ((used_ + 1) * 4 > table_.size() * 3) Grow();
  Entry& e = table_[Slot(kind, key)];
  if (e.first == 0) {
    e = {TagOf(kind, key), pos, -1};
    ++used_;
    return;
  }
  if (!kRemovable[kind]) return;
  if (e.more < 0) {
    if (free_more_.empty()) {
      e.more = static_cast<int32_t>(more_.size());
      more_.emplace_back();
    } else {
      // A reused list is empty, because Remove erases an entry only when its list has nothing
      // left.
      e.more = free_more_.back();
      free_more_.pop_back();
    }
  }
  std::vector<int>& more = more_[e.more];
  // SetHolder can add a position below the first: adding 2 to first 5 and more [9] gives 2 and [5,
  // 9].
  if (pos < e.first) std::swap(pos, e.first);
  more.insert(std::lower_bound(more.begin(), more.end(), pos), pos);
}

void PersonIndex::Remove(Kind kind, const HashedKey& key, int pos) {
  if (table_.empty() || key.blank) return;
  const size_t slot = Slot(kind, key);
  Entry& e = table_[slot];
  if (e.first == 0) return;
  std::vector<int>* more = e.more < 0 ? nullptr : &more_[e.more];
  if (e.first == pos) {
    if (more == nullptr || more->empty()) {
      Erase(slot);
      return;
    }
    e.first = more->front();
    more->erase(more->begin());
    return;
  }
  if (more == nullptr) return;
  auto at = std::lower_bound(more->begin(), more->end(), pos);
  if (at != more->end() && *at == pos) more->erase(at);
}

// Linear probing without tombstones: the entries after the freed slot that
// may not stay past the hole move back into it.
void PersonIndex::Erase(size_t slot) {
  if (table_[slot].more >= 0) free_more_.push_back(table_[slot].more);
  const size_t mask = table_.size() - 1;
  size_t hole = slot;
  for (size_t j = (hole + 1) & mask; table_[j].first != 0; j = (j + 1) & mask) {
    const size_t home = Home(table_[j].tag);
    // An entry stays only if its home lies, going round the table, after the hole and no later
    // than j; otherwise a search from its home would stop at the hole. With 16 slots, the hole at
    // 14 and j at 1, home 15 stays and home 14 moves.
    const bool stays = hole < j ? (hole < home && home <= j) : (hole < home || home <= j);
    if (stays) continue;
    table_[hole] = table_[j];
    hole = j;
  }
  table_[hole] = Entry();
  --used_;
}

void PersonIndex::AddIdentity(const SoughtKeys& keys, int pos, bool holder) {
  // Relies on the pesel, nip and tin kinds being consecutive in Kind, in both groups.
  const int base = holder ? kHolderPesel : kPesel;
  Add(static_cast<Kind>(base), keys.pesel, pos);
  Add(static_cast<Kind>(base + 1), keys.nip, pos);
  Add(static_cast<Kind>(base + 2), keys.tin, pos);
}

void PersonIndex::RemoveHolderIdentity(int pos) {
  for (Kind kind : {kHolderPesel, kHolderNip, kHolderTin}) {
    Remove(kind, HashedKey(Text(kind, pos)), pos);
  }
}

void PersonIndex::Reserve(size_t n) {
  persons_.reserve(n);
  texts_.reserve(n * 24);
  // Most persons hold an identifier and one register number.
  const size_t slots = std::bit_ceil(std::max<size_t>(16, n * 2 * 4 / 3 + 1));
  if (slots > table_.size()) {
    table_.resize(slots / 2);  // Grow doubles it, rehashing what is there
    Grow();
  }
}

int PersonIndex::Append(const SoughtKeys& keys) {
  Stored& stored = persons_.emplace_back();
  Store(stored, {keys.pesel.text, keys.nip.text, keys.tin.text, keys.lpp_p.text, keys.lpp_u.text});
  const int pos = size();
  Add(kLppP, keys.lpp_p, pos);
  Add(kLppU, keys.lpp_u, pos);
  AddIdentity(keys, pos, false);
  if (!keys.lpp_u.blank) AddIdentity(keys, pos, true);
  return pos;
}

void PersonIndex::SetHolder(int pos, std::string_view lpp_u) {
  if (pos < 1 || pos > size()) throw std::out_of_range("PersonIndex::SetHolder");
  // The person's other keys are copied: the texts they lie in grow below.
  const std::string pesel(Text(kPesel, pos)), nip(Text(kNip, pos)), tin(Text(kTin, pos)),
      lpp_p(Text(kLppP, pos)), old_holder(Text(kLppU, pos)), holder(lpp_u);
  const SoughtKeys keys(pesel, nip, tin, lpp_p, holder);
  const HashedKey old(old_holder);
  // Must precede Store: Slot recognises the old entry by this person's stored text, which Store
  // replaces.
  Remove(kLppU, old, pos);
  if (!old.blank && keys.lpp_u.blank) RemoveHolderIdentity(pos);
  Store(persons_[pos - 1], {pesel, nip, tin, lpp_p, holder});
  Add(kLppU, keys.lpp_u, pos);
  if (old.blank && !keys.lpp_u.blank) AddIdentity(keys, pos, true);
}

void PersonIndex::Prefetch(const SoughtKeys& keys) const {
  if (table_.empty()) return;
  for (const HashedKey* key : {&keys.pesel, &keys.nip, &keys.tin, &keys.lpp_p, &keys.lpp_u}) {
    // Home drops the kind bits, so kPesel serves for every key here.
    if (!key->blank) __builtin_prefetch(&table_[Home(TagOf(kPesel, *key))]);
  }
}

int PersonIndex::FindByKey(const SoughtKeys& sought) const {
  // A match on lpp_p wins even when an lpp_u match has an earlier position.
  if (int pos = First(kLppP, sought.lpp_p)) return pos;
  return First(kLppU, sought.lpp_u);
}

int PersonIndex::FindByIdentity(const SoughtKeys& sought, bool holders_only) const {
  const int base = holders_only ? kHolderPesel : kPesel;
  // A person matches on any of the three; the earliest such person wins.
  int best = 0;
  for (int pos : {First(static_cast<Kind>(base), sought.pesel),
                  First(static_cast<Kind>(base + 1), sought.nip),
                  First(static_cast<Kind>(base + 2), sought.tin)}) {
    if (pos != 0 && (best == 0 || pos < best)) best = pos;
  }
  return best;
}

}  // namespace zyl::selection
