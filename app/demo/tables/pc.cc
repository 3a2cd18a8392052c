// Time sheets of the settlement year, by employee number: overtime (kind
// "1") for one in three, kind "2" hours for another third, a negative day
// value once, sheets whose days are all zero, and one employee whose only
// hours are kind "3" of December.
#include <map>

#include "app/demo/tables/writers.h"

namespace zyl::app {
namespace {

struct DemoSheet {
  const char* kind;
  int month;
  std::map<int, double> hours;  // by day
};

std::vector<DemoSheet> SheetsOf(const DemoEmployee& e) {
  if (e.number == kMinDemoEmployees + 4) return {{"3", 12, {{10, 4.0}}}};  // a Saturday
  if (e.number == kMinDemoEmployees + 2) return {{"1", 10, {{3, 2.0}}}};   // the rehired
  switch (e.number % 3) {
    case 0:
      return {{"1", 2, {{1, 2.0}, {2, 1.30}}}, {"1", 5, {{10, 3.0}}}};
    case 1:
      if (e.number % 7 == 1) return {{"2", 4, {{4, 0.0}, {5, 0.0}}}};  // all zero
      return {{"2", 3, {{8, 1.0}, {9, e.number == 7 ? -2.0 : 1.0}}}};
  }
  return {};
}

}  // namespace

void WritePc(const DemoFirm& firm, DemoTable& pc) {
  for (const DemoEmployee& e : firm.employees) {
    for (const DemoSheet& sheet : SheetsOf(e)) {
      char mm[4];
      std::snprintf(mm, sizeof mm, "%02d", sheet.month);
      pc.AppendBlank();
      pc.Put("lpp_p", DemoKey(pc, "lpp_p", e.number));
      pc.Put("rodz", sheet.kind);
      pc.Put("mc", mm);
      double sum = 0;
      for (const auto& [day, h] : sheet.hours) {
        pc.Put("p" + std::to_string(day), h);
        sum += h;
      }
      pc.Put("suma", sum);
    }
  }
}

}  // namespace zyl::app
