#include "host/lib/hour_settings.h"

#include <cmath>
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

}  // namespace

void USTAW_HOUR(std::string_view employee, std::string_view month, Value* qpl) {
  const Date first = FIRST_DAY(month);
  const Date last = LAST_DAY(month);
  if (first.empty()) throw HostError("USTAW_HOUR: błędny miesiąc " + std::string(month));
  Table& hour = Runtime::Current().tables().Get("hour");
  if (!qpl->is_array() || qpl->array()->size() < kQplSize) QPL_NEW(qpl);
  Array& params = *qpl->array();

  double weekday_hours[7] = {};
  hour.GoTop();
  if (!hour.Eof()) {
    for (int i = 0; i < 7; ++i) weekday_hours[i] = hour.Number(kWeekdayFields[i]);
  }
  const double numerator = params[kQplFractionNumerator - 1].NumberOr();
  const double denominator = params[kQplFractionDenominator - 1].NumberOr();
  const double fraction = !NearZero(denominator) ? numerator / denominator : 1.0;

  Array norms(kQplDays, Value(0));
  for (Date day = first; day <= last; day = day + 1) {
    const double minutes = G_TO_N(weekday_hours[day.DayOfWeek() - 1]) * 60 * fraction;
    norms[day.day() - 1] = N_TO_G(std::round(minutes) / 60);
  }
  params[kQplDayNorms - 1] = Value::NewArray(std::move(norms));
}

}  // namespace zyl::host
