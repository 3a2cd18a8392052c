#include "selection/person_index.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "host/texts.h"

namespace zyl::selection {

namespace {

// Never 0, which marks an empty slot.
uint64_t HashOf(std::string_view key) { return std::hash<std::string_view>()(key) | 1; }

}  // namespace

void PersonIndex::Positions::Reserve(size_t n) {
  slots_.reserve(n);
  size_t capacity = 16;
  while (capacity < 2 * n) capacity *= 2;
  if (capacity > buckets_.size()) Rehash(capacity);
}

void PersonIndex::Positions::Rehash(size_t capacity) {
  buckets_.assign(capacity, Bucket{});
  const size_t mask = capacity - 1;
  for (uint32_t s = 0; s < slots_.size(); ++s) {
    const uint64_t hash = HashOf(slots_[s].key);
    size_t i = hash & mask;
    while (buckets_[i].hash != 0) i = (i + 1) & mask;
    buckets_[i] = {hash, s};
  }
}

size_t PersonIndex::Positions::Probe(std::string_view key, uint64_t hash) const {
  const size_t mask = buckets_.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const Bucket& b = buckets_[i];
    if (b.hash == 0 || (b.hash == hash && slots_[b.slot].key == key)) return i;
  }
}

void PersonIndex::Positions::Add(const std::string& key, int pos) {
  if (host::IsBlank(key)) return;
  if (2 * (slots_.size() + 1) > buckets_.size()) Rehash(std::max<size_t>(16, 2 * buckets_.size()));
  const uint64_t hash = HashOf(key);
  Bucket& bucket = buckets_[Probe(key, hash)];
  if (bucket.hash == 0) {
    bucket = {hash, static_cast<uint32_t>(slots_.size())};
    slots_.push_back(Slot{key, pos, {}});
    return;
  }
  Slot& slot = slots_[bucket.slot];
  if (slot.first == 0) {
    slot.first = pos;
  } else if (pos < slot.first) {
    slot.rest.insert(slot.rest.begin(), slot.first);
    slot.first = pos;
  } else {
    slot.rest.insert(std::lower_bound(slot.rest.begin(), slot.rest.end(), pos), pos);
  }
}

void PersonIndex::Positions::Remove(const std::string& key, int pos) {
  if (buckets_.empty()) return;
  const Bucket& bucket = buckets_[Probe(key, HashOf(key))];
  if (bucket.hash == 0) return;
  // The key keeps its slot, with no position once its last one goes.
  Slot& slot = slots_[bucket.slot];
  if (slot.first == pos) {
    if (slot.rest.empty()) {
      slot.first = 0;
      return;
    }
    slot.first = slot.rest.front();
    slot.rest.erase(slot.rest.begin());
    return;
  }
  auto it = std::lower_bound(slot.rest.begin(), slot.rest.end(), pos);
  if (it != slot.rest.end() && *it == pos) slot.rest.erase(it);
}

int PersonIndex::Positions::First(const std::string& key) const {
  if (buckets_.empty() || host::IsBlank(key)) return 0;
  const Bucket& bucket = buckets_[Probe(key, HashOf(key))];
  return bucket.hash == 0 ? 0 : slots_[bucket.slot].first;
}

void PersonIndex::Identity::Reserve(size_t n) {
  pesel.Reserve(n);
  nip.Reserve(n);
  tin.Reserve(n);
}

void PersonIndex::Identity::Add(const PersonKeys& keys, int pos) {
  pesel.Add(keys.pesel, pos);
  nip.Add(keys.nip, pos);
  tin.Add(keys.tin, pos);
}

void PersonIndex::Identity::Remove(const PersonKeys& keys, int pos) {
  pesel.Remove(keys.pesel, pos);
  nip.Remove(keys.nip, pos);
  tin.Remove(keys.tin, pos);
}

int PersonIndex::Identity::First(const PersonKeys& sought) const {
  // A person matches on any of the three; the earliest such person wins.
  int best = 0;
  for (int pos : {pesel.First(sought.pesel), nip.First(sought.nip), tin.First(sought.tin)}) {
    if (pos != 0 && (best == 0 || pos < best)) best = pos;
  }
  return best;
}

void PersonIndex::Reserve(size_t n) {
  keys_.reserve(n);
  lpp_p_.Reserve(n);
  lpp_u_.Reserve(n);
  all_.Reserve(n);
  holders_.Reserve(n);
}

int PersonIndex::Append(const PersonKeys& keys) {
  keys_.push_back(keys);
  const int pos = size();
  lpp_p_.Add(keys.lpp_p, pos);
  lpp_u_.Add(keys.lpp_u, pos);
  all_.Add(keys, pos);
  if (!host::IsBlank(keys.lpp_u)) holders_.Add(keys, pos);
  return pos;
}

void PersonIndex::SetHolder(int pos, const std::string& lpp_u) {
  PersonKeys& keys = keys_.at(pos - 1);
  lpp_u_.Remove(keys.lpp_u, pos);
  if (!host::IsBlank(keys.lpp_u)) holders_.Remove(keys, pos);
  keys.lpp_u = lpp_u;
  lpp_u_.Add(keys.lpp_u, pos);
  if (!host::IsBlank(keys.lpp_u)) holders_.Add(keys, pos);
}

int PersonIndex::FindByKey(const PersonKeys& sought) const {
  if (int pos = lpp_p_.First(sought.lpp_p)) return pos;
  return lpp_u_.First(sought.lpp_u);
}

int PersonIndex::FindByIdentity(const PersonKeys& sought, bool holders_only) const {
  return (holders_only ? holders_ : all_).First(sought);
}

}  // namespace zyl::selection
