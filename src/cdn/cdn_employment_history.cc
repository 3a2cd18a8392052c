// Worksheet 12: the earlier contract states of each listed employee (his
// newest one stands on worksheet 1), each with the period it applied in.
#include <string>

#include "cdn/cdn_amounts.h"
#include "cdn/cdn_frame.h"
#include "cdn/cdn_steps.h"
#include "cdn/cdn_values.h"
#include "host/base/hours.h"
#include "host/lib/texts.h"
#include "host/runtime/pause.h"
#include "host/runtime/runtime.h"
#include "host/table/key_walk.h"
#include "host/table/workspace.h"

namespace zyl::cdn {

// Goes through each employee's contract states from the newest back. A row's period end is not
// stored with its state: it is worked out from the dates of the next newer one, so the walk has to
// carry it from record to record.
StepEnd EmploymentHistory(CdnFrame& frame) {
  host::Workspace& tables = host::Runtime::Current().tables();
  host::Table& pp = tables.Select("pp");
  pp.SetOrder("lpp");
  host::Table& pa = tables.Select("pa");
  // The walk takes the first record it meets as the newest state, so the result depends on this
  // order.
  pa.SetOrder("ppp");
  const int total = frame.list_size();
  frame.BeginSheet(12, total, "Historia Etatu (12)...");
  const int pp_lpp = pp.RequireField("lpp");
  const int surname = pp.RequireField("p7");
  const int first_name = pp.RequireField("p8");
  const int lpp_pos = pa.RequireField("lpp_p");
  const int p42 = pa.RequireField("p42"), p5 = pa.RequireField("p5"), p6 = pa.RequireField("p6");
  const int p48 = pa.RequireField("p48"), p17 = pa.RequireField("p17");
  const int p18 = pa.RequireField("p18"), p19 = pa.RequireField("p19");
  const int p26 = pa.RequireField("p26"), p14 = pa.RequireField("p14");
  const int p15 = pa.RequireField("p15"), p30 = pa.RequireField("p30");
  const int p52 = pa.RequireField("p52");

  for (int position = 1; position <= total; ++position) {
    if (frame.Interrupted()) return StepEnd::kAborted;
    frame.StepProgress("Historia Etatu (12)" + PositionPercent(position, total));
    const std::string& lpp = frame.employee_lpp(position);
    if (host::IsBlank(lpp)) continue;
    host::SeekWhole(pp, pp_lpp, lpp);
    tables.Select("pa");
    host::KeyWalk walk(pa, lpp_pos, lpp);
    // An employee with no state gets no row; one with a single state gets none either, as the loop
    // below starts from the second.
    if (!walk.Valid()) continue;
    // The newest state is worksheet 1's; the rows are the states before it.
    host::Date period_end = PeriodEndBefore(pa.DateOf(p42), pa.DateOf(p5));
    for (walk.Next(); walk.Valid(); walk.Next()) {
      if (frame.Interrupted()) return StepEnd::kAborted;
      // The running number goes on across employees, while the code repeats on every row of the
      // same person.
      frame.WriteSharedColumns(frame.NextRunning(), PersonCode('E', position), pp.Text(surname),
                               pp.Text(first_name));
      const host::Date update = pa.DateOf(p42);
      // A state without an update date counts from its p5 date.
      frame.Write(5, CellFormat::kDate, update.empty() ? pa.DateOf(p5) : update);
      frame.Write(6, CellFormat::kDate, period_end);
      // Must follow the write of column 6, as this end belongs to the next, older row. With states
      // C (newest), B and A, row B ends by C's dates and row A by B's.
      period_end = PeriodEndBefore(update, pa.DateOf(p5));
      frame.Write(7, CellFormat::kDate, pa.DateOf(p5));
      const host::Date end = pa.DateOf(p6);
      // A contract with no end date gets an empty text cell instead of a date.
      if (end.empty()) {
        frame.Write(8, CellFormat::kText, "");
      } else {
        frame.Write(8, CellFormat::kDate, end);
      }
      frame.Write(9, CellFormat::kWhole, 0);
      frame.Write(10, CellFormat::kText, ContractKindText(pa.Text(p48)));
      frame.Write(11, CellFormat::kText, "'" + host::Trim(pa.Text(p17)));
      frame.Write(12, CellFormat::kWhole, pa.Number(p18));
      frame.Write(13, CellFormat::kWhole, pa.Number(p19));
      // One test decides both column 14 and the amount in column 16: "1" gives 1 and p14, anything
      // else, blank included, gives 2 and p15.
      const bool monthly = pa.Text(p26) == "1";
      frame.Write(14, CellFormat::kWhole, monthly ? 1 : 2);
      frame.Write(15, CellFormat::kWhole, 0);
      frame.Write(16, CellFormat::kMoney, pa.Number(monthly ? p14 : p15));
      frame.Write(17, CellFormat::kMoney, pa.Number(p30));
      // A G_TO_N result of 8 is written as 480.
      frame.Write(18, CellFormat::kWhole, host::G_TO_N(pa.Number(p52)) * 60);
      frame.Write(20, CellFormat::kWhole, 110);
      frame.RowEnd(false);
    }
  }
  // No save here: this is the last step, and CdnRun::Run saves the workbook after it.
  host::PAUSE(3 * kSavePause);
  frame.CloseProgress();
  return StepEnd::kDone;
}

}  // namespace zyl::cdn
