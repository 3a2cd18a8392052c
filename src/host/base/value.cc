/*
 * Converts dates between calendar form and a running day number, and guards the typed reads of
 * runtime values. Date text goes through Parse to FromYmd, which checks the ranges before
 * DaysFromCivil makes the number; the getters and both text forms go back through CivilFromDays.
 * Day number 0 is the empty date, so unreadable or out-of-range input ends there and not in an
 * exception. A typed read checks the kind first and throws HostError through WrongKind, while
 * TextOr and NumberOr put in the fallback for NIL alone.
 */
#include "host/base/value.h"

#include "host/base/error.h"
#include "host/base/string_helpers.h"

namespace zyl::host {
namespace {

// Days from 0001-01-01 (day 1), proleptic Gregorian; after H. Hinnant's
// days_from_civil, shifted so that no real date gets 0.
int32_t DaysFromCivil(int y, int m, int d) {
  // Years run from March here, so the leap day is the last day of its year and needs no special
  // case. 2024-02-29 counts as year 2023 with doy 365.
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 0001-01-01 the shifted year is 0 and doy is 306, so the result is 306 - 305 = 1.
  return era * 146097 + doe - 305;  // 0001-01-01 -> 1
}

void CivilFromDays(int32_t n, int* y, int* m, int* d) {
  int32_t z = n + 305;
  const int era = (z >= 0 ? z : z - 146096) / 146097;
  const int doe = z - era * 146097;
  // Leap days are taken out before dividing by 365. For doe 1460, the leap day closing the fourth
  // year, 1459 / 365 gives 3, where a plain division would give 4.
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int mp = (5 * doy + 2) / 153;
  *d = doy - (153 * mp + 2) / 5 + 1;
  *m = mp + (mp < 10 ? 3 : -9);
  *y = yoe + era * 400 + (*m <= 2);
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Signs and blanks fail too, and out is written only on success.
bool ReadDigits(std::string_view s, size_t pos, size_t n, int* out) {
  if (pos + n > s.size()) return false;
  int v = 0;
  for (size_t i = pos; i < pos + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
  }
  *out = v;
  return true;
}

}  // namespace

Date Date::FromYmd(int year, int month, int day) {
  // The month is checked before DaysInMonth, which uses it as an index into kDays.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month)) {
    return Date();
  }
  return Date(DaysFromCivil(year, month, day));
}

Date Date::Parse(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  int y, m, d;
  if (text.size() == 8 && ReadDigits(text, 0, 4, &y) && ReadDigits(text, 4, 2, &m) &&
      ReadDigits(text, 6, 2, &d)) {
    return FromYmd(y, m, d);
  }
  // Both separators must be the same, so "2024.01-05" gives the empty date.
  if (text.size() == 10 && (text[4] == '.' || text[4] == '-') && text[7] == text[4] &&
      ReadDigits(text, 0, 4, &y) && ReadDigits(text, 5, 2, &m) && ReadDigits(text, 8, 2, &d)) {
    return FromYmd(y, m, d);
  }
  return Date();
}

int Date::year() const {
  int y, m, d;
  CivilFromDays(day_number_, &y, &m, &d);
  // Day number 0 converts to 0000-12-31, so the empty date needs this test to report 0.
  return empty() ? 0 : y;
}

int Date::month() const {
  int y, m, d;
  CivilFromDays(day_number_, &y, &m, &d);
  return empty() ? 0 : m;
}

int Date::day() const {
  int y, m, d;
  CivilFromDays(day_number_, &y, &m, &d);
  return empty() ? 0 : d;
}

Date::Ymd Date::ymd() const {
  if (empty()) return {0, 0, 0};
  Ymd out;
  CivilFromDays(day_number_, &out.year, &out.month, &out.day);
  return out;
}

// Day 1 gives 1 % 7 + 1 = 2, Monday; day 7 gives 1, Sunday.
int Date::DayOfWeek() const {
  if (empty()) return 0;
  // Day 1 (0001-01-01) was a Monday.
  return static_cast<int>((day_number_ % 7) + 1);
}

std::string Date::HostText() const {
  if (empty()) return "";
  const Ymd ymd = this->ymd();
  std::string out;
  AppendDigits(ymd.year, 4, &out);
  out.push_back('.');
  AppendDigits(ymd.month, 2, &out);
  out.push_back('.');
  AppendDigits(ymd.day, 2, &out);
  return out;
}

std::string Date::Dtos() const {
  if (empty()) return std::string(8, ' ');
  const Ymd ymd = this->ymd();
  std::string out;
  AppendDigits(ymd.year, 4, &out);
  AppendDigits(ymd.month, 2, &out);
  AppendDigits(ymd.day, 2, &out);
  return out;
}

const char* KindName(Value::Kind kind) {
  switch (kind) {
    case Value::Kind::kNil:
      return "NIL";
    case Value::Kind::kText:
      return "tekst";
    case Value::Kind::kNumber:
      return "liczba";
    case Value::Kind::kLogical:
      return "wartość logiczna";
    case Value::Kind::kDate:
      return "data";
    case Value::Kind::kArray:
      return "tablica";
    case Value::Kind::kObject:
      return "obiekt";
  }
  return "?";
}

namespace {
[[noreturn]] void WrongKind(Value::Kind want, Value::Kind have) {
  throw HostError(std::string("Błąd typu: oczekiwano: ") + KindName(want) +
                  ", jest: " + KindName(have));
}
}  // namespace

// The reference points into this Value, so it must not be used after the Value is assigned to or
// destroyed.
const std::string& Value::text() const {
  if (!is_text()) WrongKind(Kind::kText, kind());
  return std::get<std::string>(v_);
}
double Value::number() const {
  if (!is_number()) WrongKind(Kind::kNumber, kind());
  return std::get<double>(v_);
}
bool Value::logical() const {
  if (!is_logical()) WrongKind(Kind::kLogical, kind());
  return std::get<bool>(v_);
}
Date Value::date() const {
  if (!is_date()) WrongKind(Kind::kDate, kind());
  return std::get<Date>(v_);
}
const ArrayRef& Value::array() const {
  if (!is_array()) WrongKind(Kind::kArray, kind());
  return std::get<ArrayRef>(v_);
}
const ObjectRef& Value::object() const {
  if (!is_object()) WrongKind(Kind::kObject, kind());
  return std::get<ObjectRef>(v_);
}

// Only NIL takes the fallback; a number or a date still throws in text().
std::string Value::TextOr(std::string_view fallback) const {
  return is_nil() ? std::string(fallback) : text();
}
double Value::NumberOr(double fallback) const { return is_nil() ? fallback : number(); }

bool Value::operator==(const Value& other) const { return v_ == other.v_; }

}  // namespace zyl::host
