// Worksheet 6: the holiday-pay base of every payroll record.
#include "cdn/cdn_amounts.h"
#include "cdn/cdn_frame.h"
#include "cdn/cdn_payroll_rows.h"
#include "cdn/cdn_steps.h"

namespace zyl::cdn {

// PayrollRecordRows fills columns 1 to 4 and ends each row; the callback adds columns 5 to 8 from
// the record ph stands on.
StepEnd HolidayBases(CdnFrame& frame) {
  const PayrollRowsSheet sheet = {6, "podstawy urlopu (6)...", "Podstawy urlopu (6)"};
  int zmc = 0, p44 = 0;
  const StepEnd end = PayrollRecordRows(frame, sheet, [&](const host::Table& ph) {
    // Zero means not looked up yet: the first record resolves both positions, and later calls
    // reuse them.
    if (zmc == 0) zmc = ph.RequireField("zmc"), p44 = ph.RequireField("p44");
    const std::string month = ph.Text(zmc);
    frame.Write(5, CellFormat::kWhole, MonthOf(month));
    frame.Write(6, CellFormat::kWhole, YearOf(month));
    frame.Write(7, CellFormat::kWhole, 110);
    frame.Write(8, CellFormat::kMoney, ph.Number(p44));
  });
  if (end == StepEnd::kAborted) return end;
  frame.ClosingSave(2 * kSavePause, 2 * kSavePause);
  return StepEnd::kDone;
}

}  // namespace zyl::cdn
