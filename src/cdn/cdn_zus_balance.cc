// Worksheet 8: the ZUS balance, one row per employee and year of payment.
#include "cdn/cdn_steps.h"
#include "cdn/cdn_year_rows.h"

namespace zyl::cdn {
namespace {

constexpr BalanceConstant kConstants[] = {
    {7, CellFormat::kWhole, nullptr, 110},
    {8, CellFormat::kText, "'PIT_11"},
};
// Positions are worksheet columns, and a field that serves as base for several contributions is
// listed once for each. Columns 23 and 24 are in neither table, so BalanceRows writes 0 there.
constexpr YearSum kSums[] = {
    {9, {"p14"}},  {10, {"p22"}}, {11, {"p17"}}, {12, {"p14"}}, {13, {"p23"}}, {14, {"p18"}},
    {15, {"p15"}}, {16, {"p24"}}, {17, {"p15"}}, {18, {"p19"}}, {19, {"p15"}}, {20, {"p20"}},
    {21, {"p15"}}, {22, {"p21"}}, {25, {"p16"}}, {26, {"p27"}}, {27, {"p28"}},
};
// The row size must reach the highest position in kSums, 27.
constexpr BalanceSheet kZus = {8,     "Zus (8)...", "Bilans Zus (8)", "ppw",
                               "wmc", 27,           kConstants,       kSums};

}  // namespace

StepEnd ZusBalance(CdnFrame& frame) { return BalanceRows(frame, kZus); }

}  // namespace zyl::cdn
