// Civil contracts.
#include "app/demo/tables/writers.h"

namespace zyl::app {
namespace {

// Insurance title codes of the holders' first contracts: the fifth
// character is the pension right, the sixth the disability degree.
constexpr const char* kTitleCodes[] = {"041100", "041113", "041120", "041101", "04111 ",
                                       "041109", "041122", "041130", "041000"};

// The last holder who is nobody's employee and is paid after the cut-off
// has no contract (his payouts keep him selected).
int HolderWithoutContract(const DemoFirm& firm) {
  for (auto h = firm.holders.rbegin(); h != firm.holders.rend(); ++h) {
    if (h->employee != 0) continue;
    for (const std::string& month : h->payouts) {
      if (month > kDemoCutoffMonth) return h->number;
    }
  }
  return 0;
}

}  // namespace

void WriteUm(const DemoFirm& firm, host::Table& um) {
  const int without = HolderWithoutContract(firm);
  for (size_t i = 0; i < firm.holders.size(); ++i) {
    const DemoHolder& h = firm.holders[i];
    if (h.number == without) continue;
    for (const DemoContract& c : h.contracts) {
      um.AppendBlank();
      um.Put("lpp_up", DemoKey(um, "lpp_up", h.number));
      um.Put("p6", DateOrBlank(c.end));
      um.Put("p35", kTitleCodes[i % std::size(kTitleCodes)]);
    }
  }
}

}  // namespace zyl::app
