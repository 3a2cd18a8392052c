// Worksheet 7: the sickness-pay base of every payroll record, by the base
// rule, and the amount whose column depends on the month.
#include <optional>
#include <string>

#include "cdn/cdn_amounts.h"
#include "cdn/cdn_frame.h"
#include "cdn/cdn_payroll_rows.h"
#include "cdn/cdn_steps.h"

namespace zyl::cdn {
namespace {

// The fields whose sum SicknessBases passes to SicknessBaseOf; Fields sizes and fills its array
// from this list, so a name added here joins the sum without any other change.
constexpr const char* kParts[] = {"p73", "p104", "p107", "p110", "p113"};
// Months before this one carry p60 in column 13, the others p61 in 14.
constexpr const char* kMonthSplit = "200502";

// Field positions in ph, looked up by name once so that the callback can read each record by
// number.
struct Fields {
  int zmc, p70, p116, p58, p59, p60, p61;
  int parts[std::size(kParts)];
  explicit Fields(const host::Table& ph)
      : zmc(ph.RequireField("zmc")),
        p70(ph.RequireField("p70")),
        p116(ph.RequireField("p116")),
        p58(ph.RequireField("p58")),
        p59(ph.RequireField("p59")),
        p60(ph.RequireField("p60")),
        p61(ph.RequireField("p61")) {
    for (size_t i = 0; i < std::size(kParts); ++i) parts[i] = ph.RequireField(kParts[i]);
  }
};

}  // namespace

StepEnd SicknessBases(CdnFrame& frame) {
  const PayrollRowsSheet sheet = {7, "podstawy chorobowego (7)...", "Podstawy chorobowego (7)"};
  // Stays empty until the first record arrives, because ph is only handed to the callback; a run
  // without records looks up no fields.
  std::optional<Fields> f;
  const StepEnd end = PayrollRecordRows(frame, sheet, [&](const host::Table& ph) {
    if (!f) f.emplace(ph);
    const std::string month = ph.Text(f->zmc);
    int64_t parts = 0;
    // Each part is turned into whole cents before it is added, so the base rule compares exact
    // integers.
    for (int pos : f->parts) parts += Cents(ph.Number(pos));
    double base = 0;
    switch (SicknessBaseOf(Cents(ph.Number(f->p70)), Cents(ph.Number(f->p116)), parts)) {
      case SicknessBase::kP58:
        base = ph.Number(f->p58);
        break;
      case SicknessBase::kP59:
        base = ph.Number(f->p59);
        break;
      // Leaves base at 0, and the row is still written with that amount in column 8.
      case SicknessBase::kZero:
        break;
    }
    frame.Write(5, CellFormat::kWhole, MonthOf(month));
    frame.Write(6, CellFormat::kWhole, YearOf(month));
    frame.Write(7, CellFormat::kWhole, 110);
    frame.Write(8, CellFormat::kMoney, base);
    for (int column = 9; column <= 12; ++column) frame.Write(column, CellFormat::kMoney, 0);
    // Compares text, which gives calendar order for months written as yyyymm: "200501" goes to
    // column 13, "200502" itself to column 14. A blank month sorts first and goes to 13. The other
    // column is not written.
    if (month < kMonthSplit) {
      frame.Write(13, CellFormat::kMoney, ph.Number(f->p60));
    } else {
      frame.Write(14, CellFormat::kMoney, ph.Number(f->p61));
    }
  });
  // An aborted run returns before the closing save.
  if (end == StepEnd::kAborted) return end;
  frame.ClosingSave(kSavePause, 3 * kSavePause);
  return StepEnd::kDone;
}

}  // namespace zyl::cdn
