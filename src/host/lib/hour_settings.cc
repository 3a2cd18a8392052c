#include "host/lib/hour_settings.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "host/base/error.h"
#include "host/base/hours.h"
#include "host/base/near_zero.h"
#include "host/lib/dates.h"
#include "host/lib/payroll_params.h"
#include "host/runtime/runtime.h"

namespace zyl::host {
namespace {

// The hour settings' fields by the host's day of the week (1 = Sunday).
constexpr const char* kWeekdayFields[] = {"nd", "pn", "wt", "sr", "cz", "pt", "so"};

constexpr size_t kMonthsKept = 64;

}  // namespace

void USTAW_HOUR(std::string_view employee, std::string_view month, Value* qpl) {
  (void)employee;  // the settings are the firm's
  if (FIRST_DAY(month).empty()) throw HostError("USTAW_HOUR: błędny miesiąc " + std::string(month));
  HourNorms().Fill(month, qpl);
}

HourNorms::HourNorms() {
  Table& hour = Runtime::Current().tables().Get("hour");
  hour.GoTop();
  if (!hour.Eof()) {
    for (int i = 0; i < 7; ++i) weekday_hours_[i] = hour.Number(kWeekdayFields[i]);
  }
}

void HourNorms::Fill(std::string_view month, Value* qpl) {
  const Date first = FIRST_DAY(month);
  const Date last = LAST_DAY(month);
  if (first.empty()) throw HostError("USTAW_HOUR: błędny miesiąc " + std::string(month));
  if (!qpl->is_array() || qpl->array()->size() < kQplSize) QPL_NEW(qpl);
  Array& params = *qpl->array();
  const double numerator = params[kQplFractionNumerator - 1].NumberOr();
  const double denominator = params[kQplFractionDenominator - 1].NumberOr();

  // A walk asks for a few months and fractions again and again. (Compared
  // by their bits: -0 and 0 are two fractions.)
  const auto same = [](double a, double b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
  };
  for (const Month& m : months_) {
    if (m.code == month && same(m.numerator, numerator) && same(m.denominator, denominator)) {
      params[kQplDayNorms - 1] = Value::NewArray(m.norms);
      return;
    }
  }
  const double fraction = !NearZero(denominator) ? numerator / denominator : 1.0;
  Array norms(kQplDays, Value(0));
  for (Date day = first; day <= last; day = day + 1) {
    const double minutes = G_TO_N(weekday_hours_[day.DayOfWeek() - 1]) * 60 * fraction;
    norms[day.day() - 1] = N_TO_G(std::round(minutes) / 60);
  }
  if (months_.size() == kMonthsKept) months_.clear();  // a firm of many fractions
  months_.push_back({std::string(month), numerator, denominator, norms});
  params[kQplDayNorms - 1] = Value::NewArray(std::move(norms));
}

}  // namespace zyl::host
