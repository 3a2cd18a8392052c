#ifndef ZYL_CDN_CDN_YEAR_ROWS_H_
#define ZYL_CDN_CDN_YEAR_ROWS_H_

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "cdn/cdn_frame.h"
#include "host/table/table.h"

namespace zyl::cdn {

// One position of a year row's sum table: adds, for every record of its
// year, the plus fields less the minus fields (at least 0 when clamped).
struct YearSum {
  int position;
  const char* plus[3];
  const char* minus[3] = {};
  bool at_least_zero = false;
};

// A constant column of a balance sheet.
struct BalanceConstant {
  int column;
  CellFormat format;
  const char* text;  // nullptr: the number
  double number = 0;
};

// What a balance sheet (8, 9, 11) is: its worksheet, progress texts, order
// of ph and grouping month, row size, constants and sum table. Columns 1-4
// are the shared ones, 5 the latest month and 6 the year; every other
// column up to the row size is a constant or a sum position (0 when
// neither).
struct BalanceSheet {
  int worksheet;
  const char* caption;
  const char* step;
  const char* order;     // "ppw" or "ppz"
  const char* grouping;  // "wmc" or "zmc"
  int size;
  std::span<const BalanceConstant> constants;
  std::span<const YearSum> sums;
};

// The year row of one employee and year.
struct YearRow {
  std::string year;            // the first four characters of the grouping month
  int month = 0;               // the latest month number of the year
  std::vector<int64_t> cents;  // by position, from 1
};

// The year-row aggregation: the employee's records in the sheet's order
// that pass the period test on wmc, one row per year in the order the years
// are first met. REQUIRES: ph in the sheet's order.
std::vector<YearRow> AggregateYears(host::Table& ph, const BalanceSheet& sheet,
                                    const std::string& lpp);

// The whole step of a balance sheet, its closing save included.
StepEnd BalanceRows(CdnFrame& frame, const BalanceSheet& sheet);

}  // namespace zyl::cdn

#endif  // ZYL_CDN_CDN_YEAR_ROWS_H_
