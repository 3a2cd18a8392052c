// Holder month records: one record per month code of a holder's list.
#include "app/demo/tables/writers.h"

namespace zyl::app {

void WriteUg(const DemoFirm& firm, DemoTable& ug) {
  for (const DemoHolder& h : firm.holders) {
    for (const std::string& month : h.month_records) {
      ug.AppendBlank();
      ug.Put("lpp_up", DemoKey(ug, "lpp_up", h.number));
      ug.Put("wrmc", month);
    }
  }
}

}  // namespace zyl::app
