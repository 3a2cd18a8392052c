/*
 * Checks which contract state USTAW_PA leaves table pa on for an employee and a month, what it
 * returns, and which fraction it puts into the array passed to it. The fixture's Write builds and
 * opens pa, the call under test moves its record pointer, and Stand reads that pointer back
 * through the current runtime, so Write has to come first. A separate test opens a parameter table
 * with OPEN_STR from the folder held in Qsys(150).
 */
#include "host/lib/payroll_params.h"

#include <gtest/gtest.h>

#include "host/base/error.h"
#include "host/lib/catalog.h"
#include "support/scripted_firm.h"

namespace zyl::host {
namespace {

// One contract state: update date, from, to ("" open), fraction.
struct State {
  const char* update;
  const char* from;
  const char* to;
  int numerator = 1, denominator = 1;
};

class UstawPaTest : public ::testing::Test {
 protected:
  // Writes the states of employee 000001 (a second employee's state between
  // them in record order), opens pa in the order the lists leave it.
  void Write(const std::vector<State>& states) {
    std::vector<std::vector<Value>> rows;
    int sequence = 0;
    // The other employee's row takes record 1, so state n of the list is record n + 1, which Stand
    // undoes. A search that ignored the employee could stop here.
    rows.push_back({"000009", "000002", PaSortKey(Date::Parse("2020-01-01"), 1), "2020-01-01",
                    "2000-01-01", ""});
    for (const State& s : states) {
      // rows.size() is 1 for the first state, which gives 000001; the text keeps its six
      // characters up to nine states.
      rows.push_back({"00000" + std::to_string(rows.size()), "000001",
                      PaSortKey(Date::Parse(s.update), ++sequence), s.update, s.from, s.to});
      // Six values are set so far. The resize fills fields 7 to 12 with empty ones, so the two
      // pushes land at indexes 12 and 13.
      rows.back().resize(kP18, Value());
      rows.back().push_back(s.numerator);
      rows.back().push_back(s.denominator);
    }
    firm_.MakeFirmTable("pa", rows);
    OPEN_PA().SetOrder("lpp");
  }
  // The record (from 1 among the states written) pa stands on; 0 blank.
  int Stand() {
    Table& pa = Runtime::Current().tables().Get("pa");
    return pa.Eof() ? 0 : static_cast<int>(pa.RecNo()) - 1;
  }
  static constexpr size_t kP18 = 12;  // p18 and p19 are the 13th and 14th fields

  test::ScriptedFirm firm_;
  Value qpl_;
};

// March 2022 ends on 2022-03-31. Of the updates 2020-01-01, 2022-03-31 and 2022-04-01 the second
// wins, as the last day still counts. When the overlapping states have only later updates,
// 2022-05-10 and 2022-04-02, the earlier date wins, again the second state.
TEST_F(UstawPaTest, PicksTheStateValidInTheMonth) {
  static const struct {
    const char* name;
    std::vector<State> states;
    const char* month;
    bool valid;
    int stand;  // mode "": the state it stands on, 0 the blank record
  } cases[] = {
      {"one open state", {{"2020-01-01", "2020-01-01", ""}}, "202203", true, 1},
      {"starts inside the month", {{"2022-03-20", "2022-03-20", ""}}, "202203", true, 1},
      {"ended before the month", {{"2020-01-01", "2020-01-01", "2022-02-28"}}, "202203", false, 0},
      {"latest update on or before the month's end",
       {{"2020-01-01", "2020-01-01", ""},
        {"2022-03-31", "2020-01-01", ""},
        {"2022-04-01", "2020-01-01", ""}},
       "202203",
       true,
       2},
      {"every overlapping state updated later: the first update",
       {{"2022-05-10", "2020-01-01", ""}, {"2022-04-02", "2020-01-01", ""}},
       "202203",
       true,
       2},
      {"a change inside the month: both overlap, the later update wins",
       {{"2020-01-01", "2020-01-01", "2022-03-14"}, {"2022-03-10", "2022-03-15", ""}},
       "202203",
       true,
       2},
      {"a gap between two states",
       {{"2020-01-01", "2020-01-01", "2022-01-31"}, {"2022-04-01", "2022-04-01", ""}},
       "202203",
       false,
       0},
      {"an empty start counts as open", {{"2020-01-01", "", "2022-12-31"}}, "202203", true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write(c.states);
    EXPECT_EQ(USTAW_PA("000001", c.month, Value(""), &qpl_), c.valid);
    EXPECT_EQ(Stand(), c.stand);
    EXPECT_EQ(Runtime::Current().tables().Get("pa").order(), "lpp");  // left as it was
  }
}

TEST_F(UstawPaTest, ModeOneStandsOnTheNearestStateOutsideTheMonth) {
  static const struct {
    const char* name;
    std::vector<State> states;
    int stand;
  } cases[] = {
      {"the one that ended last before the month",
       {{"2019-01-01", "2019-01-01", "2019-12-31"},
        {"2020-01-01", "2020-01-01", "2022-01-31"},
        {"2022-06-01", "2022-06-01", ""}},
       2},
      {"else the first that starts after it",
       {{"2022-09-01", "2022-09-01", ""}, {"2022-06-01", "2022-06-01", "2022-08-31"}},
       2},
      {"no state at all", {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write(c.states);
    // The result is false even where pa ends on a state: it tells whether one is valid in the
    // month, not whether a record was found.
    EXPECT_FALSE(USTAW_PA("000001", "202203", Value(1), &qpl_));
    EXPECT_EQ(Stand(), c.stand);
  }
}

TEST_F(UstawPaTest, FillsTheFractionIntoAFreshArray) {
  Write({{"2020-01-01", "2020-01-01", "", 1, 2}});
  QPL_NEW(&qpl_);
  const Value before = qpl_;
  // The second call has to put a new array into qpl_, not reset the old one in place, so the
  // pointer is compared with the one in before.
  QPL_NEW(&qpl_);
  ASSERT_TRUE(qpl_.is_array());
  EXPECT_NE(qpl_.array(), before.array());
  ASSERT_EQ(qpl_.array()->size(), static_cast<size_t>(kQplSize));
  const Value& norms = (*qpl_.array())[kQplDayNorms - 1];
  ASSERT_TRUE(norms.is_array());
  EXPECT_EQ(norms.array()->size(), 31u);
  EXPECT_EQ((*norms.array())[30], Value(0));

  EXPECT_TRUE(USTAW_PA("000001", "202203", Value(""), &qpl_));
  EXPECT_EQ((*qpl_.array())[0], Value(1));
  EXPECT_EQ((*qpl_.array())[1], Value(2));
  // March 2019 lies before the only state, so the 1 left by the call above must be overwritten
  // with 0, not kept.
  EXPECT_FALSE(USTAW_PA("000001", "201903", Value(""), &qpl_));
  EXPECT_EQ((*qpl_.array())[0], Value(0));  // the blank record
  EXPECT_EQ(Qpl(1), Value());               // the runtime's Qpl untouched
}

TEST_F(UstawPaTest, ABadMonthOrNoOpenHistoryIsAnError) {
  Value qpl;
  // This check must precede Write, which opens pa.
  EXPECT_THROW(USTAW_PA("000001", "202203", Value(""), &qpl), HostError);  // pa not open
  Write({});
  EXPECT_THROW(USTAW_PA("000001", "2022", Value(""), &qpl), HostError);
}

TEST(OpenStr, OpensAParameterTableOfTheFirmRoot) {
  // The firm has to exist before Runtime::Current() is used, as this test enters no scope of its
  // own.
  test::ScriptedFirm firm;
  Runtime::Current().settings().Qsys(150) = firm.root() + "/";
  test::MakeTable(firm.root() + "/pl_ulga.dbf", FieldSpecs(*FindCatalogFile("pl_ulga.dbf")),
                  {{"2022", 1, 2, 3, 4, 5}});
  Table& pul = OPEN_STR("pl_ulga.dbf", "pul");
  EXPECT_EQ(pul.alias(), "pul");
  EXPECT_EQ(pul.Text("rok"), "2022");
  EXPECT_EQ(Runtime::Current().tables().Selected(), &pul);
  EXPECT_THROW(OPEN_STR("pl_min.dbf", "mis"), HostError);  // not there
  EXPECT_THROW(OPEN_STR("nieznana.dbf", "x"), HostError);
}

}  // namespace
}  // namespace zyl::host
