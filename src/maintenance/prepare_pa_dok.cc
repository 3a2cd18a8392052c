/*
 * Registers the orders of p_pa.dbf, then goes through p_p.dbf and gathers the history rows of each
 * record's employee. Both functions work on tables held by the current Runtime, whose selected
 * table they share: PA2DOC selects "pa" and returns without putting the earlier selection back.
 */
#include "maintenance/prepare_pa_dok.h"

#include <string>

#include "host/lib/catalog.h"
#include "host/lib/texts.h"
#include "host/runtime/dialogs.h"
#include "host/runtime/qsys.h"
#include "host/runtime/runtime.h"
#include "host/table/key_walk.h"
#include "host/table/table.h"

namespace zyl::maintenance {
namespace {

const host::Date& OpenEnd() {
  static const host::Date date = host::Date::FromYmd(2999, 1, 1);
  return date;
}

}  // namespace

host::Array PA2DOC(std::string_view employee) {
  host::Table& pa = host::Runtime::Current().tables().Select("pa");
  // Fields by position: a name lookup per record would cost more than the
  // record's reading.
  const int p42 = pa.RequireField("p42"), p5 = pa.RequireField("p5"), p6 = pa.RequireField("p6");
  const int p18 = pa.RequireField("p18"), p19 = pa.RequireField("p19");
  host::Array rows;
  // The walk moves pa itself, so the field reads below take the record it stands on.
  for (host::KeyWalk walk(pa, "lpp_p", employee); walk.Valid(); walk.Next()) {
    const host::Date end = pa.DateOf(p6);
    rows.push_back(host::Value::NewArray({
        pa.DateOf(p42),
        host::NRD_NRM(host::SL(pa.Number(p18)), host::SL(pa.Number(p19))),
        pa.DateOf(p5),
        end.empty() ? OpenEnd() : end,
        host::Value(),
    }));
  }
  return rows;
}

void PREPARE_PA_DOK(const std::function<void(std::string_view, const host::Array&)>& rows_dropped) {
  const std::string folder = host::FirmFolder();
  // Must come before p_pa is opened below, which asks for "ppp" by name.
  host::INDEXON(folder + "p_pa", {{"lpp", "lpp"}, {"ppp", "lpp_p+sort"}});
  host::Table& pp = host::OTWORZ(folder, "p_p.dbf", "pp");
  host::OTWORZ(folder, "p_pa.dbf", "pa", "ppp");
  const int lpp = pp.RequireField("lpp");
  host::Runtime::Current().tables().Select("pp");
  for (pp.GoTop(); !pp.Eof(); pp.Skip()) {
    host::SAFE_POINT();
    const std::string employee = pp.Text(lpp);
    const host::Array rows = PA2DOC(employee);
    // rows lives for this pass only; a callback that keeps it must copy it.
    if (rows_dropped) rows_dropped(employee, rows);
    // PA2DOC left "pa" selected; the next pass starts with "pp" again, as the first did.
    host::Runtime::Current().tables().Select("pp");
  }
  host::ZAMKNIJ("pp");
  host::ZAMKNIJ("pa");
}

}  // namespace zyl::maintenance
