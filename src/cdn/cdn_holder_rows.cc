// Worksheet 1, after the employees: one row per contract holder with a civil
// contract who is not linked to an employee of the register.
#include <string>

#include "cdn/cdn_frame.h"
#include "cdn/cdn_person_columns.h"
#include "cdn/cdn_steps.h"
#include "host/base/near_zero.h"
#include "host/lib/kvo_us.h"
#include "host/lib/texts.h"
#include "host/runtime/qsys.h"
#include "host/runtime/runtime.h"
#include "host/table/key_walk.h"
#include "host/table/workspace.h"

namespace zyl::cdn {
namespace {

using enum CellFormat;
using enum Rule;

// In write order: the register's columns, the contract's insurance code,
// then the tax office (108 and 110 both its code).
constexpr PersonColumn kHolderColumns[] = {
    Shared(1, kWhole, kRowNumber),
    Shared(2, kText, kPersonCode),
    Reg(3, kText, kName, "p13"),
    Reg(4, kText, kName, "p15"),
    Reg(5, kText, kName, "p16"),
    Reg(6, kDate, kDateField, "p19"),
    Reg(7, kText, kName, "p20"),
    Reg(8, kText, kName, "p17"),
    Reg(9, kText, kName, "p18"),
    Reg(10, kText, kFamilyName, "p14"),
    Reg(12, kText, kAsStored, "p9"),
    Reg(13, kText, kTrimmed, "p10"),
    Reg(14, kText, kTrimmed, "nip"),
    Reg(15, kText, kTrimmed, "p12"),
    Text(20, "'Firma"),
    Text(21, "'1"),
    Text(25, "'Polska"),
    Reg(26, kText, kTrimmed, "p21"),
    Reg(27, kText, kTrimmed, "p30"),
    Reg(28, kText, kTrimmed, "p28"),
    Reg(29, kText, kTrimmed, "p25"),
    Reg(30, kText, kTrimmed, "p22"),
    Reg(31, kText, kTrimmed, "p23"),
    Reg(32, kText, kTrimmed, "p24"),
    Reg(33, kText, kTrimmed, "p26"),
    Reg(34, kText, kTrimmed, "p27"),
    Number(35, kWhole, 0),
    Reg(36, kWhole, kNumberValue, "p29"),
    Reg(37, kText, kTrimmed, "p31"),
    Contract(71, kWhole, kInsuranceTitle, "p35"),
    Contract(72, kWhole, kPensionDigit, "p35"),
    Contract(73, kWhole, kDisabilityDigit, "p35"),
    Office(108, kOfficeCode),
    Reg(109, kText, kAsStored, "p33"),
    Office(110, kOfficeCode),
    Office(111, kOfficeTown),
    Office(112, kOfficeStreet),
    Office(113, kOfficeHouse),
    Office(114, kOfficePostal),
};

}  // namespace

// Walks up record by record and sorts each holder by two seeks: without a contract in um he is
// passed over, with a link found in pp he is only recorded through LinkHolder, and otherwise he
// gets a row. It goes on from the frame's current row, since only the progress display is
// restarted here and not the sheet.
StepEnd HolderRows(CdnFrame& frame) {
  host::Workspace& tables = host::Runtime::Current().tables();
  host::Table& up = tables.Get("up");
  host::Table& um = tables.Get("um");
  host::Table& pp = tables.Get("pp");
  frame.RestartProgress(static_cast<int>(up.RecCount()), "Zleceniobiorcy (1)...");
  const PersonRowWriter writer(kHolderColumns, up, um);
  const int lpp_pos = up.RequireField("lpp");
  const int link_pos = up.RequireField("lpp_p");
  const int um_pos = um.RequireField("lpp_up");
  const int pp_pos = pp.RequireField("lpp");
  int counter = 0;

  // The body seeks in other tables, so up is selected again before each Skip as well as before
  // GoTop.
  for (tables.Select("up"), up.GoTop(); !up.Eof(); tables.Select("up"), up.Skip()) {
    frame.StepProgress("");
    // The abort has already been made inside Interrupted, so the closing save below must not be
    // reached.
    if (frame.Interrupted()) return StepEnd::kAborted;
    const std::string lpp = up.Text(lpp_pos);
    // Besides testing for a contract, the seek leaves um on the record that columns 71 to 73 are
    // read from.
    if (!host::SeekWhole(um, um_pos, lpp)) continue;
    const std::string link = up.Text(link_pos);
    if (host::SeekWhole(pp, pp_pos, link)) {
      // A person of the employee register: exported as an employee, if at all.
      frame.LinkHolder(link, lpp);
      continue;
    }
    ++counter;
    // Holders are numbered on from the employee list, while their codes count from 1: with 40
    // listed employees the third holder written gets number 43 and code U_003.
    const int number = frame.list_size() + counter;
    writer.Write(frame, number, PersonCode('U', counter), [&](Source source) {
      // The contract needs no step here, because the seek in um has already been made for this
      // holder.
      if (source != Source::kOffice) return;
      host::KVO_US& offices = frame.offices();
      // cls runs for every holder written, read only when p32 is set and found; columns 108 and
      // 110 to 114 then take whatever the reader holds.
      offices.cls();
      const double office = up.Number("p32");
      if (host::IsSet(office) && offices.seek(office)) offices.read();
    });
    // Payments seeks up by this lpp and reuses both numbers, so the person has the same number and
    // code on worksheets 1 and 4.
    frame.AddHolderRow({lpp, number, counter});
    frame.RowEnd(true);
  }

  // The orders are set only after the loop, so the walk over up keeps one order throughout.
  tables.Select("pp").SetOrder("lpp");
  tables.Select("up").SetOrder("lpp");
  frame.ClosingSave(kSavePause, kSavePause);
  return StepEnd::kDone;
}

}  // namespace zyl::cdn
