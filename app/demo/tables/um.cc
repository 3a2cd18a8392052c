// Civil contracts.
#include "app/demo/rng.h"
#include "app/demo/tables/civil_cases.h"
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

// The income codes of the contracts, in turn: every row of both code lists
// (PIT-11 when p10 is "N", else PIT-8A), 13 with the cost percentages 20, 40
// and 50, the code 09 that no list names, and empty codes.
struct IncomeCase {
  const char* p10;
  const char* code;
  int p14;
};
constexpr IncomeCase kIncomeCases[] = {
    {"N", "14", 20}, {"N", "11", 20}, {"N", "9", 20},  {"N", "10", 20},
    {"N", "12", 20}, {"N", "13", 20}, {"N", "13", 40}, {"N", "13", 50},
    {"N", "15", 50}, {"N", "09", 20}, {"N", "", 20},   {"T", "1", 0},
    {"T", "2", 0},   {"", "6", 0},    {"T", "8", 0},   {"T", "", 0},
};
constexpr const char* kTitles[] = {
    "", "Sprzątanie biura", "", "Usługi transportowe", "Opracowanie \"Regulaminu pracy\"", ""};
// Insurance flags p20, p21, p23, p24: every case of the title of a contract
// without one.
constexpr const char* kFlags[][4] = {
    {"T", "T", "T", "T"}, {"", "T", "", "T"}, {"", "", "", "T"},
    {"", "", "", ""},     {"T", "", "T", ""},
};
constexpr const char* kDescriptions[][3] = {
    {"Prace porządkowe", "w budynku", "przy ul. Łąkowej"},
    {"Przewóz towarów", "", "na trasie Łódź - Gdańsk"},
    {"", "", ""},
};

}  // namespace

void WriteUm(const DemoFirm& firm, DemoTable& um) {
  const int without = HolderWithoutContract(firm);
  DemoRng rng(firm.seed * 1000003 + 'u' * 256 + 'm');
  size_t j = 0;
  for (size_t i = 0; i < firm.holders.size(); ++i) {
    const DemoHolder& h = firm.holders[i];
    if (h.number == without) continue;
    for (size_t k = 0; k < h.contracts.size(); ++k) {
      const DemoContract& c = h.contracts[k];
      um.AppendBlank();
      um.Put("lpp_up", DemoKey(um, "lpp_up", h.number));
      PutContractKey(h, k, um);
      um.Put("p6", DateOrBlank(c.end));
      um.Put("p35", kTitleCodes[i % std::size(kTitleCodes)]);
      const IncomeCase& income = kIncomeCases[j % std::size(kIncomeCases)];
      const auto& flags = kFlags[j % std::size(kFlags)];
      const auto& lines = kDescriptions[j % std::size(kDescriptions)];
      // One closed contract ends before it starts, as a typing slip would.
      const bool slip = j == 7 && !c.end.empty();
      um.Put("p5", DateOrBlank(slip ? c.end + 10 : c.start));
      um.Put("p41", j % 4 == 0 ? host::Value() : DateOrBlank(c.start - rng.Between(1, 14)));
      um.Put("p4", kTitles[j % std::size(kTitles)]);
      um.Put("p7", lines[0]);
      um.Put("p8", lines[1]);
      um.Put("p9", lines[2]);
      um.Put("p10", income.p10);
      um.Put(*income.p10 == 'N' ? "p18" : "p19", income.code);
      um.Put("p14", income.p14);
      um.Put("p20", flags[0]);
      um.Put("p21", flags[1]);
      um.Put("p23", flags[2]);
      um.Put("p24", flags[3]);
      um.Put("p34", 500.0 + 50 * rng.Between(0, 60));
      ++j;
    }
  }
}

}  // namespace zyl::app
