/*
 * Checks the date helpers: month codes of the form YYYYMM, date texts, the operator's typed dates,
 * the age exemption and weekday numbers. Input that names no real month or day mostly yields an
 * empty date or text instead of an error. Helpers that need the settlement year or the clock take
 * it from the current runtime, so those tests put one in scope first.
 */
#include "host/lib/dates.h"

#include <gtest/gtest.h>

#include <memory>

#include "host/runtime/runtime.h"
#include "host/testing/dialogs_scripted.h"

namespace zyl::host {
namespace {

Date Ymd(int y, int m, int d) { return Date::FromYmd(y, m, d); }

TEST(MonthCodes, OfDateAndShifted) {
  EXPECT_EQ(D_TORMC(Ymd(2022, 1, 31)), "202201");
  EXPECT_EQ(D_TORMC(Ymd(1999, 12, 1)), "199912");
  EXPECT_EQ(D_TORMC(Date()), "");

  static const struct {
    const char* code;
    int n;
    const char* shifted;
  } cases[] = {
      {"202201", 0, "202201"},
      {"202201", 1, "202202"},
      {"202212", 1, "202301"},
      {"202201", -1, "202112"},
      {"202203", -15, "202012"},
      {"202011", 26, "202301"},
      {"190001", -1, "189912"},
      {"202201", 120, "203201"},
      // not a month code: returned as it came
      {"", 1, ""},
      {"2022", 1, "2022"},
      {"202213", 1, "202213"},
      {"20220a", 1, "20220a"},
      {"202200", 1, "202200"},
  };
  // The shift carries across years in both directions: 202203 less 15 goes back 12 months to
  // 202103 and 3 more to 202012. A text that is no month code comes back unchanged, not emptied.
  for (const auto& c : cases) EXPECT_EQ(PLUS_RMC(c.code, c.n), c.shifted) << c.code << c.n;
}

TEST(MonthCodes, FirstAndLastDay) {
  static const struct {
    const char* code;
    Date first, last;
  } cases[] = {
      {"202201", Ymd(2022, 1, 1), Ymd(2022, 1, 31)},
      {"202202", Ymd(2022, 2, 1), Ymd(2022, 2, 28)},
      {"202402", Ymd(2024, 2, 1), Ymd(2024, 2, 29)},  // leap year
      {"190002", Ymd(1900, 2, 1), Ymd(1900, 2, 28)},  // century, not leap
      {"200002", Ymd(2000, 2, 1), Ymd(2000, 2, 29)},  // 400th year, leap
      {"202204", Ymd(2022, 4, 1), Ymd(2022, 4, 30)},
      {"202212", Ymd(2022, 12, 1), Ymd(2022, 12, 31)},
      {"202213", Date(), Date()},
      {"", Date(), Date()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FIRST_DAY(c.code), c.first) << c.code;
    EXPECT_EQ(LAST_DAY(c.code), c.last) << c.code;
  }
}

// Given a number instead of a code, FIRST_DAY and LAST_DAY take it as a month of the year held in
// Qsys(24). Month 2 of 2024 therefore ends on the 29th, and months 0 and 13 give the empty date.
TEST(MonthCodes, MonthOfTheSettlementYear) {
  Runtime runtime(Settings(), std::make_unique<ScriptedDialogs>());
  RuntimeScope scope(runtime);
  Qsys(24) = Value("2024");
  EXPECT_EQ(FIRST_DAY(2), Ymd(2024, 2, 1));
  EXPECT_EQ(LAST_DAY(2), Ymd(2024, 2, 29));
  EXPECT_EQ(LAST_DAY(12), Ymd(2024, 12, 31));
  EXPECT_EQ(FIRST_DAY(13), Date());
  EXPECT_EQ(LAST_DAY(0), Date());
  Qsys(24) = Value("");
  EXPECT_EQ(FIRST_DAY(1), Date());  // no settlement year, no date
  struct {
    Value year;
    Date first;
  } numbers[] = {{2023.0, Ymd(2023, 1, 1)}, {24.0, Date()}, {2023.5, Date()}, {1e12, Date()}};
  // The year may also be stored as a number, but only a whole four-digit one serves: 24, 2023.5
  // and 1e12 give the empty date.
  for (const auto& c : numbers) {
    Qsys(24) = c.year;
    EXPECT_EQ(FIRST_DAY(1), c.first) << c.year.number();
  }
}

TEST(DateTexts, CellAndSeparatedForms) {
  EXPECT_EQ(DTOP(Ymd(2022, 1, 5)), "05.01.2022");
  EXPECT_EQ(DTOP(Ymd(2022, 1, 5), false), "05.01.2022");
  EXPECT_EQ(DTOP(Date()), "");
  EXPECT_EQ(DTOPP(Ymd(2022, 1, 5), "-"), "2022-01-05");
  EXPECT_EQ(DTOPP(Ymd(999, 12, 31), ""), "09991231");
  EXPECT_EQ(DTOPP(Date(), "-"), "");
  // Past the fourth digit the year is written whole, as printf's %04d does.
  EXPECT_EQ(DTOPP(Ymd(9999, 12, 31) + 1, " / "), "10000 / 01 / 01");
  // Years below 1000 are padded with zeros to four digits, which keeps the texts and month codes
  // at a fixed width.
  EXPECT_EQ(DTOP(Ymd(7, 3, 9)), "09.03.0007");
  EXPECT_EQ(D_TORMC(Ymd(5, 11, 30)), "000511");
  EXPECT_EQ(D2ENOVA(Ymd(2022, 1, 5)), "2022-01-05");
  EXPECT_EQ(D2ENOVA(Date()), "");
}

TEST(DateTexts, TodayIsTheRunsClock) {
  {
    // The inner block ends the scope, so the later checks run without this runtime and its fixed
    // clock. Today must then still give a real, present-day date.
    Services services;
    services.clock = [] { return Ymd(2022, 3, 15); };
    Runtime runtime(Settings(), std::make_unique<ScriptedDialogs>(), std::move(services));
    RuntimeScope scope(runtime);
    EXPECT_EQ(Today(), Ymd(2022, 3, 15));
  }
  EXPECT_FALSE(Today().empty());
  EXPECT_GT(Today().year(), 2000);
}

TEST(DateTexts, OperatorDateForms) {
  struct Case {
    const char* text;
    Date date;
  } cases[] = {
      {"2022.04.30", Date::FromYmd(2022, 4, 30)},
      {"2022.3.31", Date::FromYmd(2022, 3, 31)},
      {"2022-3-1", Date::FromYmd(2022, 3, 1)},
      {"2022/03/01", Date::FromYmd(2022, 3, 1)},
      {" 2022.12.5 ", Date::FromYmd(2022, 12, 5)},
      {"20220331", Date::FromYmd(2022, 3, 31)},
      {"", Date()},
      {"2022.13.01", Date()},  // month 13
      {"2022.02.30", Date()},
      {"2022.3-31", Date()},  // two separators
      {"2022.003.01", Date()},
      {"22.3.31", Date()},  // two-digit year
      {"31.03.2022", Date()},
      {"2022.3.", Date()},
      {"2022.3.31x", Date()},
      {"wczoraj", Date()},
      {"2022 3 31", Date()},
  };
  // Year, month and day come in that order, the year with four digits, joined by the same
  // separator twice or written as eight digits without any. Outer blanks are ignored; everything
  // else, including a day that does not exist, reads as the empty date.
  for (const Case& c : cases) EXPECT_EQ(ReadOperatorDate(c.text), c.date) << c.text;
}

TEST(DatesTest, TheUnder26ExemptionEndsOnThe26thBirthday) {
  struct Case {
    Date birth;
    bool holder;
    Date until;
  };
  // The result is the birth date plus 26 years. Born on 29 February 1996, the person reaches 2022,
  // which has no such day, so the date falls back to 28 February. The holder flag changes none of
  // these results.
  const Case cases[] = {
      {Date::FromYmd(1996, 5, 17), false, Date::FromYmd(2022, 5, 17)},
      {Date::FromYmd(1996, 2, 29), false, Date::FromYmd(2022, 2, 28)},
      {Date::FromYmd(1996, 2, 29), true, Date::FromYmd(2022, 2, 28)},
      {Date::FromYmd(1995, 12, 31), true, Date::FromYmd(2021, 12, 31)},
      {Date(), false, Date()},
      {Date(), true, Date()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DO_KIEDY_ZWOLNIONY(c.birth, c.holder), c.until) << c.birth.HostText() << c.holder;
  }
  // Every payment date is later than the empty date.
  EXPECT_GT(Date::FromYmd(1900, 1, 1), DO_KIEDY_ZWOLNIONY(Date()));
}

}  // namespace
}  // namespace zyl::host

namespace zyl::host {
namespace {

// The count runs from Sunday as 1 to Saturday as 7, so 5 March 2022 gives 7 and the next day wraps
// to 1.
TEST(DateDays, DayOfTheWeekFromSundayOne) {
  static const struct {
    int y, m, d, dow;
  } cases[] = {
      {1, 1, 1, 2},     {2022, 3, 5, 7},   {2022, 3, 6, 1},   {2022, 3, 7, 2},
      {2024, 2, 29, 5}, {2025, 12, 24, 4}, {9999, 12, 31, 6},
  };
  for (const auto& c : cases) {
    const Date date = Date::FromYmd(c.y, c.m, c.d);
    EXPECT_EQ(date.DayOfWeek(), c.dow) << date.HostText();
    // Turning the date into its day number and back must give the same day, leap day and both ends
    // of the range included.
    EXPECT_EQ(Date::FromDayNumber(date.day_number()).HostText(), date.HostText());
  }
  // Fixes the origin: day 1 is 1 January of year 1, a Monday, so day n falls on weekday n % 7 + 1,
  // here 2.
  EXPECT_EQ(Date::FromYmd(1, 1, 1).day_number(), 1);
}

}  // namespace
}  // namespace zyl::host
