#ifndef ZYL_HOST_WORK_CALENDAR_H_
#define ZYL_HOST_WORK_CALENDAR_H_

#include <string>
#include <string_view>

#include "host/value.h"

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

}  // namespace zyl::host

#endif  // ZYL_HOST_WORK_CALENDAR_H_
