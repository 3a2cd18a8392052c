// The register fields only the CDN workbook reads: flags, month codes, the
// text carried with the tax office and the account, a number kept as text.
// The cases come in turn, so a small firm reaches each rule.
#include "app/demo/tables/cdn_fields.h"

#include <string>

#include "app/demo/tables/writers.h"

namespace zyl::app {
namespace {

constexpr const char* kFlags[] = {"T", "t", " "};
constexpr const char* kFlagFields[] = {"p41", "p42", "p43", "p44"};
constexpr const char* kBanks[] = {"PKO BP", "Bank Pekao", "mBank", "Santander Bank Polska"};

}  // namespace

void PutCdnEmployeeFields(int index, DemoTable& pp) {
  for (int f = 0; f < 4; ++f) pp.Put(kFlagFields[f], kFlags[(index + f) % std::size(kFlags)]);
  pp.Put("p40", index % 6 == 2 ? "202106" : "");
  pp.Put("p46", index % 4 == 3 ? "202112" : "");
  pp.Put("p66", DateOrBlank(index % 3 == 1 ? host::Date::FromYmd(2023, 3, 15) : host::Date()));
  pp.Put("p98", index % 4 == 0 ? std::to_string(index % 30 + 1) : "");
  pp.Put("p23", index % 5 == 0 ? "ulga" : "");
  pp.Put("p25", kBanks[index % std::size(kBanks)]);
}

void PutCdnHolderFields(int index, DemoTable& up) {
  up.Put("p29", index % 3 == 0 ? std::to_string(index % 9 + 1) : "");
  up.Put("p33", index % 4 == 0 ? "zlec." : "");
  up.Put("p34", kBanks[(index + 1) % std::size(kBanks)]);
}

}  // namespace zyl::app
