// Holder absences: one record per month code of a holder's list.
#include "app/demo/tables/writers.h"

namespace zyl::app {

void WriteUz(const DemoFirm& firm, host::Table& uz) {
  for (const DemoHolder& h : firm.holders) {
    for (const std::string& month : h.absences) {
      uz.AppendBlank();
      uz.Put("lpp_up", DemoKey(uz, "lpp_up", h.number));
      uz.Put("wrmc", month);
    }
  }
}

}  // namespace zyl::app
