/*
 * Fills in contract keys and payout amounts, choosing each case by arithmetic on the holder's
 * number and the position of the contract or payout, with no random draw. Both functions write to
 * the record the caller has already started. They share one contract numbering, which is what ties
 * a payout to its contract.
 */
#include "app/demo/tables/civil_cases.h"

#include <algorithm>
#include <string>

#include "app/demo/tables/writers.h"
#include "host/lib/dates.h"
#include "host/lib/texts.h"

namespace zyl::app {
namespace {

constexpr int kFlagDigits[] = {0, 1, 10, 100, 110};

// The holder's number times ten plus the contract counted from 1: holder 3's second contract is
// 32. Numbers stay unique up to ten contracts per holder.
int ContractNumber(const DemoHolder& h, size_t k) {
  return h.number * 10 + static_cast<int>(k) + 1;
}

// The contract a payout month falls in: the last one begun by then.
size_t ContractOfMonth(const DemoHolder& h, const std::string& month) {
  // Stays 0 when no contract has begun by the month or there are none, so a holder without
  // contracts still gets a key, one that names no contract of his.
  size_t found = 0;
  for (size_t k = 0; k < h.contracts.size(); ++k) {
    if (MonthCode(h.contracts[k].start) <= month) found = k;
  }
  return found;
}

}  // namespace

void PutContractKey(const DemoHolder& h, size_t k, DemoTable& um) {
  const int contract = ContractNumber(h, k);
  um.Put("lpp", DemoKey(um, "lpp", contract));
  // The holder's part is a multiple of 10, so the digits depend on k alone: 1, 10, 100, 110, then
  // 0.
  um.Put("pr_bas_z", kFlagDigits[static_cast<size_t>(contract) % std::size(kFlagDigits)]);
}

void PutPayoutAmounts(const DemoHolder& h, size_t n, DemoTable& uw) {
  using host::ROUND2;
  const std::string& month = h.payouts[n];
  const bool first = h.number == 1 && n == 0;  // "AAA" of nothing, accident insurance paid
  const bool aaa = first || n % 7 == 3;
  // A correction reverses a payout: holder 2's last one.
  const double sign = h.number == 2 && n + 1 == h.payouts.size() ? -1 : 1;
  // Runs from 800 to 3700 in steps of 100. Holder 4's payout 0 has 3600: social 493.56, costs
  // 621.29, health 279.58, tax 298, so p24 gets 2528.86.
  const double gross = first ? 0 : 800 + 100 * ((h.number * 7 + static_cast<int>(n)) % 30);
  const bool insured = h.number % 3 != 0;
  const double pension = insured ? ROUND2(gross * 0.0976) : 0;
  const double disability = insured ? ROUND2(gross * 0.015) : 0;
  const double sickness = insured && h.number % 2 == 0 ? ROUND2(gross * 0.0245) : 0;
  const double social = pension + disability + sickness;
  const double costs = ROUND2((gross - social) * (aaa ? 0.5 : 0.2));
  const double health = ROUND2((gross - social) * 0.09);
  const double tax = ROUND2(std::max(gross - social - costs, 0.0) * 0.12, 0);
  const double accident = insured || first ? 5 + ROUND2(gross * 0.0167) : 0;
  uw.Put("lpp_um", DemoKey(uw, "lpp_um", ContractNumber(h, ContractOfMonth(h, month))));
  uw.Put("p6", host::LAST_DAY(month) + 10);
  // The sign comes in after rounding, so a correction has the same digits as a normal payout.
  uw.Put("p8", sign * gross);
  uw.Put("p10", sign * costs);
  uw.Put("p11", sign * social);
  uw.Put("p13", insured ? sign * ROUND2(gross * 0.0245) : 0.0);
  uw.Put("p19", sign * tax);
  uw.Put("p20", sign * health);
  uw.Put("p21", sign * health);
  uw.Put("p23", sign * ROUND2(tax * 0.1, 0));
  uw.Put("p24", sign * (gross - social - health - tax));
  uw.Put("p25", sign * pension);
  uw.Put("p26", sign * disability);
  uw.Put("p27", sign * sickness);
  uw.Put("p28", sign * accident);
  uw.Put("p29", insured ? sign * ROUND2(gross * 0.0245) : 0.0);
  uw.Put("p30", insured ? sign * ROUND2(gross * 0.001) : 0.0);
  uw.Put("p32", sign * pension);
  uw.Put("p33", insured ? sign * ROUND2(gross * 0.065) : 0.0);
  uw.Put("p34", insured ? sign * gross : 0.0);
  uw.Put("p35", sickness != 0 ? sign * gross : 0.0);
  if (n % 4 == 1) uw.Put("p15", 50.0);
  if (n % 5 == 2) uw.Put("dod1", 120.0);
  uw.Put("s_bas_z", insured ? sign * ROUND2(gross * 0.015) : 0.0);
  uw.Put("s_bas_p", insured ? sign * ROUND2(gross * 0.02) : 0.0);
  uw.Put("p37", "041100");
  if (aaa) uw.Put("p41", "AAA");
  const bool under_26 = h.number % 5 == 1;
  uw.Put("is_26l", under_26 ? "T" : "N");
  // Holder 1 has both marks, holder 6 only is_26l, and holders 2 and 7 only is_152.
  uw.Put("is_152", (under_26 && h.number % 10 == 1) || h.number % 5 == 2 ? "T" : "N");
}

}  // namespace zyl::app
