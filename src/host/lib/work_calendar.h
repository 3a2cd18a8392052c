#ifndef ZYL_HOST_LIB_WORK_CALENDAR_H_
#define ZYL_HOST_LIB_WORK_CALENDAR_H_

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

#include "host/base/value.h"

namespace zyl::host {

// The calendar of the settlement year (Qsys[24]): public holidays, free
// days and the firm's individual work calendars ("kal", p_kal.dbf: number,
// year, month, two fields of ours, then the hours of days 1-31 as fields
// 6-36).

// OK_DAY: false on a Polish public holiday (1 January; 6 January from
// 2011; Easter Sunday and Monday; 1 and 3 May; Pentecost Sunday; Corpus
// Christi; 15 August; 1 and 11 November; 24 December from 2025; 25 and 26
// December), true on every other day and on the empty date.
bool OK_DAY(Date date);

// MAXDAY: the number of days of month 1-12 of the settlement year; 0 for a
// month outside 1-12 or no settlement year.
int MAXDAY(int month);

// OPEN_KAL: the free days of month (two digits, "03") of the settlement
// year, every Saturday, Sunday and public holiday as its day number between
// commas (March 2022: ",5,6,12,13,19,20,26,27,"); "" for a month that is no
// month. Leaves the calendar record of calendar number and that month
// selected under "kal", or the blank record when there is none (a blank
// number, no such record, or no calendar file in the firm folder; then
// nothing is open under "kal" and every day reads 0 hours through
// CalendarDayHours). The employee number is accepted as the host takes it.
// A damaged calendar file throws HostError.
std::string OPEN_KAL(std::string_view calendar, std::string_view month, std::string_view employee);
// CLOSE_KAL: closes what OPEN_KAL opened.
void CLOSE_KAL();
// The hours of day (1-31) in the calendar record OPEN_KAL left selected
// (field 5 + day); 0 when it left the blank record.
double CalendarDayHours(int day);

// The work calendar for one walk over many employees and months: the
// calendar file is opened once, under an alias of its own, when a calendar
// number first needs it, and closed with the object; each month's free
// days and each calendar's day hours are read once. It gives what OPEN_KAL
// and CalendarDayHours give for the same number and month (a damaged
// calendar file throws HostError likewise), and OPEN_KAL may be used
// beside it.
class WorkCalendar {
 public:
  using DayHours = std::array<double, 32>;  // [d], d = 1-31

  WorkCalendar();
  ~WorkCalendar();
  WorkCalendar(const WorkCalendar&) = delete;
  WorkCalendar& operator=(const WorkCalendar&) = delete;

  // OPEN_KAL's free-day list of month 1-12, and whether day is in it.
  const std::string& FreeDays(int month);
  bool IsFree(int month, int day);
  // The hours of calendar number's record for month 1-12; all 0 when
  // OPEN_KAL would leave the blank record.
  const DayHours& HoursOf(std::string_view calendar, int month);

 private:
  struct Month {
    bool read = false;
    std::string free_days;
    bool free[32] = {};
  };
  struct Calendar {
    bool read[13] = {};
    DayHours hours[13] = {};
  };
  Month& MonthOf(int month);

  int year_;
  Month months_[13];
  std::unordered_map<std::string, Calendar> calendars_;
  int file_ = -1;  // -1 not looked at, 0 no calendar file, 1 open
  int number_width_ = 0;
};

}  // namespace zyl::host

#endif  // ZYL_HOST_LIB_WORK_CALENDAR_H_
