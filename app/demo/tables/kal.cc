// Work calendars 1 and 2 of the settlement year, for some months only:
// eight hours on working days, none on public holidays, and in March of
// calendar 1 a Saturday with five hours.
#include "app/demo/tables/writers.h"
#include "host/lib/work_calendar.h"

namespace zyl::app {
namespace {

constexpr struct {
  int calendar;
  int month;
} kCalendarMonths[] = {{1, 1}, {1, 2}, {1, 3}, {1, 6}, {2, 3}, {2, 12}};

}  // namespace

void WriteKal(const DemoFirm& firm, DemoTable& kal) {
  for (const auto& cm : kCalendarMonths) {
    char mm[4];
    std::snprintf(mm, sizeof mm, "%02d", cm.month);
    kal.AppendBlank();
    kal.Put("nr", DemoKey(kal, "nr", cm.calendar));
    kal.Put("rok", std::to_string(kDemoLastYear));
    kal.Put("mc", mm);
    kal.Put("nazwa", cm.calendar == 1 ? "Zmianowy" : "Biurowy");
    double sum = 0;
    for (host::Date day = host::Date::FromYmd(kDemoLastYear, cm.month, 1); day.month() == cm.month;
         day = day + 1) {
      const int dow = day.DayOfWeek();
      double hours = dow == 1 || dow == 7 || !host::OK_DAY(day) ? 0.0 : 8.0;
      if (cm.calendar == 1 && cm.month == 3 && day.day() == 5) hours = 5.0;  // a Saturday
      kal.Put("d" + std::to_string(day.day()), hours);
      sum += hours;
    }
    kal.Put("suma", sum);
  }
}

}  // namespace zyl::app
