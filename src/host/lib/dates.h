#ifndef ZYL_HOST_LIB_DATES_H_
#define ZYL_HOST_LIB_DATES_H_

#include <string>
#include <string_view>

#include "host/base/value.h"

namespace zyl::host {

// Months and dates. A month code is six characters, year and month
// ("202201"); month codes compare as texts.

// D_TORMC: the month code of the date, "" for the empty date.
std::string D_TORMC(Date date);
// PLUS_RMC: the month code shifted by n months (n may be negative).
// A code that is not six digits with a month 1-12, or a result outside the
// years 0000-9999, gives the code unchanged.
std::string PLUS_RMC(std::string_view code, int n);
// FIRST_DAY / LAST_DAY: first and last date of a month code's month; of a
// month number (1-12) of the settlement year Qsys[24] in the other form.
// A bad code, a month outside 1-12, no current runtime or a Qsys[24] that
// is not a four-digit year gives the empty date.
Date FIRST_DAY(std::string_view code);
Date LAST_DAY(std::string_view code);
Date FIRST_DAY(int month);
Date LAST_DAY(int month);

// DTOP: the date as a cell text "DD.MM.YYYY" ("" when empty); with
// full_year false the same (the host's two-digit form is not used, so no
// century is ever lost).
std::string DTOP(Date date, bool full_year = true);
// DTOPP: the date as "YYYY" sep "MM" sep "DD"; "" for the empty date.
std::string DTOPP(Date date, std::string_view separator);
// The same text appended to out (nothing for the empty date).
void AppendDTOPP(Date date, std::string_view separator, std::string* out);
// D2ENOVA: the date as an enova value, "YYYY-MM-DD"; "" for the empty date.
std::string D2ENOVA(Date date);

// A date as an operator writes it in a settings or configuration file:
// year, month and day in this order, the month and the day of one or two
// digits, separated by "." (the host's form), "-" or "/", one separator
// throughout ("2022.3.31", "2022-03-31", "2022/3/1"); also "YYYYMMDD".
// Blanks around it are ignored. Anything else, and a day the calendar lacks,
// gives the empty date.
Date ReadOperatorDate(std::string_view text);

// DO_KIEDY_ZWOLNIONY: the last day of the under-26 exemption, the day of
// the 26th birthday (a payment on it is still exempt, one on the next day is
// not); born on 29 February, 28 February of the 26th year. holder (a
// contract holder's birth date) gives the same day. The empty birth date
// gives the empty date: no exemption, every payment date is later.
Date DO_KIEDY_ZWOLNIONY(Date birth, bool holder = false);

// The date of today by the current runtime's clock (Services::clock, which
// tests and the demo generator fix); the system's date with no runtime.
Date Today();

}  // namespace zyl::host

#endif  // ZYL_HOST_LIB_DATES_H_
