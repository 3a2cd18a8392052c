#include "cdn/cdn_payroll_rows.h"

#include <string>

#include "host/runtime.h"
#include "host/table/key_walk.h"
#include "host/table/workspace.h"
#include "host/texts.h"

namespace zyl::cdn {

StepEnd PayrollRecordRows(CdnFrame& frame, const PayrollRowsSheet& sheet,
                          const std::function<void(const host::Table& ph)>& write_row) {
  host::Workspace& tables = host::Runtime::Current().tables();
  host::Table& ph = tables.Select("ph");
  ph.SetOrder("ppz");
  frame.Activate(sheet.worksheet);
  frame.RestartProgress(frame.payroll_total, sheet.caption);
  frame.running = 0;
  frame.row = kFirstDataRow;
  host::Table& pp = tables.Get("pp");
  const int pp_lpp = pp.RequireField("lpp");
  const int surname = pp.RequireField("p7");
  const int first_name = pp.RequireField("p8");
  const int lpp_pos = ph.RequireField("lpp_p");
  const int wmc_pos = ph.RequireField("wmc");

  for (int position = 1; position <= frame.list_size(); ++position) {
    if (frame.Interrupted()) return StepEnd::kAborted;
    const std::string& lpp = frame.employees[position - 1].lpp;
    if (host::IsBlank(lpp)) continue;
    host::SeekWhole(pp, pp_lpp, lpp);
    tables.Select("ph");
    for (host::KeyWalk walk(ph, lpp_pos, lpp); walk.Valid(); walk.Next()) {
      if (frame.Interrupted()) return StepEnd::kAborted;
      const std::string wmc = ph.Text(wmc_pos);
      if (wmc < kPeriodLower || wmc > kPeriodUpper) continue;
      ++frame.running;
      frame.StepProgress(sheet.step + Percent(frame.running, frame.payroll_total, 7, 2));
      frame.WriteSharedColumns(frame.running, PersonCode('E', position), pp.Text(surname),
                               pp.Text(first_name));
      write_row(ph);
      frame.RowEnd(false);
    }
  }
  return StepEnd::kDone;
}

}  // namespace zyl::cdn
