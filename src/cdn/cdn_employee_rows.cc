// Worksheet 1: one row per listed employee, with his personal, address,
// insurance and health-fund data, his tax office and his current contract.
#include <string>

#include "cdn/cdn_frame.h"
#include "cdn/cdn_person_columns.h"
#include "cdn/cdn_steps.h"
#include "host/base/near_zero.h"
#include "host/lib/catalog.h"
#include "host/lib/kvo_us.h"
#include "host/runtime/pause.h"
#include "host/runtime/qsys.h"
#include "host/runtime/runtime.h"
#include "host/table/key_walk.h"
#include "host/table/workspace.h"

namespace zyl::cdn {
namespace {

using enum CellFormat;
using enum Rule;
using When::kIfSet;
using When::kValueIfSet;

// In write order: the register's columns, the tax office, the contract.
constexpr PersonColumn kEmployeeColumns[] = {
    Shared(1, kWhole, kRowNumber),
    Shared(2, kText, kPersonCode),
    Reg(3, kText, kName, "p7"),
    Reg(4, kText, kName, "p8"),
    Reg(5, kText, kName, "p9"),
    Reg(6, kDate, kDateField, "p12"),
    Reg(7, kText, kName, "p13"),
    Reg(8, kText, kName, "p10"),
    Reg(9, kText, kName, "p11"),
    Reg(10, kText, kFamilyName, "p38"),
    Blank(11, 11),
    Reg(12, kText, kAsStored, "p37"),
    Reg(13, kText, kTrimmed, "p6"),
    Reg(14, kText, kTrimmed, "nip"),
    Reg(15, kText, kTrimmed, "p36"),
    Blank(16, 16),
    Blank(19, 19),
    Text(20, "'Firma"),
    Text(21, "'1"),
    Blank(22, 22),
    Text(25, "'Polska"),
    Reg(26, kText, kTrimmed, "p14"),
    Reg(27, kText, kTrimmed, "p63"),
    Reg(28, kText, kTrimmed, "p62"),
    Reg(29, kText, kTrimmed, "p18"),
    Reg(30, kText, kTrimmed, "p15"),
    Reg(31, kText, kTrimmed, "p16"),
    Reg(32, kText, kTrimmed, "p17"),
    Reg(33, kText, kTrimmed, "p19"),
    Reg(34, kText, kTrimmed, "p20"),
    Number(35, kWhole, 0),
    Reg(36, kWhole, kNumberValue, "p98"),
    Reg(37, kText, kTrimmed, "p21"),
    Blank(38, 57),
    Reg(71, kWhole, kInsuranceTitle, "p39"),
    Reg(72, kWhole, kPensionDigit, "p39"),
    Reg(73, kWhole, kDisabilityDigit, "p39"),
    Reg(74, kDate, kFirstDay, "p116", kIfSet),
    Reg(75, kDate, kLastDay, "p117", kIfSet),
    Number(76, kWhole, 0),
    Reg(77, kDate, kLastDay, "p40"),
    Reg(78, kWhole, kFlag, "p41"),
    Reg(79, kWhole, kFlag, "p42"),
    Reg(80, kWhole, kFlag, "p43"),
    Reg(81, kWhole, kFlag, "p44"),
    Reg(82, kDate, kLastDay, "p46", kIfSet),
    Number(83, kWhole, 0),
    Number(85, kWhole, 0),
    Number(87, kWhole, 0),
    Number(89, kWhole, 0),
    Blank(91, 91),
    Number(94, kWhole, 0),
    Reg(97, kText, kTrimmed, "p51", kIfSet),
    Reg(98, kText, kAsStored, "p52"),
    Reg(99, kDate, kDateField, "p54"),
    Number(100, kWhole, 0),
    Number(103, kWhole, 0),
    Reg(104, kDate, kDateField, "p66", kIfSet),
    Number(107, kWhole, 0),
    Blank(108, 108),
    Reg(109, kText, kAsStored, "p23"),
    Office(110, kOfficeCode),
    Office(111, kOfficeTown),
    Office(112, kOfficeStreet),
    Office(113, kOfficeHouse),
    Office(114, kOfficePostal),
    Blank(115, 117),
    Contract(58, kDate, kDateField, "p5"),
    Contract(59, kDate, kDateField, "p6", kValueIfSet),
    Number(60, kWhole, 0),
    Contract(61, kText, kContractKind, "p48"),
    Contract(62, kText, kTrimmed, "p17"),
    Contract(63, kWhole, kField, "p18"),
    Contract(64, kWhole, kField, "p19"),
    Contract(65, kWhole, kRateKind, "p26"),
    Number(66, kWhole, 0),
    {67, 67, kMoney, kRate, Source::kContract, "p26", "p14", "p15"},
    Contract(68, kMoney, kField, "p30"),
    Contract(69, kWhole, kMinutes, "p52"),
    Contract(105, kMoney, kCostMultiple, "p8"),
    Contract(106, kMoney, kReliefMultiple, "p7"),
};

}  // namespace

// Writes the rows by the table kEmployeeColumns: the writer is given the columns and the two
// tables, and the callback brings the tax office reader or the contract table to the current
// employee, according to the source it is called with. The step also opens the tables for
// HolderRows, which runs next.
StepEnd EmployeeRows(CdnFrame& frame) {
  host::Workspace& tables = host::Runtime::Current().tables();
  const int total = frame.list_size();
  frame.BeginSheet(1, total, "Pracownicy (1) ...");
  host::Table& pp = tables.Select("pp");
  // ListEmployees went through pp in name order; that order now lives in the frame's list, so pp
  // can change to the order of lpp without moving any employee's position.
  pp.SetOrder("lpp");
  host::Table& ph = tables.Get("ph");
  host::Table& pa = tables.Get("pa");
  // Has to be the same year ListEmployees used, since the seek below repeats its lpp + year key.
  const std::string year = host::SettlementYear();
  const PersonRowWriter writer(kEmployeeColumns, pp, pa);
  const int lpp_pos = pp.RequireField("lpp");
  const int pa_lpp_pos = pa.RequireField("lpp_p");

  for (int position = 1; position <= total; ++position) {
    // Counts positions, not rows, so an employee passed over below still moves the display on.
    frame.StepProgress("Kadry (1)" + PositionPercent(position, total));
    if (frame.Interrupted()) return StepEnd::kAborted;
    const std::string& lpp = frame.employee_lpp(position);
    // The callback reads p22 from the current record of pp, so this seek comes before the writer.
    host::SeekWhole(pp, lpp_pos, lpp);
    // Listed at set-up for this very seek; a miss means the history changed since.
    if (!ph.Seek(lpp + year)) continue;
    // The code comes from the list position, not from the row, and worksheets 5 and 12 build it
    // the same way, so the sheets agree on who is who. If position 4 is passed over, 'E_005 stands
    // directly under 'E_003: the codes have a gap, the rows have none.
    writer.Write(frame, position, PersonCode('E', position), [&](Source source) {
      if (source == Source::kOffice) {
        host::KVO_US& offices = frame.offices();
        // Called before the test, so it also runs for an employee whose p22 is unset or not found.
        offices.cls();
        const double office = pp.Number("p22");
        // An unset code is never sought, and read follows only a successful seek.
        if (host::IsSet(office) && offices.seek(office)) offices.read();
      } else if (source == Source::kContract) {
        tables.Select("pa");
        // The employee's newest state; none leaves pa on its blank record.
        host::SeekWhole(pa, pa_lpp_pos, lpp);
      }
    });
    // Sends the buffered row and moves to the next one; an employee passed over never gets here,
    // so he leaves no empty row.
    frame.RowEnd(true);
  }

  // The hand-over to the contract-holder rows.
  tables.Select("pp").SetOrder("lpp");
  // Both tables stay open after this step; CdnRun::Run closes them by alias once the last step is
  // done.
  host::OTWORZ(host::FirmFolder(), "p_up.dbf", "up", "naz");
  host::OTWORZ(host::FirmFolder(), "p_um.dbf", "um", "prc");
  host::PAUSE(kSavePause);
  frame.Save();
  // Leaves up as the selected table for the step that follows.
  tables.Select("up");
  return StepEnd::kDone;
}

}  // namespace zyl::cdn
