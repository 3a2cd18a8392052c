// Worksheet 5: one row per absence record of a listed employee.
#include <string>

#include "cdn/cdn_absence_kinds.h"
#include "cdn/cdn_frame.h"
#include "cdn/cdn_period_walk.h"
#include "cdn/cdn_steps.h"
#include "host/lib/catalog.h"
#include "host/lib/texts.h"
#include "host/runtime/qsys.h"
#include "host/runtime/runtime.h"
#include "host/table/key_walk.h"
#include "host/table/workspace.h"

namespace zyl::cdn {

// Walks the register twice per employee: once to count records for the progress display, once to
// write those inside the period. When Interrupted returns true the tables and the office are
// already closed, so the step must return without touching them.
StepEnd Absences(CdnFrame& frame) {
  host::Workspace& tables = host::Runtime::Current().tables();
  // A missing or damaged register is an error naming it.
  host::Table& pn = host::OTWORZ(host::FirmFolder(), "p_n.dbf", "pn", "lmc");
  const int kind_pos = pn.RequireField("tzyl");
  // Records of no kind are passed over by every positioning until the end.
  pn.SetFilter([kind_pos](const host::Table& t) { return t.Text(kind_pos) != "---"; });
  pn.GoTop();
  const int lpp_pos = pn.RequireField("lpp_p");
  const int rmc_pos = pn.RequireField("rmc");
  const int tzus_pos = pn.RequireField("tzus");
  const int procent_pos = pn.RequireField("procent");
  const int od_pos = pn.RequireField("od");
  const int do_pos = pn.RequireField("do");
  const int sr_pos = pn.RequireField("sr_l4");
  const int nr_pos = pn.RequireField("nr_l4");

  // Every month counts here, the period bounds do not.
  int total = 0;
  // Since records outside the period count too, the percentage may stop short of 100: with 40
  // records, 10 of them in the period, it ends at 25.
  for (int position = 1; position <= frame.list_size(); ++position) {
    const std::string& lpp = frame.employee_lpp(position);
    for (host::KeyWalk walk(pn, lpp_pos, lpp); walk.Valid(); walk.Next()) ++total;
  }
  // With no records at all the display still gets a total of 1.
  if (total == 0) total = 1;

  frame.BeginSheet(5, total, "Nieobecności (5)...");
  host::Table& pp = tables.Get("pp");
  const int pp_lpp = pp.RequireField("lpp");
  const int surname = pp.RequireField("p7");
  const int first_name = pp.RequireField("p8");

  for (int position = 1; position <= frame.list_size(); ++position) {
    if (frame.Interrupted()) return StepEnd::kAborted;
    const std::string& lpp = frame.employee_lpp(position);
    if (host::IsBlank(lpp)) continue;
    // Puts pp on the employee, whose surname and first name are read from it for each row below.
    host::SeekWhole(pp, pp_lpp, lpp);
    tables.Select("pn");
    for (PeriodWalk walk(pn, lpp_pos, rmc_pos, lpp); walk.Valid(); walk.Next()) {
      if (frame.Interrupted()) return StepEnd::kAborted;
      // Tested before NextRunning, so the numbers in column 1 have no gaps.
      if (!walk.InPeriod()) continue;
      const int running = frame.NextRunning();
      frame.StepProgress("Nieobecnosci (5)" + Percent(running, total, 9, 2));
      const std::string tzyl = pn.Text(kind_pos);
      const AbsenceTexts texts = MapAbsence(tzyl, pn.Text(tzus_pos), pn.Number(procent_pos));
      frame.WriteSharedColumns(running, PersonCode('E', position), pp.Text(surname),
                               pp.Text(first_name));
      frame.Write(7, CellFormat::kDate, pn.DateOf(od_pos));
      frame.Write(8, CellFormat::kDate, pn.DateOf(do_pos));
      // Without a certificate nothing is sent for column 9, not even a format.
      if (auto certificate = CertificateText(pn.Text(sr_pos), pn.Text(nr_pos))) {
        frame.Write(9, CellFormat::kText, *certificate);
      }
      // The column order here is free, as the frame holds the cells until RowEnd.
      frame.Write(5, CellFormat::kText, texts.kind);
      frame.Write(10, CellFormat::kWhole, 0);
      // Marks leave on demand, the one kind that gets a 1.
      frame.Write(11, CellFormat::kWhole, tzyl == "Unz" ? 1 : 0);
      frame.Write(6, CellFormat::kText, texts.detail);
      frame.RowEnd(true);
    }
  }
  frame.ClosingSave(2 * kSavePause, 2 * kSavePause);
  return StepEnd::kDone;
}

}  // namespace zyl::cdn
