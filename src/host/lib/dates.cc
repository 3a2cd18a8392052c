/*
 * Turns dates into month codes and cell texts, reads them back, and works out month ends and the
 * exemption day. Functions that read a month code go through ParseMonthCode; those on a bare month
 * number take the year from SettlementYearNumber, so their result depends on the current runtime,
 * as does that of Today. Unusable input comes back as the empty date or "", and from PLUS_RMC as
 * the code it was given.
 */
#include "host/lib/dates.h"

#include <ctime>

#include "host/base/string_helpers.h"
#include "host/runtime/qsys.h"
#include "host/runtime/runtime.h"

namespace zyl::host {
namespace {

// Year and month of a month code; false unless six digits with a month 1-12.
bool ParseMonthCode(std::string_view code, int* year, int* month) {
  // Six digits keep v within 999999; "202203" splits into 2022 and 3. Both outputs are stored even
  // when the month then fails, so callers use them only after true.
  if (code.size() != 6) return false;
  int v = 0;
  for (char c : code) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  *year = v / 100;
  *month = v % 100;
  return *month >= 1 && *month <= 12;
}

std::string MonthCode(int year, int month) {
  std::string out;
  AppendDigits(year, 4, &out);
  AppendDigits(month, 2, &out);
  return out;
}

// The settlement year Qsys[24], four digits as text or a number; 0 when
// there is no runtime or the setting is unusable.
int SettlementYearNumber() {
  if (!HasCurrentRuntime()) return 0;
  const Value& v = Qsys(qsys::kSettlementYear);
  if (v.is_number()) {
    const double n = v.number();
    // The range test comes first because casting a double that int cannot hold is undefined;
    // 2022.5 fails the comparison and gives 0.
    return n >= 1000 && n <= 9999 && n == static_cast<int>(n) ? static_cast<int>(n) : 0;
  }
  if (!v.is_text()) return 0;
  int year = 0;
  int digits = 0;
  for (char c : v.text()) {
    if (c == ' ') continue;
    if (c < '0' || c > '9') return 0;
    year = year * 10 + (c - '0');
    ++digits;
  }
  return digits == 4 ? year : 0;
}

// Takes the day before the first of the next month, so leap years need no table here: for February
// 2024 it is 1 March less one day, the 29th.
Date LastOfMonth(int year, int month) {
  Date first = Date::FromYmd(year, month, 1);
  if (first.empty()) return first;
  Date next = month == 12 ? Date::FromYmd(year + 1, 1, 1) : Date::FromYmd(year, month + 1, 1);
  if (next.empty()) return Date::FromYmd(year, 12, 31);  // December of year 9999
  return next - 1;
}

}  // namespace

Date ReadOperatorDate(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (text.size() == 8 && text.find_first_not_of("0123456789") == std::string_view::npos) {
    return Date::Parse(text);
  }
  // Reads digits up to the next separator; false unless there are 1..max.
  size_t at = 0;
  // Calls share at, so they must follow the order of the text. A digit past max stays unread and
  // fails where a separator or the end is due, as the 3 in "2022.123.1".
  auto number = [&](size_t max, int* out) {
    const size_t from = at;
    *out = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - from < max) {
      *out = *out * 10 + (text[at++] - '0');
    }
    return at > from;
  };
  int year, month, day;
  // A year shorter than four digits stops at before 4; the size test must precede the read of
  // text[at].
  if (!number(4, &year) || at != 4 || at == text.size()) return Date();
  const char separator = text[at];
  if (separator != '.' && separator != '-' && separator != '/') return Date();
  ++at;
  if (!number(2, &month) || at == text.size() || text[at] != separator) return Date();
  ++at;
  if (!number(2, &day) || at != text.size()) return Date();
  return Date::FromYmd(year, month, day);
}

std::string D_TORMC(Date date) {
  if (date.empty()) return "";
  const Date::Ymd ymd = date.ymd();
  return MonthCode(ymd.year, ymd.month);
}

std::string PLUS_RMC(std::string_view code, int n) {
  int year, month;
  if (!ParseMonthCode(code, &year, &month)) return std::string(code);
  // Months are counted from January of year 0: "202211" plus 3 is 2022 * 12 + 10 + 3 = 24277,
  // which splits into 2023 and 1, giving "202302". A negative total is refused before the
  // division, whose remainder could be negative too.
  const long total = static_cast<long>(year) * 12 + (month - 1) + n;
  if (total < 0 || total >= 10000L * 12) return std::string(code);
  return MonthCode(static_cast<int>(total / 12), static_cast<int>(total % 12) + 1);
}

Date FIRST_DAY(std::string_view code) {
  int year, month;
  if (!ParseMonthCode(code, &year, &month)) return Date();
  return Date::FromYmd(year, month, 1);
}

Date LAST_DAY(std::string_view code) {
  int year, month;
  if (!ParseMonthCode(code, &year, &month)) return Date();
  return LastOfMonth(year, month);
}

Date FIRST_DAY(int month) {
  const int year = SettlementYearNumber();
  if (year == 0 || month < 1 || month > 12) return Date();
  return Date::FromYmd(year, month, 1);
}

Date LAST_DAY(int month) {
  const int year = SettlementYearNumber();
  if (year == 0 || month < 1 || month > 12) return Date();
  return LastOfMonth(year, month);
}

std::string DTOP(Date date, bool full_year) {
  (void)full_year;  // always four digits
  if (date.empty()) return "";
  const Date::Ymd ymd = date.ymd();
  std::string out;
  out.reserve(10);
  AppendDigits(ymd.day, 2, &out);
  out.push_back('.');
  AppendDigits(ymd.month, 2, &out);
  out.push_back('.');
  AppendDigits(ymd.year, 4, &out);
  return out;
}

void AppendDTOPP(Date date, std::string_view separator, std::string* out) {
  if (date.empty()) return;
  const Date::Ymd ymd = date.ymd();
  AppendDigits(ymd.year, 4, out);
  out->append(separator);
  AppendDigits(ymd.month, 2, out);
  out->append(separator);
  AppendDigits(ymd.day, 2, out);
}

std::string DTOPP(Date date, std::string_view separator) {
  std::string out;
  AppendDTOPP(date, separator, &out);
  return out;
}

std::string D2ENOVA(Date date) { return DTOPP(date, "-"); }

Date Today() { return HasCurrentRuntime() ? Runtime::Current().Today() : SystemDate(); }

Date DO_KIEDY_ZWOLNIONY(Date birth, bool holder) {
  (void)holder;  // the same day for an employee and a contract holder
  if (birth.empty()) return Date();
  // A leap year plus 26 is never a leap year, so 29 February gives the empty date here and the
  // 28th is used: born 29.02.2000, the day is 28.02.2026.
  const Date day = Date::FromYmd(birth.year() + 26, birth.month(), birth.day());
  return day.empty() ? Date::FromYmd(birth.year() + 26, birth.month(), 28) : day;
}

}  // namespace zyl::host
