// National parameter tables of the firm root: the yearly tax parameters for
// every year of the history but the second (its months fall back to the
// first record), and the minimum pay of each year.
#include <string>

#include "app/demo/tables/writers.h"

namespace zyl::app {

void WritePul(const DemoFirm& firm, DemoTable& pul) {
  const int first = std::stoi(firm.first_month.substr(0, 4));
  const int last = std::stoi(firm.last_month.substr(0, 4));
  for (int year = first; year <= last; ++year) {
    if (year == first + 1 && last > first + 1) continue;
    const bool new_rules = year >= 2022;
    pul.AppendBlank();
    pul.Put("rok", std::to_string(year));
    pul.Put("u1", new_rules ? 300.0 : 43.76);
    pul.Put("k0", new_rules ? 250.0 : 111.25);
    pul.Put("k1", new_rules ? 300.0 : 139.06);
    pul.Put("ulga", new_rules ? 425.0 : 43.76);
    pul.Put("pod", new_rules ? 12.0 : 17.0);
  }
}

void WriteMis(const DemoFirm& firm, DemoTable& mis) {
  const int first = std::stoi(firm.first_month.substr(0, 4));
  const int last = std::stoi(firm.last_month.substr(0, 4));
  for (int year = first; year <= last; ++year) {
    mis.AppendBlank();
    mis.Put("od", host::Date::FromYmd(year, 1, 1));
    mis.Put("kwota", 1000.0 + 100.0 * (year - 2004));
  }
}

}  // namespace zyl::app
