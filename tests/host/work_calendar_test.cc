/*
 * Checks the calendar of a settlement year: public holidays, the free days of a month, the hours
 * of a day and the lengths of months. OPEN_KAL returns the free days and opens the record that
 * CalendarDayHours reads until CLOSE_KAL. WorkCalendar answers the same questions without that
 * sequence and is compared with it. The year comes from a setting, so a test sets it before
 * asking.
 */
#include "host/lib/work_calendar.h"

#include <gtest/gtest.h>

#include "host/lib/catalog.h"
#include "host/runtime/qsys.h"
#include "host/runtime/runtime.h"
#include "support/scripted_firm.h"

namespace zyl::host {
namespace {

Date D(int y, int m, int d) { return Date::FromYmd(y, m, d); }

TEST(OkDay, PolishPublicHolidays) {
  // Only holidays count, not weekends: 24 December 2022 and 27 December 2025 are Saturdays and
  // still pass as working. The rules change with the year, so 6 January is working in 2010 but not
  // in 2022, and 24 December in 2022 but not in 2025. An empty date counts as working.
  static const struct {
    Date date;
    bool working;
  } cases[] = {
      {D(2022, 1, 1), false},   {D(2022, 1, 6), false},
      {D(2010, 1, 6), true},    {D(2022, 4, 17), false},
      {D(2022, 4, 18), false},  {D(2022, 4, 19), true},  // Easter
      {D(2022, 5, 1), false},   {D(2022, 5, 3), false},
      {D(2022, 5, 2), true},    {D(2022, 6, 5), false},
      {D(2022, 6, 6), true},    {D(2022, 6, 16), false},  // Pentecost, Corpus Christi
      {D(2022, 8, 15), false},  {D(2022, 11, 1), false},
      {D(2022, 11, 11), false}, {D(2022, 12, 24), true},
      {D(2022, 12, 25), false}, {D(2022, 12, 26), false},
      {D(2025, 4, 20), false},  {D(2025, 4, 21), false},
      {D(2025, 6, 8), false},   {D(2025, 6, 19), false},
      {D(2025, 6, 20), true},   {D(2025, 12, 24), false},
      {D(2025, 12, 27), true},  {Date(), true},
  };
  for (const auto& c : cases) EXPECT_EQ(OK_DAY(c.date), c.working) << c.date.HostText();
}

class WorkCalendarTest : public ::testing::Test {
 protected:
  void Year(const char* year) { firm_.runtime().settings().Qsys(qsys::kSettlementYear) = year; }
  test::ScriptedFirm firm_;
};

TEST_F(WorkCalendarTest, FreeDaysAreWeekendsAndHolidays) {
  // The list has a comma on both sides of each day, so a search for ,5, cannot hit 15 or 25. The
  // month needs two digits and must exist; 3 and 13 give an empty text.
  static const struct {
    const char* year;
    const char* month;
    const char* free;
  } cases[] = {
      {"2022", "03", ",5,6,12,13,19,20,26,27,"},
      {"2022", "04", ",2,3,9,10,16,17,18,23,24,30,"},   // Easter Monday
      {"2022", "06", ",4,5,11,12,16,18,19,25,26,"},     // Pentecost on a Sunday, Corpus Christi
      {"2022", "12", ",3,4,10,11,17,18,24,25,26,31,"},  // 25 December on a Sunday
      {"2025", "12", ",6,7,13,14,20,21,24,25,26,27,28,"},
      {"2025", "01", ",1,4,5,6,11,12,18,19,25,26,"},
      {"2022", "13", ""},
      {"2022", "3", ""},
  };
  for (const auto& c : cases) {
    Year(c.year);
    EXPECT_EQ(OPEN_KAL("", c.month, "000001"), c.free) << c.year << c.month;
    CLOSE_KAL();
  }
}

TEST_F(WorkCalendarTest, TheCalendarRecordOfTheNumberAndMonth) {
  Year("2022");
  // Five leading fields come before the hours, so day 1 stands at index 5 and day 31 at index 35.
  std::vector<Value> march = {"000007", "2022", "03", "Zmianowy", 0.0};
  for (int d = 1; d <= 31; ++d) march.push_back(d == 5 ? 6.30 : 0.0);  // a Saturday with hours
  std::vector<Value> other_year = march;
  other_year[1] = "2021";
  other_year[5 + 5] = 9.0;
  firm_.MakeFirmTable("kal", {other_year, march});

  static const struct {
    const char* calendar;
    const char* month;
    double day5;
  } cases[] = {
      {"000007", "03", 6.30}, {"000007", "04", 0}, {"000008", "03", 0},
      {"", "03", 0},          {"00000", "03", 0},  // a prefix of the number finds nothing
  };
  for (const auto& c : cases) {
    OPEN_KAL(c.calendar, c.month, "000001");
    EXPECT_DOUBLE_EQ(CalendarDayHours(5), c.day5) << c.calendar << " " << c.month;
    CLOSE_KAL();
    // Checked on misses too: CLOSE_KAL must close the table even when no record was found.
    EXPECT_EQ(Runtime::Current().tables().Find("kal"), nullptr);
  }
}

// The calendar held for a walk gives, number by number and month by month
// in any order and again, what OPEN_KAL and CalendarDayHours give, and
// leaves nothing open.
TEST_F(WorkCalendarTest, HeldForAWalkItGivesWhatOpenKalGives) {
  for (bool with_file : {true, false}) {
    test::ScriptedFirm firm;
    firm.runtime().settings().Qsys(qsys::kSettlementYear) = "2022";
    if (with_file) {
      std::vector<std::vector<Value>> records;
      for (const char* number : {"000007", "000008"}) {
        for (const char* mm : {"03", "12"}) {
          std::vector<Value> record = {number, "2022", mm, "", 0.0};
          // The last digit of the number scales the hours: day 31 of 000008 gets 31 * 8 / 10 =
          // 24.8, so mixing up numbers or days shows.
          for (int d = 1; d <= 31; ++d) record.push_back(d * (number[5] - '0') / 10.0);
          records.push_back(record);
        }
      }
      firm.MakeFirmTable("kal", records);
    }
    const struct {
      const char* calendar;
      int month;
    } asks[] = {{"000007", 3}, {"000008", 12}, {"000007", 4}, {"", 3},
                {"000009", 3}, {"000007", 3},  {"00000", 12}, {"000008", 3}};
    WorkCalendar calendar;
    for (const auto& a : asks) {
      const std::string mm = (a.month < 10 ? "0" : "") + std::to_string(a.month);
      const std::string free_days = OPEN_KAL(a.calendar, mm, "000001");
      // The hours are copied before CLOSE_KAL, since CalendarDayHours reads the open record. Slot
      // 0 stays unused so that the index is the day.
      double expected[32] = {};
      for (int d = 1; d <= 31; ++d) expected[d] = CalendarDayHours(d);
      CLOSE_KAL();
      EXPECT_EQ(calendar.FreeDays(a.month), free_days) << a.calendar << " " << a.month;
      const WorkCalendar::DayHours& hours = calendar.HoursOf(a.calendar, a.month);
      for (int d = 1; d <= 31; ++d) {
        EXPECT_EQ(hours[d], expected[d]) << a.calendar << " " << a.month << " day " << d;
        EXPECT_EQ(calendar.IsFree(a.month, d),
                  free_days.find("," + std::to_string(d) + ",") != std::string::npos);
      }
    }
    EXPECT_EQ(calendar.HoursOf("000008", 12)[31], with_file ? 24.8 : 0);
  }
  EXPECT_TRUE(Runtime::Current().tables().Aliases().empty());
}

TEST_F(WorkCalendarTest, NoCalendarFileReadsNoHours) {
  Year("2022");
  // Free days do not depend on the calendar table, so they are given even when it is missing.
  EXPECT_EQ(OPEN_KAL("000007", "03", "000001"), ",5,6,12,13,19,20,26,27,");
  EXPECT_DOUBLE_EQ(CalendarDayHours(7), 0);
  CLOSE_KAL();
}

TEST_F(WorkCalendarTest, MaxDayOfTheSettlementYear) {
  Year("2024");
  // The same month gives 29 or 28 as the setting changes between the leap year 2024 and 2022.
  EXPECT_EQ(MAXDAY(2), 29);
  EXPECT_EQ(MAXDAY(4), 30);
  EXPECT_EQ(MAXDAY(13), 0);
  Year("2022");
  EXPECT_EQ(MAXDAY(2), 28);
}

}  // namespace
}  // namespace zyl::host
