/*
 * Checks how a month's daily hour norms are built from the firm's weekday hours and an employee's
 * fraction. The firm table is opened first, then USTAW_HOUR fills the norms inside the Value it is
 * given, one element per day with day 1 at index 0. Bad months and a closed table must end in a
 * HostError.
 */
#include "host/lib/hour_settings.h"

#include <gtest/gtest.h>

#include "host/base/error.h"
#include "host/lib/catalog.h"
#include "host/lib/payroll_params.h"
#include "support/scripted_firm.h"

namespace zyl::host {
namespace {

TEST(UstawHour, WeekdayHoursTimesTheFraction) {
  test::ScriptedFirm firm;
  // Sunday .. Saturday.
  firm.MakeFirmTable("hour", {{0.0, 8.0, 8.0, 8.0, 8.0, 7.30, 0.0}});
  OPEN_HOUR();
  // Hours are written as hours.minutes, so 7.30 is 450 minutes. A third of it is 150 minutes,
  // 2.30; three quarters is 337.5 minutes, rounded up to 338, 5.38. The fraction 0/0 gives the
  // full norm.
  static const struct {
    double numerator, denominator;
    double monday, friday;  // 2022-03-07 and 2022-03-11
  } cases[] = {
      {1, 1, 8.0, 7.30}, {1, 3, 2.40, 2.30}, {1, 2, 4.0, 3.45},
      {0, 0, 8.0, 7.30}, {3, 4, 6.0, 5.38},
  };
  for (const auto& c : cases) {
    Value qpl;
    QPL_NEW(&qpl);
    (*qpl.array())[kQplFractionNumerator - 1] = c.numerator;
    (*qpl.array())[kQplFractionDenominator - 1] = c.denominator;
    USTAW_HOUR("000001", "202203", &qpl);
    const Array& norms = *(*qpl.array())[kQplDayNorms - 1].array();
    ASSERT_EQ(norms.size(), 31u);
    EXPECT_DOUBLE_EQ(norms[7 - 1].number(), c.monday) << c.numerator << "/" << c.denominator;
    EXPECT_DOUBLE_EQ(norms[11 - 1].number(), c.friday) << c.numerator << "/" << c.denominator;
    EXPECT_DOUBLE_EQ(norms[6 - 1].number(), 0) << "a Sunday";
  }
  // Passed in without QPL_NEW: the call itself has to make it an array holding the norms.
  Value february;
  USTAW_HOUR("000001", "202202", &february);
  // Index 28 is day 29. The element exists even in a 28-day month and holds 0.
  EXPECT_DOUBLE_EQ((*(*february.array())[kQplDayNorms - 1].array())[28].number(), 0)
      << "no 29 February";
  EXPECT_THROW(USTAW_HOUR("000001", "2022", &february), HostError);
  ZAMKNIJ("hour");
  EXPECT_THROW(USTAW_HOUR("000001", "202203", &february), HostError) << "hour not open";
}

}  // namespace
}  // namespace zyl::host
