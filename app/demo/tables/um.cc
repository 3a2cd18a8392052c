// Civil contracts.
#include "app/demo/tables/writers.h"

namespace zyl::app {

void WriteUm(const DemoFirm& firm, host::Table& um) {
  for (const DemoHolder& h : firm.holders) {
    for (const DemoContract& c : h.contracts) {
      um.AppendBlank();
      um.Put("lpp_up", DemoKey(um, "lpp_up", h.number));
      um.Put("p6", DateOrBlank(c.end));
    }
  }
}

}  // namespace zyl::app
