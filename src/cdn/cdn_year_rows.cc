/*
 * Turns payroll records into yearly rows and writes them to a balance worksheet that a
 * BalanceSheet describes. BalanceRows puts ph in the sheet's order, then calls AggregateYears for
 * each listed employee with a number and writes one line per returned year. Amounts are added as
 * whole cents and become money values again only when a cell is written. The order set on ph must
 * hold until the last employee, since the walk relies on it.
 */
#include "cdn/cdn_year_rows.h"

#include <algorithm>

#include "cdn/cdn_amounts.h"
#include "cdn/cdn_period_walk.h"
#include "host/lib/texts.h"
#include "host/runtime/runtime.h"
#include "host/table/key_walk.h"
#include "host/table/workspace.h"

namespace zyl::cdn {
namespace {

// A YearSum with its field names replaced by positions in ph, so that names are not looked up for
// every record.
struct ResolvedSum {
  int position;
  std::vector<int> plus, minus;
  bool at_least_zero;
};

std::vector<ResolvedSum> Resolve(const host::Table& ph, std::span<const YearSum> sums) {
  std::vector<ResolvedSum> out;
  for (const YearSum& sum : sums) {
    ResolvedSum r{sum.position, {}, {}, sum.at_least_zero};
    for (const char* f : sum.plus) {
      // The name arrays have three fixed slots; unused ones are null and are skipped.
      if (f != nullptr) r.plus.push_back(ph.RequireField(f));
    }
    for (const char* f : sum.minus) {
      if (f != nullptr) r.minus.push_back(ph.RequireField(f));
    }
    out.push_back(std::move(r));
  }
  return out;
}

}  // namespace

std::vector<YearRow> AggregateYears(host::Table& ph, const BalanceSheet& sheet,
                                    const std::string& lpp) {
  const int lpp_pos = ph.RequireField("lpp_p");
  const int wmc_pos = ph.RequireField("wmc");
  const int grouping_pos = ph.RequireField(sheet.grouping);
  const std::vector<ResolvedSum> sums = Resolve(ph, sheet.sums);
  std::vector<YearRow> rows;
  for (PeriodWalk walk(ph, lpp_pos, wmc_pos, lpp); walk.Valid(); walk.Next()) {
    // Only skips the record: a later record of the same employee may still be in the period.
    if (!walk.InPeriod()) continue;
    const std::string month = ph.Text(grouping_pos);
    const std::string year = month.substr(0, 4);
    auto row =
        std::find_if(rows.begin(), rows.end(), [&](const YearRow& r) { return r.year == year; });
    if (row == rows.end()) {
      // One slot more than the row size lets a column number index cents directly; slot 0 stays
      // unused.
      rows.push_back({year, 0, std::vector<int64_t>(sheet.size + 1, 0)});
      // push_back may move the rows in memory, so the iterator is taken again.
      row = rows.end() - 1;
    }
    row->month = std::max(row->month, static_cast<int>(MonthOf(month)));
    for (const ResolvedSum& sum : sums) {
      int64_t cents = 0;
      for (int pos : sum.plus) cents += Cents(ph.Number(pos));
      for (int pos : sum.minus) cents -= Cents(ph.Number(pos));
      // The floor applies to each record, not to the year: differences of -50 and 150 add 150, not
      // 100.
      if (sum.at_least_zero) cents = std::max<int64_t>(0, cents);
      row->cents[sum.position] += cents;
    }
  }
  return rows;
}

StepEnd BalanceRows(CdnFrame& frame, const BalanceSheet& sheet) {
  host::Workspace& tables = host::Runtime::Current().tables();
  host::Table& ph = tables.Select("ph");
  ph.SetOrder(sheet.order);
  const int total = frame.list_size();
  frame.BeginSheet(sheet.worksheet, total, sheet.caption);
  host::Table& pp = tables.Get("pp");
  const int pp_lpp = pp.RequireField("lpp");
  const int surname = pp.RequireField("p7");
  const int first_name = pp.RequireField("p8");
  std::vector<const BalanceConstant*> constant_of(sheet.size + 1, nullptr);
  for (const BalanceConstant& c : sheet.constants) constant_of[c.column] = &c;

  for (int position = 1; position <= total; ++position) {
    if (frame.Interrupted()) return StepEnd::kAborted;
    frame.StepProgress(sheet.step + PositionPercent(position, total));
    const std::string& lpp = frame.employee_lpp(position);
    // The position still counts on, so the person codes of later employees keep matching their
    // place in the list.
    if (host::IsBlank(lpp)) continue;
    host::SeekWhole(pp, pp_lpp, lpp);
    tables.Select("ph");
    for (const YearRow& year : AggregateYears(ph, sheet, lpp)) {
      if (frame.Interrupted()) return StepEnd::kAborted;
      frame.WriteSharedColumns(frame.NextRunning(), PersonCode('E', position), pp.Text(surname),
                               pp.Text(first_name));
      frame.Write(5, CellFormat::kWhole, year.month);
      frame.Write(6, CellFormat::kWhole, YearOf(year.year));
      for (int column = 7; column <= sheet.size; ++column) {
        // A constant wins over a sum for the same column; a column with neither gets 0 from its
        // untouched slot.
        if (const BalanceConstant* c = constant_of[column]) {
          frame.Write(column, c->format,
                      c->text != nullptr ? host::Value(c->text) : host::Value(c->number));
        } else {
          frame.Write(column, CellFormat::kMoney, FromCents(year.cents[column]));
        }
      }
      frame.RowEnd(false);
    }
  }
  frame.ClosingSave(kSavePause, 3 * kSavePause);
  return StepEnd::kDone;
}

}  // namespace zyl::cdn
