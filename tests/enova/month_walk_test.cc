// The month walk over small firms, through a month writer that records.
#include "enova/month_walk.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/lib/catalog.h"
#include "host/runtime/qsys.h"
#include "host/runtime/runtime.h"
#include "support/firm_records.h"
#include "support/person_list.h"
#include "support/scripted_firm.h"

namespace zyl::enova {
namespace {

using host::Date;
using host::Value;

// Runs the month walk over small firms and checks the day table and shared array that each month
// produced. A case collects records in the fixture's vectors; Walk() writes them as tables, runs
// RunMonthWalk with a writer that stores what it is handed, and returns the months by person
// number. The cases share one fixture, so Reset() must come before each setup and Walk() after it.
// Days count from 1 in MonthDays, while positions in the shared array are the day_cells constants
// less 1.
Date D(int y, int m, int d) { return Date::FromYmd(y, m, d); }

// What the writer saw of one month: the table and the shared array then.
struct Seen {
  MonthDays days;
  host::Array tl;
};
using Walked = std::map<std::string, std::map<int, Seen>>;  // by person number, month

std::vector<int> Months(const Walked& walked, const std::string& nr) {
  std::vector<int> months;
  // A person with no month has no entry in the map, and at() would throw for him; an empty list
  // lets a case state that he was passed over.
  if (walked.count(nr) == 0) return months;
  for (const auto& [month, seen] : walked.at(nr)) months.push_back(month);
  return months;
}

class MonthWalkTest : public ::testing::Test {
 public:  // the cases set the firm up through it
  MonthWalkTest() { Reset(); }

  void Reset() {
    pp_.clear(), pa_.clear(), pc_.clear(), pn_.clear(), kal_.clear(), persons_.clear();
    // Set again for each case because one of them adds Saturday hours, which would otherwise carry
    // over into the cases after it.
    hour_ = {{{"pn", 8.0}, {"wt", 8.0}, {"sr", 8.0}, {"cz", 8.0}, {"pt", 8.0}}};
    // The dates and weekdays in the cases hold for this settlement year.
    firm_.runtime().settings().Qsys(host::qsys::kSettlementYear) = "2022";
  }
  // Adds both the pp record and the place on the person list. A case that needs a person without a
  // pp record pushes to persons_ itself.
  void Employee(const std::string& lpp, const char* typ_kal = "", const char* lpp_kal = "") {
    pp_.push_back({{"lpp", lpp}, {"typ_kal", typ_kal}, {"lpp_kal", lpp_kal}});
    persons_.push_back(lpp);
  }
  // An empty end date is stored as a blank and leaves the state open. The fraction p18/p19 scales
  // the norms: 1 and 2 turn 8 hours into 4, 3 and 4 turn them into 6.
  void State(const std::string& lpp, Date from, Date to, double p18 = 1, double p19 = 1) {
    pa_.push_back({{"lpp_p", lpp},
                   {"sort", host::PaSortKey(from, static_cast<int>(pa_.size()))},
                   {"p42", from},
                   {"p5", from},
                   {"p6", to.empty() ? Value() : Value(to)},
                   {"p18", p18},
                   {"p19", p19}});
  }
  void Sheet(const std::string& lpp, const char* kind, const char* mm,
             const std::map<int, double>& hours) {
    test::Record record = {{"lpp_p", lpp}, {"rodz", kind}, {"mc", mm}};
    double sum = 0;
    for (const auto& [day, h] : hours) {
      // The day number makes the field name, so {14, 2.0} and {15, 1.0} fill p14 and p15, and suma
      // below becomes 3.
      record.push_back({"p" + std::to_string(day), h});
      sum += h;
    }
    record.push_back({"suma", sum});
    pc_.push_back(record);
  }
  // The month an absence is filed under, rmc, is given apart from its dates, so a case can make
  // the two disagree.
  void Absence(const std::string& lpp, const char* rmc, Date od, Date dd, double godz,
               const char* tzyl) {
    pn_.push_back({{"lpp_p", lpp},
                   {"rmc", rmc},
                   {"od", od.empty() ? Value() : Value(od)},
                   {"do", dd.empty() ? Value() : Value(dd)},
                   {"godz", godz},
                   {"tzyl", tzyl}});
  }

  Walked Walk() {
    // Vectors left empty are written as well, so that the tables describe this case and not the
    // one before.
    firm_.WriteRecords("pp", pp_);
    firm_.WriteRecords("pa", pa_);
    firm_.WriteRecords("pc", pc_);
    firm_.WriteRecords("pn", pn_);
    firm_.WriteRecords("hour", hour_);
    firm_.WriteRecords("kal", kal_);
    host::Array persons;
    for (const std::string& lpp : persons_) {
      test::PersonSpec spec;
      // The prefix makes nr differ from lpp, so a walk that mixed up the two would not be found
      // under the expected key.
      spec.nr = "n" + lpp;
      spec.lpp_p = lpp;
      persons.push_back(test::MakePerson(spec));
    }
    Walked walked;
    MonthWalkSteps steps;
    steps.person_test = [](const std::string&, const std::string&) { return true; };
    steps.month_writer = [&](const selection::Person& person, const MonthDays& month) {
      // The shared array is read inside the callback, while it stands for this month; after the
      // run it could no longer be matched to one.
      walked[person.nr()][month.month] = {month, host::Runtime::Current().tl()};
    };
    Value qpl = Value::NewArray();
    RunMonthWalk(persons, &qpl, steps);
    EXPECT_TRUE(host::Runtime::Current().tables().Aliases().empty()) << "every table closed";
    return walked;
  }

  test::ScriptedFirm firm_;
  std::vector<test::Record> pp_, pa_, pc_, pn_, hour_, kal_;
  std::vector<std::string> persons_;
};

// kNr has to equal n followed by kA, as Walk() builds it.
const std::string kA = "000001";
const std::string kNr = "n000001";

TEST_F(MonthWalkTest, DayTableCases) {
  static const struct Case {
    const char* what;
    std::function<void(MonthWalkTest&)> setup;
    std::function<void(const Walked&)> check;
  } cases[] = {
      {"a state from the 15th: the days before it have no norm and no time",
       [](MonthWalkTest& t) {
         t.Employee(kA);
         t.State(kA, D(2022, 3, 15), Date());
         // The 14th is before the state, so its 2 hours must vanish. The 15th gets its norm of 8
         // plus 1, which is 9.
         t.Sheet(kA, "1", "03", {{14, 2.0}, {15, 1.0}});
       },
       [](const Walked& w) {
         EXPECT_EQ(Months(w, kNr), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
         const MonthDays& m = w.at(kNr).at(3).days;
         EXPECT_EQ(m.norm[14], 0);
         EXPECT_EQ(m.worked[14], 0) << "no time sheet before the state";
         EXPECT_EQ(m.norm[15], 8);
         EXPECT_EQ(m.worked[15], 9);
         EXPECT_EQ(m.norm[19], 0) << "a Saturday";
       }},
      {"a state that ended in March is the last state: no month after March",
       [](MonthWalkTest& t) {
         t.Employee(kA);
         t.State(kA, D(2021, 1, 1), D(2022, 3, 20));
       },
       [](const Walked& w) {
         EXPECT_EQ(Months(w, kNr), (std::vector<int>{1, 2, 3}));
         // The state ends on a Sunday, so the nearest working days are tested: Friday the 18th and
         // Monday the 21st.
         EXPECT_EQ(w.at(kNr).at(3).days.norm[18], 8);
         EXPECT_EQ(w.at(kNr).at(3).days.norm[21], 0) << "after the end date";
       }},
      {"a rehire later in the year is computed from his new state",
       [](MonthWalkTest& t) {
         t.Employee(kA);
         t.State(kA, D(2021, 1, 1), D(2022, 3, 31));
         t.State(kA, D(2022, 9, 12), Date());
       },
       [](const Walked& w) {
         EXPECT_EQ(Months(w, kNr), (std::vector<int>{1, 2, 3, 9, 10, 11, 12}));
         // The 9th of September is a Friday, so its zero comes from the gap between the states and
         // not from a weekend.
         EXPECT_EQ(w.at(kNr).at(9).days.norm[9], 0);
         EXPECT_EQ(w.at(kNr).at(9).days.norm[12], 8);
       }},
      {"a state from June: January to May passed over",
       [](MonthWalkTest& t) {
         t.Employee(kA);
         t.State(kA, D(2022, 6, 1), Date());
       },
       [](const Walked& w) {
         EXPECT_EQ(Months(w, kNr), (std::vector<int>{6, 7, 8, 9, 10, 11, 12}));
       }},
      {"a free day of the list has no norm; kind 3 on it counts apart",
       [](MonthWalkTest& t) {
         t.hour_ = {{{"pn", 8.0}, {"wt", 8.0}, {"sr", 8.0}, {"cz", 8.0}, {"pt", 8.0}, {"so", 8.0}}};
         t.Employee(kA, "S");
         t.State(kA, D(2021, 1, 1), Date());
         // Just the 4 hours of the Saturday count as kind 3 without a norm; the hour on the
         // Monday, a day with a norm, stays out of that sum.
         t.Sheet(kA, "3", "04", {{2, 4.0}, {4, 1.0}});  // a Saturday, a Monday
         t.Sheet(kA, "1", "04", {{2, 0.30}});
       },
       [](const Walked& w) {
         const Seen& april = w.at(kNr).at(4);
         EXPECT_EQ(april.days.norm[2], 0) << "Saturday, with hours in the settings";
         // No norm, 4 hours of kind 3 and 0.30 of kind 1.
         EXPECT_EQ(april.days.worked[2], 4.30);
         EXPECT_EQ(april.days.norm[18], 0) << "Easter Monday";
         EXPECT_EQ(april.tl[day_cells::kSheet3NoNorm - 1].number(), 4.0);
         EXPECT_EQ(april.tl[day_cells::kSheet1 - 1].number(), 0.30);
       }},
      {"an individual calendar gives the norms, a Saturday too",
       [](MonthWalkTest& t) {
         t.Employee(kA, "G", "000007");
         t.State(kA, D(2021, 1, 1), Date());
         test::Record march = {{"nr", "000007"}, {"rok", "2022"}, {"mc", "03"}};
         // The 5th is a Saturday and the 8th a Tuesday. The other days of the record stay blank
         // and so have no norm, working days included.
         march.push_back({"d5", 6.30});
         march.push_back({"d8", 12.0});
         t.kal_.push_back(march);
       },
       [](const Walked& w) {
         const MonthDays& m = w.at(kNr).at(3).days;
         EXPECT_EQ(m.norm[5], 6.30);
         EXPECT_EQ(m.norm[7], 0) << "a Monday the calendar leaves free";
         EXPECT_EQ(m.norm[8], 12.0);
         // The 4th is a Monday with 8 hours in the settings, so a missing calendar month does not
         // fall back to them.
         EXPECT_EQ(w.at(kNr).at(4).days.norm[4], 0) << "no calendar record for April";
       }},
      {"12 hours from Friday to Monday",
       [](MonthWalkTest& t) {
         t.Employee(kA);
         t.State(kA, D(2021, 1, 1), Date());
         t.Absence(kA, "202203", D(2022, 3, 4), D(2022, 3, 7), 12.0, "U");
       },
       [](const Walked& w) {
         const Seen& m = w.at(kNr).at(3);
         EXPECT_EQ(m.days.worked[4], 0);
         // Friday takes 8 of the 12 hours and the weekend, with no norm, takes none, so 4 are left
         // for Monday: 8 - 4 = 4. The kind still marks all four days.
         EXPECT_EQ(m.days.worked[7], 4);
         EXPECT_EQ(m.days.worked[8], 8);
         for (int d : {4, 5, 6, 7}) EXPECT_EQ(m.tl[day_cells::kKind + d - 1].text(), "U") << d;
         EXPECT_EQ(m.tl[day_cells::kKind + 8 - 1].text(), "");
       }},
      {"more hours than the norms: whole norms spent, time sheets stay, the rest dropped",
       [](MonthWalkTest& t) {
         t.Employee(kA);
         t.State(kA, D(2021, 1, 1), Date());
         t.Sheet(kA, "1", "03", {{8, 2.0}});
         t.Absence(kA, "202203", D(2022, 3, 8), D(2022, 3, 9), 40.0, "L");
       },
       [](const Walked& w) {
         const MonthDays& m = w.at(kNr).at(3).days;
         // The two norms take 16 of the 40 hours. The 2 hours from the time sheet are not
         // consumed, and the 24 left over must not spill onto the 10th.
         EXPECT_EQ(m.worked[8], 2);
         EXPECT_EQ(m.worked[9], 0);
         EXPECT_EQ(m.worked[10], 8);
       }},
      {"two absences on one day: each spends up to the norm, the later kind stays",
       [](MonthWalkTest& t) {
         t.Employee(kA);
         t.State(kA, D(2021, 1, 1), Date());
         t.Absence(kA, "202203", D(2022, 3, 10), D(2022, 3, 10), 5.0, "A");
         t.Absence(kA, "202203", D(2022, 3, 10), D(2022, 3, 10), 5.0, "B");
       },
       [](const Walked& w) {
         const Seen& m = w.at(kNr).at(3);
         // Together 10 hours meet a norm of 8, and the day ends at 0, not -2.
         EXPECT_EQ(m.days.worked[10], 0);
         EXPECT_EQ(m.tl[day_cells::kKind + 10 - 1].text(), "B");
       }},
      {"a negative time-sheet day is floored at zero",
       [](MonthWalkTest& t) {
         t.Employee(kA);
         t.State(kA, D(2021, 1, 1), Date());
         t.Sheet(kA, "2", "03", {{11, -10.0}});
       },
       [](const Walked& w) {
         const Seen& m = w.at(kNr).at(3);
         // The norm of 8 less 10 would be -2. The floor applies to the day alone: the sum for kind
         // 2 below keeps its -10.
         EXPECT_EQ(m.days.worked[11], 0);
         EXPECT_EQ(m.tl[day_cells::kSheet2 - 1].number(), -10.0);
       }},
      {"an absence filed under another month changes nothing",
       [](MonthWalkTest& t) {
         t.Employee(kA);
         t.State(kA, D(2021, 1, 1), Date());
         t.Absence(kA, "202204", D(2022, 3, 14), D(2022, 3, 14), 8.0, "U");
       },
       [](const Walked& w) {
         EXPECT_EQ(w.at(kNr).at(3).days.worked[14], 8);
         EXPECT_EQ(w.at(kNr).at(4).days.worked[14], 8) << "its dates are not in April";
       }},
      {"an absence crossing a month end places only its days of the month",
       [](MonthWalkTest& t) {
         t.Employee(kA);
         t.State(kA, D(2021, 1, 1), Date());
         t.Absence(kA, "202203", D(2022, 3, 31), D(2022, 4, 1), 16.0, "U");
       },
       [](const Walked& w) {
         const Seen& march = w.at(kNr).at(3);
         // Of the 16 hours, 8 fall on 31 March. The other 8 are lost, since April skips a record
         // filed under March.
         EXPECT_EQ(march.days.worked[31], 0);
         EXPECT_EQ(march.days.worked[1], 8) << "1 April is not 1 March";
         EXPECT_EQ(march.tl[day_cells::kKind + 1 - 1].text(), "");
         EXPECT_EQ(w.at(kNr).at(4).days.worked[1], 8) << "filed under March";
       }},
      {"an absence without dates or ending before it starts changes nothing",
       [](MonthWalkTest& t) {
         t.Employee(kA);
         t.State(kA, D(2021, 1, 1), Date());
         t.Absence(kA, "202203", Date(), D(2022, 3, 2), 8.0, "U");
         t.Absence(kA, "202203", D(2022, 3, 3), Date(), 8.0, "U");
         t.Absence(kA, "202203", D(2022, 3, 9), D(2022, 3, 8), 8.0, "U");
       },
       [](const Walked& w) {
         const MonthDays& m = w.at(kNr).at(3).days;
         // These are the working days the three records touch; if a blank or reversed range were
         // applied, one of them would drop below 8.
         for (int d : {1, 2, 3, 8, 9}) EXPECT_EQ(m.worked[d], 8) << d;
       }},
      {"a person missing from pp is walked on the standard calendar and the run goes on",
       [](MonthWalkTest& t) {
         t.persons_.push_back("000009");  // no pp record
         t.State("000009", D(2021, 1, 1), Date(), 1, 2);
         t.Employee(kA);
         t.State(kA, D(2022, 12, 1), Date());
       },
       [](const Walked& w) {
         EXPECT_EQ(Months(w, "n000009").size(), 12u);
         EXPECT_EQ(w.at("n000009").at(3).days.norm[1], 4) << "half time";
         // The second person is still walked after the one without a pp record, and his state
         // begins in December.
         EXPECT_EQ(Months(w, kNr), (std::vector<int>{12}));
       }},
      {"no contract state at all: no month",
       [](MonthWalkTest& t) {
         t.Employee(kA, "G");
         t.Sheet(kA, "1", "03", {{1, 2.0}});
       },
       [](const Walked& w) { EXPECT_EQ(Months(w, kNr), std::vector<int>{}); }},
      {"the shared array holds the month's table",
       [](MonthWalkTest& t) {
         t.Employee(kA);
         t.State(kA, D(2021, 1, 1), D(2022, 2, 28));
         t.State(kA, D(2022, 3, 1), Date(), 3, 4);
       },
       [](const Walked& w) {
         const host::Array& tl = w.at(kNr).at(2).tl;
         EXPECT_EQ(tl[day_cells::kLabel + 1 - 1].text(), " 1 Wt");
         EXPECT_EQ(tl[day_cells::kLabel + 28 - 1].text(), "28 Pn");
         EXPECT_EQ(tl[day_cells::kLabel + 29 - 1].text(), "") << "February has 28 days";
         EXPECT_EQ(tl[day_cells::kMonthNorm - 1].number(), 160.0);
         // February has 20 working days of 8 hours. The full-time state then in force gives 160,
         // although the fraction cells below already hold the 3/4 of the later state.
         EXPECT_EQ(tl[day_cells::kMonthWorked - 1].number(), 160.0);
         EXPECT_EQ(tl[day_cells::kFractionNumerator - 1].number(), 3) << "December's state";
         EXPECT_EQ(tl[day_cells::kFractionDenominator - 1].number(), 4);
         EXPECT_EQ(tl[day_cells::kZero - 1].number(), 0);
         EXPECT_EQ(w.at(kNr).at(3).days.norm[1], 6.0) << "3/4 of 8 hours";
       }},
  };
  // The trace puts the case's text into a failure message, which would otherwise give just a line
  // shared by the loop.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    c.setup(*this);
    c.check(Walk());
  }
}

}  // namespace
}  // namespace zyl::enova
