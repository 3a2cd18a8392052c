#include "duno/payroll_rows.h"

#include <string>

#include "duno/payroll_row.h"
#include "host/lib/catalog.h"
#include "host/lib/dates.h"
#include "host/lib/kvo_xls.h"
#include "host/lib/texts.h"
#include "host/office/office.h"
#include "host/runtime/dialogs.h"
#include "host/runtime/pause.h"
#include "host/runtime/qsys.h"
#include "host/runtime/runtime.h"
#include "host/table/key_walk.h"
#include "selection/kvo_prc.h"

namespace zyl::duno {
namespace {

constexpr int kFirstRow = 15;
constexpr int kSaveEvery = 20;  // rows; each periodic save is followed by a pause
constexpr int kSavePause = 20;  // hundredths of a second
constexpr int kStepsPerEmployee = 12;

}  // namespace

DunoEnd WritePayrollRows(const Matching& matching, const std::string& path) {
  host::KVO_XLS xls;
  xls.czas_r = 1;
  xls.czas_w = 1;
  if (!xls.open(path)) {
    xls.close();
    return DunoEnd::kError;
  }
  const std::string firm = host::FirmFolder();
  host::Table& pa = host::OTWORZ(firm, "p_pa.dbf", "pa", "ppp");
  host::Table& pp = host::OTWORZ(firm, "p_p.dbf", "pp", "lpp");
  // Every move of pp puts pa on the employee's first contract state.
  pp.SetRelation(&pa, "lpp");
  host::Table& ph = host::OTWORZ(firm, "p_h.dbf", "ph", "ppz");
  const int pp_lpp = pp.RequireField("lpp");
  const int ph_lpp = ph.RequireField("lpp_p");
  const int ph_zmc = ph.RequireField("zmc");
  const int pa_p5 = pa.RequireField("p5");
  const PayrollFields fields(ph);

  int row = kFirstRow;
  host::LICZNIK(kStepsPerEmployee * matching.matched_employee_records, "Zapis danych płacowych");
  bool interrupted = false;
  for (const host::Value& record : matching.persons) {
    const selection::Person person(record.object());
    const std::string lpp_p = person.lpp_p();
    if (!person.ok() || lpp_p.empty()) continue;  // not found, or a contract holder only
    const PersonCells cells = PersonCellsOf(person);
    for (host::KeyWalk walk(ph, ph_lpp, lpp_p); walk.Valid(); walk.Next()) {
      const std::string zmc = ph.Text(ph_zmc);
      if (zmc < kStartMonth) continue;
      host::LICZNIK("(" + host::SL(row, 0) + ")    Zapis danych..");
      if (host::NIC()) {
        interrupted = true;
        break;
      }
      host::Date start = host::FIRST_DAY(zmc);
      if (host::SeekWhole(pp, pp_lpp, lpp_p) && host::D_TORMC(pa.DateOf(pa_p5)) == zmc) {
        start = pa.DateOf(pa_p5);
      }
      WritePayrollRow(xls, row, cells, start, fields);
      ++row;
      if (row % kSaveEvery == 0) {
        xls.save();
        host::PAUSE(kSavePause);
      }
    }
    if (interrupted) break;
  }
  host::LICZNIK("S");
  host::ZAMKNIJ("pp");
  host::ZAMKNIJ("pa");
  host::ZAMKNIJ("ph");
  xls.save();
  xls.close();
  host::ALARM("2", "I", "Eksport danych zakończony powodzeniem!", 200);
  return interrupted ? DunoEnd::kInterrupted : DunoEnd::kCompleted;
}

}  // namespace zyl::duno
