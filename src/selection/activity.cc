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

void RunPass(const ActivityPass& pass, CandidateList& list, const std::string& cutoff) {
  AliasCloser closer(pass.alias);
  host::Table& table = pass.open();
  table.SetOrder(pass.order);
  const int key_pos = table.RequireField(pass.key_field);
  const int month_pos = table.RequireField(pass.month_field);
  for (int pos = 1; pos <= list.size(); ++pos) {
    if (list.ok(pos)) continue;
    if (pass.by_employee) {
      const std::string_view lpp_p = list.employee(pos);
      if (!host::IsBlank(lpp_p) && ActiveRow(table, pass, key_pos, month_pos, lpp_p, cutoff)) {
        list.set_ok(pos);
      }
      continue;
    }
    // A person has holder numbers exactly when his lpp_u is not empty.
    for (int32_t h = list.first_holder(pos); h >= 0; h = list.next_holder(h)) {
      if (ActiveRow(table, pass, key_pos, month_pos, list.holder(h), cutoff)) {
        list.set_ok(pos);
        break;
      }
    }
  }
}

}  // namespace

void MarkActive(CandidateList& list, const std::string& cutoff) {
  for (const ActivityPass& pass : kPasses) RunPass(pass, list, cutoff);
}

}  // namespace zyl::selection
