// Worksheet 11: the RP-7 balance, one row per employee and year the pay is
// for (the period test still on the month of payment).
#include "cdn/cdn_steps.h"
#include "cdn/cdn_year_rows.h"

namespace zyl::cdn {
namespace {

constexpr YearSum kSums[] = {
    {7, {"p8", "p9"}, {"p53", "p55", "p57"}, true},
    {8, {"p53", "p55", "p57"}},
    {9, {"p10"}},
};
constexpr BalanceSheet kRp7 = {11, "RP-7 (11)...", "Bilans RP-7 (11)", "ppz", "zmc", 11, {}, kSums};

}  // namespace

StepEnd Rp7Balance(CdnFrame& frame) { return BalanceRows(frame, kRp7); }

}  // namespace zyl::cdn
