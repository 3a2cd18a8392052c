// Previous employment: every third employee has a record of periods; the
// first such records show three complete periods, a period without an end
// before a complete one, and an empty employer name. The others have none.
#include "app/demo/tables/writers.h"

namespace zyl::app {
namespace {

struct Period {
  int from_year, to_year;  // 0: no date
  const char* employer;
};
constexpr Period kHistories[][4] = {
    {{1998, 2001, "Zakład Energetyczny Łódź S.A."},
     {2001, 2005, "Biuro Rachunkowe \"Księga\""},
     {2005, 2010, "Przedsiębiorstwo Budowlane Żuraw"},
     {0, 0, ""}},
    {{2003, 0, "Hurtownia Świt"}, {2006, 2012, "Piekarnia Złoty Kłos"}, {0, 0, ""}, {0, 0, ""}},
    {{2009, 2015, ""}, {0, 0, ""}, {0, 0, ""}, {0, 0, ""}},
};

host::Value YearStart(int year) {
  return year ? host::Value(host::Date::FromYmd(year, 1, 1)) : host::Value();
}
host::Value YearEnd(int year) {
  return year ? host::Value(host::Date::FromYmd(year, 12, 31)) : host::Value();
}

}  // namespace

void WritePuk(const DemoFirm& firm, DemoTable& puk) {
  int record = 0;
  for (size_t i = 0; i < firm.employees.size(); i += 3) {
    const DemoEmployee& e = firm.employees[i];
    const auto& periods = kHistories[(i / 3) % std::size(kHistories)];
    puk.AppendBlank();
    puk.Put("lpp", DemoKey(puk, "lpp", ++record));
    puk.Put("lpp_p", DemoKey(puk, "lpp_p", e.number));
    puk.Put("data", DateOrBlank(e.hired));
    for (size_t n = 0; n < std::size(periods); ++n) {
      const std::string suffix = std::to_string(n + 1);
      puk.Put("od" + suffix, YearStart(periods[n].from_year));
      puk.Put("do" + suffix, YearEnd(periods[n].to_year));
      puk.Put("firma" + suffix, periods[n].employer);
    }
  }
}

}  // namespace zyl::app
