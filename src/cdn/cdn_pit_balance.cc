// Worksheet 9: the PIT-11 balance, one row per employee and year of payment.
#include "cdn/cdn_steps.h"
#include "cdn/cdn_year_rows.h"

namespace zyl::cdn {
namespace {

constexpr BalanceConstant kConstants[] = {
    {7, CellFormat::kWhole, nullptr, 110},
    {8, CellFormat::kText, "'PIT-11_1a_2007"},
};
constexpr YearSum kSums[] = {
    {9, {"p8", "p9", "p10"}},
    {10, {"p13"}},
    {11, {"p32"}},
};
constexpr BalanceSheet kPit = {
    9, "PIT-11 (9)...", "Bilans PIT-11 (9)", "ppw", "wmc", 11, kConstants, kSums};

}  // namespace

StepEnd PitBalance(CdnFrame& frame) { return BalanceRows(frame, kPit); }

}  // namespace zyl::cdn
