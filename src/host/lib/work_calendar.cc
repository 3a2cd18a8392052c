#include "host/lib/work_calendar.h"

#include "host/lib/catalog.h"
#include "host/lib/dates.h"
#include "host/lib/files.h"
#include "host/lib/texts.h"
#include "host/runtime/qsys.h"
#include "host/runtime/runtime.h"

namespace zyl::host {
namespace {

constexpr const char* kCalendarAlias = "kal";
constexpr const char* kCalendarFile = "p_kal.dbf";
// A WorkCalendar's own, so OPEN_KAL may be used beside it.
constexpr const char* kHeldCalendarAlias = "kal_held";

// Easter Sunday of the Gregorian calendar (the anonymous algorithm).
Date Easter(int year) {
  const int a = year % 19, b = year / 100, c = year % 100, d = b / 4, e = b % 4;
  const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
  const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
  const int m = (a + 11 * h + 22 * l) / 451;
  const int month = (h + l - 7 * m + 114) / 31, day = (h + l - 7 * m + 114) % 31 + 1;
  return Date::FromYmd(year, month, day);
}

// Holidays on a fixed day, with the first year they count.
constexpr struct {
  int month, day, from_year;
} kFixedHolidays[] = {
    {1, 1, 0},  {1, 6, 2011}, {5, 1, 0},      {5, 3, 0},   {8, 15, 0},
    {11, 1, 0}, {11, 11, 0},  {12, 24, 2025}, {12, 25, 0}, {12, 26, 0},
};
// Movable holidays as days after Easter Sunday.
constexpr int kEasterHolidays[] = {0, 1, 49, 60};  // Easter, its Monday, Pentecost, Corpus Christi

int SettlementYearNumber() {
  const std::string year = SettlementYear();
  if (year.size() != 4 || ONLY_NUM(year) != year) return 0;
  return std::stoi(year);
}

Date FirstOfMonth(int year, int m) {
  return year > 0 && m >= 1 && m <= 12 ? Date::FromYmd(year, m, 1) : Date();
}

// The free-day list of month m of year; "" when that is no month.
std::string FreeDaysOf(int year, int m) {
  const Date first = FirstOfMonth(year, m);
  if (first.empty()) return "";
  std::string free_days = ",";
  for (Date day = first; day.month() == m; day = day + 1) {
    const int dow = day.DayOfWeek();
    if (dow == 1 || dow == 7 || !OK_DAY(day)) free_days += std::to_string(day.day()) + ",";
  }
  if (free_days == ",") free_days.clear();
  return free_days;
}

std::string TwoDigits(int m) {
  return {static_cast<char>('0' + m / 10), static_cast<char>('0' + m % 10)};
}

}  // namespace

bool OK_DAY(Date date) {
  if (date.empty()) return true;
  const Date::Ymd ymd = date.ymd();
  for (const auto& h : kFixedHolidays) {
    if (ymd.month == h.month && ymd.day == h.day && ymd.year >= h.from_year) return false;
  }
  const Date easter = Easter(ymd.year);
  for (int days : kEasterHolidays) {
    if (date == easter + days) return false;
  }
  return true;
}

int MAXDAY(int month) {
  const Date last = LAST_DAY(month);
  return last.empty() ? 0 : last.day();
}

std::string OPEN_KAL(std::string_view calendar, std::string_view month, std::string_view employee) {
  CLOSE_KAL();
  const int year = SettlementYearNumber();
  const std::string mm = Trim(month);
  const int m = mm.size() == 2 && ONLY_NUM(mm) == mm ? std::stoi(mm) : 0;
  if (FirstOfMonth(year, m).empty()) return "";
  const std::string free_days = FreeDaysOf(year, m);

  const std::string number = TrimRight(calendar);
  // A firm without individual calendars may have no calendar file.
  if (!number.empty() && FileExists(JoinPath(FirmFolder(), kCalendarFile))) {
    Table& kal = OTWORZ(FirmFolder(), kCalendarFile, kCalendarAlias, "nrm");
    const int width = kal.Field(kal.RequireField("nr")).width;
    // The whole key: a number, the year and the month of their widths.
    if (!kal.Seek(PadRight(number, width) + std::to_string(year) + mm)) kal.Goto(0);
  }
  return free_days;
}

void CLOSE_KAL() { ZAMKNIJ(kCalendarAlias); }

double CalendarDayHours(int day) {
  Table* kal = Runtime::Current().tables().Find(kCalendarAlias);
  if (kal == nullptr || kal->Eof() || day < 1 || day > 31) return 0;
  return kal->Number(5 + day);
}

WorkCalendar::WorkCalendar() : year_(SettlementYearNumber()) {}

WorkCalendar::~WorkCalendar() {
  if (file_ != 1) return;
  try {
    ZAMKNIJ(kHeldCalendarAlias);
  } catch (...) {  // closing reads nothing: nothing to report from here
  }
}

WorkCalendar::Month& WorkCalendar::MonthOf(int month) {
  Month& m = months_[month >= 1 && month <= 12 ? month : 0];
  if (!m.read) {
    m.read = true;
    m.free_days = FreeDaysOf(year_, month);
    for (int d = 1; d <= 31; ++d) {
      m.free[d] = m.free_days.find("," + std::to_string(d) + ",") != std::string::npos;
    }
  }
  return m;
}

const std::string& WorkCalendar::FreeDays(int month) { return MonthOf(month).free_days; }

bool WorkCalendar::IsFree(int month, int day) {
  return day >= 1 && day <= 31 && MonthOf(month).free[day];
}

const WorkCalendar::DayHours& WorkCalendar::HoursOf(std::string_view calendar, int month) {
  static const DayHours kNone = {};
  const std::string number = TrimRight(calendar);
  // OPEN_KAL opens nothing for a month that is no month or a blank number.
  if (number.empty() || FirstOfMonth(year_, month).empty()) return kNone;
  Calendar& c = calendars_[number];
  if (c.read[month]) return c.hours[month];
  if (file_ < 0) {
    // A firm without individual calendars may have no calendar file.
    file_ = FileExists(JoinPath(FirmFolder(), kCalendarFile)) ? 1 : 0;
    if (file_ == 1) {
      Table& kal = OTWORZ(FirmFolder(), kCalendarFile, kHeldCalendarAlias, "nrm");
      number_width_ = kal.Field(kal.RequireField("nr")).width;
    }
  }
  if (file_ == 1) {
    Table& kal = Runtime::Current().tables().Get(kHeldCalendarAlias);
    // The whole key: a number, the year and the month of their widths.
    if (kal.Seek(PadRight(number, number_width_) + std::to_string(year_) + TwoDigits(month))) {
      for (int d = 1; d <= 31; ++d) c.hours[month][d] = kal.Number(5 + d);
    }
  }
  c.read[month] = true;
  return c.hours[month];
}

}  // namespace zyl::host
