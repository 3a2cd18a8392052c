// Who is active after the cut-off month: the five table passes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/lib/catalog.h"
#include "host/lib/dates.h"
#include "host/lib/texts.h"
#include "host/table/key_walk.h"
#include "host/table/table.h"
#include "selection/alias_closer.h"
#include "selection/candidate.h"

namespace zyl::selection {
namespace {

// An open-ended contract runs to this month.
constexpr const char kOpenEndedMonth[] = "220012";

struct ActivityPass {
  host::Table& (*open)();
  const char* alias;
  const char* order;
  const char* key_field;
  const char* month_field;
  bool by_employee;    // sought: lpp_p; else each holder number of tu
  bool month_is_date;  // the month comes from a date, empty = open-ended
};

// In the order they run.
constexpr ActivityPass kPasses[] = {
    {host::OPEN_H, "ph", "ppw", "lpp_p", "wmc", true, false},
    {host::OPEN_UW, "uw", "prc", "lpp_up", "rmc", false, false},
    {host::OPEN_UG, "ug", "prc", "lpp_up", "wrmc", false, false},
    {host::OPEN_UZ, "uz", "prc", "lpp_up", "wrmc", false, false},
    {host::OPEN_UM, "um", "prc", "lpp_up", "p6", false, true},
};

// True when a row of key's block in the active order falls after cutoff.
bool ActiveRow(host::Table& table, const ActivityPass& pass, int key_pos, int month_pos,
               std::string_view key, const std::string& cutoff) {
  for (host::KeyWalk walk(table, key_pos, key); walk.Valid(); walk.Next()) {
    std::string month;
    if (pass.month_is_date) {
      const host::Date end = table.DateOf(month_pos);
      month = end.empty() ? kOpenEndedMonth : host::D_TORMC(end);
    } else {
      month = host::TrimRight(table.Text(month_pos));
    }
    if (month > cutoff) return true;
  }
  return false;
}

void RunPass(const ActivityPass& pass, const ActivityKeys& keys, std::vector<Candidate>& list,
             const std::string& cutoff) {
  AliasCloser closer(pass.alias);
  host::Table& table = pass.open();
  table.SetOrder(pass.order);
  const int key_pos = table.RequireField(pass.key_field);
  const int month_pos = table.RequireField(pass.month_field);
  for (size_t i = 0; i < list.size(); ++i) {
    Candidate& person = list[i];
    if (person.ok) continue;
    if (pass.by_employee) {
      const std::string_view lpp_p = keys.employee(i);
      if (host::IsBlank(lpp_p)) continue;
      person.ok = ActiveRow(table, pass, key_pos, month_pos, lpp_p, cutoff);
      continue;
    }
    // A person has holder numbers exactly when his lpp_u is not empty.
    for (int32_t h = keys.first_holder(i); h >= 0; h = keys.next_holder(h)) {
      if (ActiveRow(table, pass, key_pos, month_pos, keys.holder(h), cutoff)) {
        person.ok = true;
        break;
      }
    }
  }
}

}  // namespace

void ActivityKeys::Reserve(size_t persons) {
  persons_.reserve(persons);
  holders_.reserve(persons / 2);
  texts_.reserve(persons * 8);
}

ActivityKeys::Text ActivityKeys::Store(std::string_view text) {
  const Text stored = {static_cast<uint32_t>(texts_.size()), static_cast<uint32_t>(text.size())};
  texts_.append(text);
  return stored;
}

void ActivityKeys::Add(std::string_view lpp_p, std::string_view holder) {
  Person& person = persons_.emplace_back();
  person.employee = Store(lpp_p);
  if (!holder.empty()) AddHolder(persons_.size() - 1, holder);
}

void ActivityKeys::AddHolder(size_t person, std::string_view holder) {
  const int32_t added = static_cast<int32_t>(holders_.size());
  holders_.push_back({Store(holder), -1});
  Person& p = persons_[person];
  if (p.last < 0) {
    p.first = added;
  } else {
    holders_[p.last].next = added;
  }
  p.last = added;
}

std::string_view ActivityKeys::employee(size_t person) const {
  const Text& t = persons_[person].employee;
  return std::string_view(texts_).substr(t.offset, t.length);
}

std::string_view ActivityKeys::holder(int32_t holder) const {
  const Text& t = holders_[holder].text;
  return std::string_view(texts_).substr(t.offset, t.length);
}

void MarkActive(const ActivityKeys& keys, std::vector<Candidate>& list, const std::string& cutoff) {
  for (const ActivityPass& pass : kPasses) RunPass(pass, keys, list, cutoff);
}

}  // namespace zyl::selection
