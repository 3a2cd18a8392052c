/*
 * Runs the payroll list export on small made-up firms and checks the CSV files it leaves in the
 * work directory. The fixture keeps the firm's tables in memory; a test edits them, Run writes
 * them out and calls MAKE_ENOVA_UMP_CSV, and File parses a finished list back into lines. Edits
 * made after the tables are written therefore do not reach that run. One group of tests checks
 * single columns of a month's row, another how rows are split over numbered files, and the rest
 * the choice of persons, the interrupt question and the progress box. The export's result counts
 * the files that hold rows, so a file with only a header is left out of it.
 */
#include "enova/ump_csv.h"

#include <gtest/gtest.h>

#include <map>

#include "enova/enova_files.h"
#include "enova/payroll_csv_read.h"
#include "enova/payroll_firm.h"
#include "host/lib/catalog.h"
#include "host/lib/files.h"
#include "host/runtime/qsys.h"
#include "host/runtime/runtime.h"
#include "host/testing/dialogs_scripted.h"
#include "support/person_list.h"
#include "support/test_files.h"

namespace zyl::enova {
namespace {

using host::Value;
using Lines = std::vector<std::vector<std::string>>;

std::string PayrollFile(size_t number) { return PayrollWorkName(static_cast<int>(number)); }

// Pads to six digits, so 12 becomes "000012". The number must have at most six digits: with seven,
// the unsigned subtraction wraps and the string constructor throws.
std::string Employee(int n) {
  std::string digits = std::to_string(n);
  return std::string(6 - digits.size(), '0') + digits;
}

// A payroll-history record of an employee: a plain month of 5000 gross.
test::Record Month(int employee, const char* zmc, const test::Record& more = {}) {
  // The amounts are tied together by the expected columns: p22, p23 and p24 make 488 + 75 + 122.5
  // = 685.5, the contributions taken off when the pay-out has to be computed. A case that needs
  // another value passes it in more, where {"p43", 0} switches off the ready pay-out of 3700. The
  // wmc field starts equal to zmc, and a case that separates the two overrides it.
  test::Record r = {{"lpp_p", Employee(employee)},
                    {"zmc", zmc},
                    {"wmc", zmc},
                    {"dataw", "2022-01-28"},
                    {"p8", 5000},
                    {"p11", 250},
                    {"p14", 5000},
                    {"p15", 5000},
                    {"p16", 4315},
                    {"p17", 488},
                    {"p18", 325},
                    {"p19", 83.5},
                    {"p20", 122.5},
                    {"p21", 5},
                    {"p22", 488},
                    {"p23", 75},
                    {"p24", 122.5},
                    {"p27", 387},
                    {"p30", 43.76},
                    {"p31", 400},
                    {"p32", 256},
                    {"p43", 3700},
                    {"p51", 1200},
                    {"p139", 5000}};
  r.insert(r.end(), more.begin(), more.end());  // later fields win
  return r;
}

// The key is A and the last five digits of the employee number, "A00001" for employee 1, so two
// states of one employee get the same key unless the caller changes it. An empty end date leaves
// the state open. Keep lpp as the first field, because the golden test replaces it by position.
test::Record State(int employee, const char* from, const char* to = "") {
  return {{"lpp", "A" + Employee(employee).substr(1)},
          {"lpp_p", Employee(employee)},
          {"sort", host::PaSortKey(host::Date::Parse(from), 1)},
          {"p42", from},
          {"p5", from},
          {"p6", to}};
}

// Gives each test one paid employee and three sources of pay components: the ff table for the
// settlement year 2022, archives for 2021 and 2017, and none for other years such as 2020, where
// the row is built from the history and the absences. Tests replace single tables of payroll_ and
// keep the rest.
class UmpCsvTest : public ::testing::Test {
 protected:
  UmpCsvTest() {
    // Members are constructed before this body runs, so firm_ already exists when the setting is
    // stored. A test that makes a firm of its own has to store it again.
    host::Qsys(host::qsys::kSettlementYear) = "2022";
    payroll_.tables["psd"] = {{{"nr", "S01"}, {"nazwa", "Dodatek"}},
                              {{"nr", "S02"}, {"nazwa", "Premia uznaniowa"}}};
    payroll_.tables["psm"] = {{{"nr", "M01"}, {"nazwa", "Zaliczka"}}};
    // Two additions and one deduction fill the last three columns of a line: 76 and 77 take 11 and
    // 22, and 78 takes 33. The line width of 78 asserted in MonthRows includes them.
    payroll_.addition_fields = 2;
    payroll_.deduction_fields = 1;
    // The two years differ in u1, 43.76 against 300, which lets the interrupt test tell from
    // Qsys(71) which year's record was loaded last.
    payroll_.pul = {
        {{"rok", "2021"},
         {"u1", 43.76},
         {"k0", 111.25},
         {"k1", 139.06},
         {"ulga", 43.76},
         {"pod", 17}},
        {{"rok", "2022"}, {"u1", 300}, {"k0", 250}, {"k1", 300}, {"ulga", 425}, {"pod", 12}}};
    // Serves the March 2022 case. Column 51 is a sum, p35 + p57 = 100 + 50 = 150, while p53, p206,
    // p106 and p123 each reach a column unchanged as 4100, 6, 7 and 9.
    payroll_.tables["ff"] = {{{"mc", "03"},
                              {"lpp_p", "000001"},
                              {"p53", 4100},
                              {"p35", 100},
                              {"p57", 50},
                              {"p106", 7},
                              {"p123", 9},
                              {"p206", 6},
                              {"p81", 70},
                              {"p84", 30},
                              {"p82", 40}}};
    payroll_.additions = {{"03", "000001", 11, 22}};
    payroll_.deductions = {{"M", "03", "000001", 0, Value(), "", 0, 33}};
    // The small amounts are chosen so that the sums can be told apart: column 74 is p101 + p106 +
    // p119 = 1 + 2 + 3 = 6, and column 75 is p123 + p124 = 4 + 5 = 9. Column 73 adds p55 to the p9
    // of the history record, 10 + 20 = 30. The same record serves both archive years, yet p206
    // shows in column 68 for 2021 and not for 2017.
    const test::Record archived = {{"mc", "05"}, {"lpp_p", "000001"}, {"p53", 3900}, {"p55", 10},
                                   {"p101", 1},  {"p106", 2},         {"p119", 3},   {"p123", 4},
                                   {"p124", 5},  {"p206", 6}};
    payroll_.archives[2021] = {archived};
    payroll_.archives[2017] = {archived};
    AddEmployees(1);
  }

  // Employees 1..n in pp with a state open since 2015.
  void AddEmployees(int n) {
    auto& pp = payroll_.tables["pp"];
    auto& pa = payroll_.tables["pa"];
    // Starts from empty tables because the constructor has already added employee 1, and because
    // MonthRows calls this for every case to undo the register or history put in by the case
    // before.
    pp.clear();
    pa.clear();
    for (int e = 1; e <= n; ++e) {
      // The leading blank in p39 is deliberate: column 9 must still read "0110", trimmed and cut
      // to four characters.
      pp.push_back({{"lpp", Employee(e)}, {"p39", " 011000"}});
      pa.push_back(State(e, "2015-01-01"));
    }
  }

  host::Array Persons(int n) {
    host::Array persons;
    for (int e = 1; e <= n; ++e) {
      // The zeros are a fixed prefix, not padding, so employee 12 gets "00012". Payroll records
      // are tied to a person by lpp_p, which does have a fixed width.
      persons.push_back(test::MakePerson({.nr = "000" + std::to_string(e),
                                          .lpp_p = Employee(e),
                                          .nazwisko = "Wiśniewska",
                                          .imie = "Ewa"}));
    }
    return persons;
  }

  // Runs the lists over employees 1..n; the files' lines.
  int Run(int n = 1, double limit = 1000, std::string_view first_month = "") {
    // Writes the tables anew on every call, so a test can change payroll_ between two runs.
    payroll_.Write(firm_);
    return MAKE_ENOVA_UMP_CSV(Persons(n), first_month, limit);
  }
  Lines File(int number) { return test::ReadPayrollList(firm_.work() + PayrollFile(number)); }

  test::ScriptedFirm firm_;
  test::PayrollFirm payroll_;
};

// One month row and what some of its columns hold.
struct RowCase {
  const char* name;
  std::vector<test::Record> ph;
  std::vector<test::Record> pn = {};
  // Keys count columns from 1, as the list does, so key 10 is element 9 of the parsed line.
  // Columns without a key go unchecked.
  std::map<int, std::string> columns = {};  // of the first line after the header
  std::map<int, std::string> second = {};   // of the second line, when there is one
  std::vector<test::Record> pp = {};        // replaces the register
  std::vector<test::Record> pa = {};        // replaces the history
  size_t lines = 2;                         // header included
};

// A month with both pay and maternity benefit becomes two lines, the benefit first and the rest
// second. For 202207 with p41 3600 the tax on the benefit is 12% of 3000 = 360, so 2640 is paid on
// the first line and 4000 - 2640 = 1360 on the second, and the advance of 400 leaves 40. For
// 202206 it is 17%, 510, which exceeds 400, so the second line's advance stops at 0. With p41 3050
// the advance is shared instead: 400 * 3000 / 3050 gives 393, leaving 7.
TEST_F(UmpCsvTest, MonthRows) {
  // With p43 at 0 the pay-out is computed from the other fields; p92 T leaves out the 387 of p27,
  // which raises 3666.5 to 4053.5. Under 26, p143 and z51_26 reduce the contributions: 685.5 - 10
  // - 5 = 670.5. In the whole maternity month, column 54 adds both absences and the kwotaw, 1000 +
  // 1500 + 500 = 3000, but shows the dates of the second absence alone. The month before 2021
  // without components takes column 73 from p37 + p38 = 5 + 6 = 11.
  const std::vector<RowCase> cases = {
      {"the list and the month's period",
       {Month(1, "202206")},
       {},
       {{1, "0001"},
        {2, "Wiśniewska Ewa"},
        {3, "LPE/2022/06"},
        {4, "FIRMA"},
        {5, "2022-06-01"},
        {6, "2022-06-30"},
        {7, "2022-01-28"},
        {9, "0110"},
        {10, "3700"}}},
      {"the period narrowed to the contract state",
       {Month(1, "202206")},
       {},
       {{5, "2022-06-10"}, {6, "2022-06-20"}},
       {},
       {},
       {State(1, "2022-06-10", "2022-06-20")}},
      {"pay-out computed with health",
       {Month(1, "202206", {{"p43", 0}, {"p37", 10}, {"p38", 5}, {"p39", 20}})},
       {},
       {{10, "3666.5"}}},  // 5000 - 685.5 - 256 - 387 + 10 + 5 - 20
      {"pay-out computed without health (p92 T)",
       {Month(1, "202206", {{"p43", 0}, {"p37", 10}, {"p38", 5}, {"p39", 20}})},
       {},
       {{10, "4053.5"}},
       {},
       {{{"lpp", "000001"}, {"p39", "011000"}, {"p92", "T"}}}},
      {"no accident base: the pension base",
       {Month(1, "202206", {{"p139", 0}, {"p14", 4800}})},
       {},
       {{20, "4800"}, {22, "4800"}, {35, "4800"}}},
      {"zeros: written in 10-17 and 35-48, empty from 18 on",
       {Month(1, "202206", {{"p11", 0}})},
       {},
       {{11, "0"}, {13, "0"}, {33, ""}, {34, ""}, {40, "0"}, {45, "0"}, {49, ""}, {52, ""}}},
      {"under 26",
       {Month(1, "202206",
              {{"is_26l", "T"},
               {"p9", 100},
               {"br_26", 50},
               {"p152", 30},
               {"p143", 10},
               {"z51_26", 5}})},
       {},
       {{40, "5020"}, {41, "670.5"}, {46, "0"}, {48, "0"}}},
      {"2022 relief, digits 010",
       {Month(1, "202206", {{"is_152", "T"}})},
       {},
       {{40, "0"}, {41, "685.5"}, {46, "5000"}, {47, "0"}, {48, "0"}},
       {},
       {},
       {[] {
         // The number 10 is read as the three digits 010. Together with is_152 T this puts the
         // 5000 in column 46.
         test::Record r = State(1, "2015-01-01");
         r.push_back({"p38", 10});
         return r;
       }()}},
      {"2022 relief, digits 110",
       {Month(1, "202206", {{"is_152", "T"}})},
       {},
       {{46, "0"}, {48, "5000"}},
       {},
       {},
       {[] {
         // A leading 1, as in 110, moves the same 5000 from column 46 to column 48.
         test::Record r = State(1, "2015-01-01");
         r.push_back({"p38", 110});
         return r;
       }()}},
      {"the tax-advance record of the month paid",
       {Month(1, "202206")},
       {},
       {{42, "0"}, {43, "3"}, {44, "2"}, {45, "0"}}},
      {"no tax-advance record",
       {Month(1, "202206", {{"wmc", "202207"}})},
       {},
       {{42, "0"}, {43, "0"}, {44, "0"}}},
      {"a month of the settlement year: components, additions, deductions",
       {Month(1, "202203")},
       {},
       {{50, "4100"},
        {51, "150"},
        {53, "70"},
        {55, ""},
        {68, "6"},
        {69, "70"},
        {73, ""},
        {74, "7"},
        {75, "9"},
        {76, "11"},
        {77, "22"},
        {78, "33"}}},
      {"a month of an archive year",
       {Month(1, "202105", {{"p9", 20}})},
       {},
       {{50, "3900"}, {68, "6"}, {73, "30"}, {74, "6"}, {75, "9"}, {76, ""}, {78, ""}}},
      {"an archive month of 2017: no maintenance column",
       {Month(1, "201705")},
       {},
       {{50, "3900"}, {68, ""}, {75, "9"}}},
      {"a month of a year without components: history and absences",
       {Month(1, "202005",
              {{"p37", 5}, {"p38", 6}, {"p39", 7}, {"p52", 80}, {"p53", 20}, {"p10", 1}})},
       {{{"lpp_p", "000001"}, {"rmc", "202005"}, {"tzyl", "Wch"}, {"kwota", 100}},
        {{"lpp_p", "000001"}, {"rmc", "202005"}, {"tzyl", "Zch"}, {"tzus", "314"}, {"kwota", 50}},
        {{"lpp_p", "000001"}, {"rmc", "202005"}, {"tzyl", "Zch"}, {"tzus", "313"}, {"kwota", 9}}},
       {{50, "4900"},
        {51, "100"},
        {53, "100"},
        {54, ""},
        {56, ""},
        {69, ""},
        {70, "50"},
        {73, "11"},
        {74, "7"},
        {75, ""},
        {76, ""},
        {78, ""}}},
      {"a whole maternity month",
       {Month(1, "202207", {{"p8", 0}, {"p10", 3000}, {"p43", 2600}})},
       {{{"lpp_p", "000001"},
         {"rmc", "202207"},
         {"tzyl", "Zmc"},
         {"kwota", 1000},
         {"od", "2022-07-01"},
         {"do", "2022-07-10"}},
        {{"lpp_p", "000001"},
         {"rmc", "202207"},
         {"tzyl", "Zmc"},
         {"kwota", 1500},
         {"kwotaw", 500},
         {"od", "2022-07-11"},
         {"do", "2022-07-31"}}},
       {{9, "0110;1240"}, {10, "2600"}, {11, "0"},    {12, ""},  {15, "43.76"},
        {16, "400"},      {17, "256"},  {18, "3000"}, {19, "0"}, {24, "585.6"},
        {25, "0"},        {26, "240"},  {27, "0"},    {33, ""},  {35, ""},
        {42, ""},         {48, ""},     {50, ""},     {53, ""},  {54, "3000;2022-07-11...31"},
        {55, ""},         {76, ""},     {78, ""}}},
      {"a split month after 202206 above the threshold",
       {Month(1, "202207", {{"p8", 2000}, {"p10", 3000}, {"p41", 3600}, {"p43", 4000}})},
       {{{"lpp_p", "000001"},
         {"rmc", "202207"},
         {"tzyl", "Zmc"},
         {"kwota", 3000},
         {"od", "2022-07-01"},
         {"do", "2022-07-31"}}},
       {{9, "0110;1240"},
        {10, "2640"},
        {15, "0"},
        {16, "360"},
        {17, "360"},
        {18, "3000"},
        {35, ""},
        {54, "3000;2022-07-01...31"}},
       {{9, "0110"},
        {10, "1360"},
        {15, "43.76"},
        {16, "40"},
        {17, "0"},
        {35, "5000"},
        {50, "5000#1200;2022-07-01...31"},
        {54, "0"}},
       {},
       {},
       3},
      {"a split month of 202206: the rate 0.17",
       {Month(1, "202206", {{"p8", 2000}, {"p10", 3000}, {"p41", 3600}, {"p43", 4000}})},
       {{{"lpp_p", "000001"},
         {"rmc", "202206"},
         {"tzyl", "Zmc"},
         {"kwota", 3000},
         {"od", "2022-06-01"},
         {"do", "2022-06-30"}}},
       {{10, "2490"}, {16, "510"}, {17, "510"}},
       {{10, "1510"}, {16, "0"}, {17, "0"}},
       {},
       {},
       3},
      {"a split month below the threshold: the advance shared",
       {Month(1, "202207", {{"p8", 2000}, {"p10", 3000}, {"p41", 3050}, {"p43", 4000}})},
       {{{"lpp_p", "000001"},
         {"rmc", "202207"},
         {"tzyl", "Zmc"},
         {"kwota", 3000},
         {"od", "2022-07-01"},
         {"do", "2022-07-31"}}},
       {{10, "2607"}, {15, "43.76"}, {16, "393"}, {17, "393"}},
       {{10, "1393"}, {15, "43.76"}, {16, "7"}, {17, "0"}},
       {},
       {},
       3},
      {"a split month with p41 0: no tax on the benefit",
       {Month(1, "202207", {{"p8", 2000}, {"p10", 3000}, {"p41", 0}, {"p43", 4000}})},
       {{{"lpp_p", "000001"},
         {"rmc", "202207"},
         {"tzyl", "Zmc"},
         {"kwota", 3000},
         {"od", "2022-07-01"},
         {"do", "2022-07-31"}}},
       {{10, "3000"}, {16, "0"}, {17, "0"}},
       {{10, "1000"}, {16, "400"}, {17, "256"}},
       {},
       {},
       3},
      {"a split month with the base salary blanked",
       {Month(
           1, "202207",
           {{"p8", 2000}, {"p10", 3000}, {"p41", 3600}, {"p139", 0}, {"p15", 0}, {"p43", 4000}})},
       {{{"lpp_p", "000001"},
         {"rmc", "202207"},
         {"tzyl", "Zmc"},
         {"kwota", 3000},
         {"od", "2022-07-01"},
         {"do", "2022-07-31"}}},
       {{50, ""}},
       {{50, "#1200;2022-07-01...31"}},
       {},
       {},
       3},
      {"a negative correction is no maternity month",
       {Month(1, "202207", {{"p10", 100}})},
       {{{"lpp_p", "000001"},
         {"rmc", "202207"},
         {"tzyl", "Zmc"},
         {"kwota", -100},
         {"od", "2022-07-01"},
         {"do", "2022-07-31"}}},
       {{9, "0110"}, {54, "-100"}}},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The reset must come before the overrides below, or a case with its own pp or pa would lose
    // them.
    AddEmployees(1);
    if (!c.pp.empty()) payroll_.tables["pp"] = c.pp;
    if (!c.pa.empty()) payroll_.tables["pa"] = c.pa;
    payroll_.tables["ph"] = c.ph;
    payroll_.tables["pn"] = c.pn;
    // This record is present in every case, but it is found only when the payroll record's wmc is
    // 202206 too. The case with wmc 202207 misses it and shows zeros in columns 42 to 44, where a
    // match gives 0, 3 and 2.
    payroll_.tables["pzal"] = {{{"lpp_p", "000001"},
                                {"zmc", "202206"},
                                {"wmc", "202206"},
                                {"zal_22", 0},
                                {"zal_not", 3},
                                {"zal_zwr", 2}}};
    EXPECT_EQ(Run(), 1);
    const Lines lines = File(1);
    // Both this and the width check have to stop the test, as the loops below index lines and
    // columns directly. A case that fills second must therefore set lines to 3.
    ASSERT_EQ(lines.size(), c.lines);
    for (const auto& line : lines) ASSERT_EQ(line.size(), 78u);
    for (const auto& [column, text] : c.columns) {
      EXPECT_EQ(lines[1][column - 1], text) << "column " << column;
    }
    for (const auto& [column, text] : c.second) {
      EXPECT_EQ(lines[2][column - 1], text) << "second line, column " << column;
    }
  }
}

}  // namespace
}  // namespace zyl::enova

namespace zyl::enova {
namespace {

// Employee 1 has three rows, since February 2020 falls in the gap between his states. Three is
// more than the limit of 2, so employee 2 begins the second file. He passes the limit as well, but
// nobody follows him, so a third file must not appear.
TEST_F(UmpCsvTest, WritesTheGoldenListsSplitAfterTheLimit) {
  AddEmployees(2);
  // Employee 1: no state in February 2020 (between two states).
  payroll_.tables["pa"][0] = State(1, "2015-01-01", "2020-01-31");
  payroll_.tables["pa"].push_back(State(1, "2020-03-01"));
  // The new state would otherwise share the key A00001 with the first one. Index 0 is the lpp
  // field that State puts first.
  payroll_.tables["pa"].back()[0].second = "A00009";
  payroll_.tables["ph"] = {
      Month(1, "202203"),
      Month(1, "202105", {{"p9", 20}}),
      Month(1, "202002"),  // no contract state: no row
      Month(1, "202005", {{"p37", 5}}),
      Month(2, "202207", {{"p8", 0}, {"p10", 3000}, {"p43", 2600}}),
      Month(2, "202208", {{"p8", 2000}, {"p10", 3000}, {"p41", 3600}, {"p43", 4000}}),
      Month(2, "202206", {{"wmc", "202206"}}),
      Month(2, "202206", {{"wmc", "202207"}, {"p8", 100}, {"p43", 80}}),
  };
  // Both absences cover a full month, but the payroll record decides the shape: July has p8 0 and
  // is all benefit, while August has p8 2000 and is split into two lines.
  payroll_.tables["pn"] = {{{"lpp_p", "000002"},
                            {"rmc", "202207"},
                            {"tzyl", "Zmc"},
                            {"kwota", 3000},
                            {"od", "2022-07-01"},
                            {"do", "2022-07-31"}},
                           {{"lpp_p", "000002"},
                            {"rmc", "202208"},
                            {"tzyl", "Zmc"},
                            {"kwota", 3000},
                            {"od", "2022-08-01"},
                            {"do", "2022-08-31"}}};
  EXPECT_EQ(Run(2, 2), 2);
  EXPECT_EQ(test::ReadBytes(firm_.work() + "aa_001.csv"),
            test::ReadBytes(ZYL_TEST_DATA "/enova/ump_aa_001.csv"));
  EXPECT_EQ(test::ReadBytes(firm_.work() + "aa_002.csv"),
            test::ReadBytes(ZYL_TEST_DATA "/enova/ump_aa_002.csv"));
  EXPECT_FALSE(host::FileExists(firm_.work() + "aa_003.csv"));
}

// Employees 1..n, each paid the months of 2022 from January on.
void PayEveryMonth(test::PayrollFirm& payroll, int employees, int months) {
  // Replaces the whole history, so calls do not add up, and zero months leave it empty. Months may
  // go up to 12, each written with two digits, 3 as "202203".
  auto& ph = payroll.tables["ph"];
  ph.clear();
  for (int e = 1; e <= employees; ++e) {
    for (int m = 1; m <= months; ++m) {
      const std::string zmc = "2022" + std::string(m < 10 ? "0" : "") + std::to_string(m);
      ph.push_back(Month(e, zmc.c_str()));
    }
  }
}

// The limit is looked at between employees, and only a count above it starts a new file. With 12
// rows each and a limit of 1000, 83 employees give 996, the 84th brings 1008, and the remaining 6
// give 72. With a limit of 12 the first employee only equals it, so the second still joins the
// file, making 24. Without rows the result is 0, yet file 1 exists with its header.
TEST_F(UmpCsvTest, AFileTakesWholeEmployeesUntilItPassesTheLimit) {
  static const struct {
    const char* name;
    int employees, months;
    double limit;
    int result;
    std::vector<size_t> rows;  // per file, header not counted
  } cases[] = {
      {"limit 1000, 90 employees of 12 months", 90, 12, 1000, 2, {1008, 72}},
      {"a count equal to the limit goes on in the file", 3, 12, 12, 2, {24, 12}},
      {"everything in one file", 3, 2, 1000, 1, {6}},
      {"no row at all", 3, 0, 1000, 0, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AddEmployees(c.employees);
    PayEveryMonth(payroll_, c.employees, c.months);
    EXPECT_EQ(Run(c.employees, c.limit), c.result);
    for (size_t f = 0; f < c.rows.size(); ++f) {
      EXPECT_EQ(File(static_cast<int>(f) + 1).size(), c.rows[f] + 1) << "file " << f + 1;
    }
    EXPECT_FALSE(host::FileExists(firm_.work() + PayrollFile(c.rows.size() + 1)));
    // The cases share one work directory, so a second file left by one case could fail the check
    // for a surplus file in the next.
    host::DEL_KAT(firm_.work(), "aa_*.csv");
  }
}

TEST_F(UmpCsvTest, EmployeesWithoutRowsAfterASplitLeaveAHeaderOnlyFile) {
  AddEmployees(2);
  PayEveryMonth(payroll_, 1, 3);
  // The next file is opened as soon as another employee follows, before it is known whether he has
  // rows.
  EXPECT_EQ(Run(2, 2), 1);
  EXPECT_EQ(File(2).size(), 1u);  // its header only, not counted
}

TEST_F(UmpCsvTest, TheFirstMonthAndThePersonsTaken) {
  AddEmployees(3);
  PayEveryMonth(payroll_, 3, 12);
  payroll_.Write(firm_);
  host::Array persons = Persons(3);
  // The skipped person and the holder without an employee number give no rows, although the
  // holder's 000001 has the same digits as employee 1. Both still count in the progress box, hence
  // four steps for two exported employees.
  persons[1] = test::MakePerson({.nr = "0002", .lpp_p = Employee(2), .ok = false});
  persons.push_back(test::MakePerson({.nr = "0009", .lpp_u = "000001"}));  // a holder only
  EXPECT_EQ(MAKE_ENOVA_UMP_CSV(persons, "202211", 1), 2);
  EXPECT_EQ(File(1).size(), 3u);  // employee 1: November and December
  EXPECT_EQ(File(2).size(), 3u);  // employee 3
  EXPECT_EQ(firm_.dialogs().Of(host::DialogEvent::Type::kProgressStep).size(), 4u);
  EXPECT_EQ(firm_.dialogs().nic_calls(), 4);
}

// The interrupt comes at the second employee. Przerwij keeps the one row already written, from
// December 2021, so the rates of 2021 stay loaded; any other outcome goes on to February 2022 and
// those of 2022.
TEST_F(UmpCsvTest, TheInterruptQuestion) {
  static const struct {
    const char* answer;
    int result;
    std::vector<size_t> rows;
    double u1;  // Qsys[71]: the year of the last month with a row
  } cases[] = {
      {"Nie", 1, {3}, 300},
      {"Przerwij", 1, {1}, 43.76},
      {"", 1, {3}, 300},  // the box closed: go on
  };
  AddEmployees(3);
  payroll_.tables["ph"] = {Month(1, "202112"), Month(2, "202201"), Month(3, "202202")};
  payroll_.Write(firm_);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    // A separate firm for each case keeps the scripted interrupt, the answers and the recorded
    // boxes of one case out of the next.
    test::ScriptedFirm firm;
    payroll_.Write(firm);
    host::Qsys(host::qsys::kSettlementYear) = "2022";
    firm.dialogs().InterruptAt(2);
    if (*c.answer) firm.dialogs().Answer(c.answer);
    EXPECT_EQ(MAKE_ENOVA_UMP_CSV(Persons(3), "", 1000), c.result);
    EXPECT_EQ(test::ReadPayrollList(firm.work() + "aa_001.csv").size(), c.rows[0] + 1);
    const auto boxes = firm.dialogs().Boxes("4");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Czy przerwac zapisywanie?");
    EXPECT_EQ(boxes[0].icon, "P");
    EXPECT_EQ(boxes[0].buttons, (std::vector<std::string>{"Przerwij", "Nie"}));
    EXPECT_EQ(host::Qsys(105), Value(7.75));
    EXPECT_EQ(host::Qsys(71), Value(c.u1));
    // Holds for the interrupted run as well: stopping early must still close the tables and the
    // progress box.
    EXPECT_TRUE(host::Runtime::Current().tables().Aliases().empty());
    EXPECT_FALSE(firm.dialogs().progress_open());
  }
}

TEST_F(UmpCsvTest, ProgressLabelsCountTheFileAndItsRows) {
  AddEmployees(3);
  PayEveryMonth(payroll_, 3, 2);
  EXPECT_EQ(Run(3, 1), 3);  // every employee passes the limit
  const auto starts = firm_.dialogs().Of(host::DialogEvent::Type::kProgressStart);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].number, 3);
  EXPECT_EQ(starts[0].text, "Przetwarzanie...");
  std::vector<std::string> labels;
  for (const auto& e : firm_.dialogs().Of(host::DialogEvent::Type::kProgressStep)) {
    labels.push_back(e.text);
  }
  // A label is set before its employee is handled, so it shows the state left by the one before.
  // Employee 2 is announced as 1/2 although his rows go to file 2, because the new file is opened
  // after the label.
  EXPECT_EQ(labels, (std::vector<std::string>{"Plik= 1/0", "Plik= 1/2", "Plik= 2/2"}));
  EXPECT_FALSE(firm_.dialogs().progress_open());
}

}  // namespace
}  // namespace zyl::enova
