// Who is active after the cut-off month: the five table passes.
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

void RunPass(const ActivityPass& pass, std::vector<Candidate>& list, const std::string& cutoff) {
  AliasCloser closer(pass.alias);
  host::Table& table = pass.open();
  table.SetOrder(pass.order);
  const int key_pos = table.RequireField(pass.key_field);
  const int month_pos = table.RequireField(pass.month_field);
  for (Candidate& person : list) {
    if (person.ok) continue;
    if (pass.by_employee) {
      if (host::IsBlank(person.lpp_p)) continue;
      person.ok = ActiveRow(table, pass, key_pos, month_pos, person.lpp_p, cutoff);
      continue;
    }
    if (person.tu == nullptr) continue;
    for (const host::Value& holder : *person.tu) {
      if (ActiveRow(table, pass, key_pos, month_pos, holder.text(), cutoff)) {
        person.ok = true;
        break;
      }
    }
  }
}

}  // namespace

void MarkActive(std::vector<Candidate>& list, const std::string& cutoff) {
  for (const ActivityPass& pass : kPasses) RunPass(pass, list, cutoff);
}

}  // namespace zyl::selection
