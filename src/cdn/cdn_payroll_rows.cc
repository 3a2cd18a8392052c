/*
 * Drives the worksheets that hold one row per payroll record: an outer loop over the employee
 * list, an inner walk over each employee's records in ph. The caller's write_row supplies the
 * columns after the shared ones, and the frame keeps the row and the running number. The closing
 * save is left to the caller.
 */
#include "cdn/cdn_payroll_rows.h"

#include <string>

#include "cdn/cdn_period_walk.h"
#include "host/lib/texts.h"
#include "host/runtime/runtime.h"
#include "host/table/key_walk.h"
#include "host/table/workspace.h"

namespace zyl::cdn {

StepEnd PayrollRecordRows(CdnFrame& frame, const PayrollRowsSheet& sheet,
                          const std::function<void(const host::Table& ph)>& write_row) {
  host::Workspace& tables = host::Runtime::Current().tables();
  host::Table& ph = tables.Select("ph");
  ph.SetOrder("ppz");
  frame.BeginSheet(sheet.worksheet, frame.payroll_total(), sheet.caption);
  host::Table& pp = tables.Get("pp");
  const int pp_lpp = pp.RequireField("lpp");
  const int surname = pp.RequireField("p7");
  const int first_name = pp.RequireField("p8");
  const int lpp_pos = ph.RequireField("lpp_p");
  const int wmc_pos = ph.RequireField("wmc");

  for (int position = 1; position <= frame.list_size(); ++position) {
    if (frame.Interrupted()) return StepEnd::kAborted;
    const std::string& lpp = frame.employee_lpp(position);
    // A skipped entry still uses up its position, so the person codes of those after it do not
    // shift.
    if (host::IsBlank(lpp)) continue;
    host::SeekWhole(pp, pp_lpp, lpp);
    tables.Select("ph");
    for (PeriodWalk walk(ph, lpp_pos, wmc_pos, lpp); walk.Valid(); walk.Next()) {
      if (frame.Interrupted()) return StepEnd::kAborted;
      if (!walk.InPeriod()) continue;
      // Taken only after the period test, so records left out make no gap in the numbering.
      const int running = frame.NextRunning();
      frame.StepProgress(sheet.step + Percent(running, frame.payroll_total(), 7, 2));
      frame.WriteSharedColumns(running, PersonCode('E', position), pp.Text(surname),
                               pp.Text(first_name));
      write_row(ph);
      frame.RowEnd(false);
    }
  }
  return StepEnd::kDone;
}

}  // namespace zyl::cdn
