// Civil contracts.
#include "app/demo/tables/cdn_fields.h"
#include "app/demo/tables/writers.h"

namespace zyl::app {
namespace {

constexpr int kHolderWithoutContracts = 9;  // from 0, in register order

}  // namespace

void WriteUm(const DemoFirm& firm, host::Table& um) {
  int index = 0;
  int holder = 0;
  for (const DemoHolder& h : firm.holders) {
    // One holder whose contracts the register lost: a holder without any.
    if (holder++ == kHolderWithoutContracts) continue;
    for (const DemoContract& c : h.contracts) {
      um.AppendBlank();
      um.Put("lpp_up", DemoKey(um, "lpp_up", h.number));
      um.Put("p6", DateOrBlank(c.end));
      um.Put("p35", CdnContractInsurance(index++));
    }
  }
}

}  // namespace zyl::app
