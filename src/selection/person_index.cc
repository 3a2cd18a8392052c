#include "selection/person_index.h"

#include <algorithm>

#include "host/lib/texts.h"

namespace zyl::selection {

void PersonIndex::Positions::Add(const std::string& key, int pos) {
  if (host::IsBlank(key)) return;
  auto [it, added] = map_.try_emplace(key);
  Slot& slot = it->second;
  if (added) {
    slot.first = pos;
  } else if (pos < slot.first) {
    slot.rest.insert(slot.rest.begin(), slot.first);
    slot.first = pos;
  } else {
    slot.rest.insert(std::lower_bound(slot.rest.begin(), slot.rest.end(), pos), pos);
  }
}

void PersonIndex::Positions::Remove(const std::string& key, int pos) {
  auto it = map_.find(key);
  if (it == map_.end()) return;
  Slot& slot = it->second;
  if (slot.first == pos) {
    if (slot.rest.empty()) {
      map_.erase(it);
      return;
    }
    slot.first = slot.rest.front();
    slot.rest.erase(slot.rest.begin());
    return;
  }
  auto at = std::lower_bound(slot.rest.begin(), slot.rest.end(), pos);
  if (at != slot.rest.end() && *at == pos) slot.rest.erase(at);
}

int PersonIndex::Positions::First(const std::string& key) const {
  if (host::IsBlank(key)) return 0;
  auto it = map_.find(key);
  return it == map_.end() ? 0 : it->second.first;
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
