// The disability and pension-right sheet: every rule as a row of one table.
#include "enova/emeryt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheet_fixture.h"
#include "support/scripted_firm.h"

namespace zyl::enova {
namespace {

using host::Date;
using test::Record;

// Shortens the dates in the record tables below; the expected cells hold the same dates as ISO
// text, such as 1960-04-09.
Date D(int y, int m, int d) { return Date::FromYmd(y, m, d); }

// All records are written before a single builder call for every person, so the cases share one
// sheet and its rows are matched to them by position. A new case needs its own person number and,
// unless it tests missing data, its own records.
TEST(EmerytTest, EveryRuleOfTheDegreeAndPensionTables) {
  test::ScriptedFirm firm;
  // One birth date serves employees (p12) and contract holders (p19), so 1960-04-09 in an expected
  // cell shows that the rule fell back to the date of birth.
  const Date birth = D(1960, 4, 9);
  // Employee records. The fifth character of p39 is the pension code: 00002 gives 2, 11221 gives
  // 1, while the four characters 0000 or a blank in fifth place give none. p64 is the degree used
  // where psnp has no record of the person: 000001 has p64 3 (Znaczny), yet its psnp periods make
  // the row Umiarkowany.
  firm.WriteRecords(
      "pp", {
                test::Record({{"lpp", "000001"}, {"p64", 3}, {"p39", "0000"}}),  // psnp decides
                test::Record({{"lpp", "000002"}}),
                test::Record({{"lpp", "000003"},
                              {"p64", 1},
                              {"p116", "202103"},
                              {"p117", "202212"},
                              {"p39", "11221"},
                              {"p12", birth}}),
                test::Record({{"lpp", "000004"}, {"p39", "00002"}, {"p12", birth}}),
                test::Record({{"lpp", "000005"}, {"p39", "0000 "}}),  // both codes none
                test::Record({{"lpp", "000006"}}),
                test::Record({{"lpp", "000007"}, {"p64", 3}, {"p116", "202001"}}),
                test::Record({{"lpp", "000008"}}),
                test::Record({{"lpp", "000009"}, {"p64", 1}, {"p39", "00007"}}),
                test::Record({{"lpp", "000010"}, {"p39", "00001"}, {"p12", birth}}),
            });
  // Degree periods. Those of 000001 are out of date order on purpose: the one starting in 2015
  // stands second and must still win over the 2012 one written last, so taking the last record of
  // the file would fail.
  firm.WriteRecords(
      "psnp",
      {
          test::Record({{"lpp_p", "000001"},
                        {"snp", 1},
                        {"od_daty", D(2010, 1, 1)},
                        {"do_daty", D(2011, 1, 1)}}),
          test::Record({{"lpp_p", "000001"}, {"snp", 2}, {"od_daty", D(2015, 1, 1)}}),  // open end
          test::Record({{"lpp_p", "000001"},
                        {"snp", 3},
                        {"od_daty", D(2012, 1, 1)},
                        {"do_daty", D(2014, 12, 31)}}),
          test::Record({{"lpp_p", "000002"}, {"snp", 0}, {"od_daty", D(2019, 1, 1)}}),
          test::Record({{"lpp_p", "000006"}, {"snp", 1}}),  // no dates
          test::Record({{"lpp_p", "000008"}, {"snp", 5}, {"od_daty", D(2018, 2, 1)}}),
      });
  // A record here gives the pension right by itself, as 000002 and 000006 have no p39. Of the two
  // dates of 000002 the later, 2016-03-01, is expected.
  firm.WriteRecords("pem", {
                               test::Record({{"lpp_p", "000002"}, {"od_daty", D(2001, 1, 1)}}),
                               test::Record({{"lpp_p", "000002"}, {"od_daty", D(2016, 3, 1)}}),
                               test::Record({{"lpp_p", "000006"}}),  // empty date
                           });
  // 000107 is left out here although it has a contract in um; its row must still appear, with the
  // birth dates empty.
  firm.WriteRecords("up", {
                              test::Record({{"lpp", "000101"}, {"p19", birth}}),
                              test::Record({{"lpp", "000102"}, {"p19", birth}}),
                              test::Record({{"lpp", "000103"}, {"p19", birth}}),
                              test::Record({{"lpp", "000104"}, {"p19", birth}}),
                              test::Record({{"lpp", "000105"}, {"p19", birth}}),
                              test::Record({{"lpp", "000106"}, {"p19", birth}}),
                          });
  // In p35 the fifth character is the pension code and the sixth the degree: 000013 reads as
  // pension 1 and degree 3, 000020 as pension 2 and degree 0. The two contracts of 000105 differ
  // so that reading the second would produce a row where none is expected.
  firm.WriteRecords("um", {
                              test::Record({{"lpp_up", "000101"}, {"p35", "000013"}}),
                              test::Record({{"lpp_up", "000102"}, {"p35", "00001"}}),
                              test::Record({{"lpp_up", "000103"}, {"p35", "000020"}}),
                              test::Record({{"lpp_up", "000105"}, {"p35", "000000"}}),
                              test::Record({{"lpp_up", "000105"}, {"p35", "000013"}}),
                              test::Record({{"lpp_up", "000106"}, {"p35", "000009"}}),
                              test::Record({{"lpp_up", "000107"}, {"p35", "000011"}}),
                          });

  // The order of the cases is the order of the expected rows. Cells 3 to 5 are the degree with its
  // start and end, 6 and 7 the pension right and its date for code 1; code 2 puts its dates in 9
  // and 10 instead. An unknown degree keeps its period for an employee (5 from 2018-02-01) but not
  // for a holder (9, no dates).
  static const struct {
    const char* what;
    // Sheet number, employee number, holder number. With both numbers filled the employee's data
    // must win: 0012 expects the Lekki of 000003, not the Znaczny of 000101.
    test::PersonSpec person;
    std::vector<std::string> cells;  // 3 to 10; empty: no row
  } cases[] = {
      {"three periods: the last in the order decides, open end",
       {"0001", "000001", ""},
       {"Umiarkowany", "2015-01-01", "(max)", "", "", "", "", ""}},
      {"degree 0 with pem: Brak, the last pem date",
       {"0002", "000002", ""},
       {"Brak", "", "", "Prawo do emerytury", "2016-03-01", "", "", ""}},
      {"from pp: first days of p116 and p117, pension 1 from p39",
       {"0003", "000003", ""},
       {"Lekki", "2021-03-01", "2022-12-01", "Prawo do emerytury", "1960-04-09", "", "", ""}},
      {"from pp: degree 0, pension 2 from p39",
       {"0004", "000004", ""},
       {"Brak", "", "", "Prawo do renty", "", "", "1960-04-09", "(max)"}},
      {"both codes none: no row", {"0005", "000005", ""}, {}},
      {"empty starts become 2004-01-01",
       {"0006", "000006", ""},
       {"Lekki", "2004-01-01", "(max)", "Prawo do emerytury", "2004-01-01", "", "", ""}},
      {"blank p117: open end",
       {"0007", "000007", ""},
       {"Znaczny", "2020-01-01", "(max)", "", "", "", "", ""}},
      {"a degree the table lacks stands as it is",
       {"0008", "000008", ""},
       {"5", "2018-02-01", "(max)", "", "", "", "", ""}},
      {"a pension code the table lacks stands as it is",
       {"0009", "000009", ""},
       {"Lekki", "2004-01-01", "(max)", "7", "", "", "", ""}},
      {"pension 1 without pem: the birth date",
       {"0010", "000010", ""},
       {"Brak", "", "", "Prawo do emerytury", "1960-04-09", "", "", ""}},
      {"employee missing from pp: no row", {"0011", "000099", ""}, {}},
      {"holder: degree 3 and pension 1 from p35",
       {"0101", "", "000101"},
       {"Znaczny", "1960-04-09", "(max)", "Prawo do emerytury", "1960-04-09", "", "", ""}},
      {"holder: blank degree digit is Brak",
       {"0102", "", "000102"},
       {"Brak", "", "", "Prawo do emerytury", "1960-04-09", "", "", ""}},
      {"holder: pension 2",
       {"0103", "", "000103"},
       {"Brak", "", "", "Prawo do renty", "", "", "1960-04-09", "(max)"}},
      {"holder without a contract: no row", {"0104", "", "000104"}, {}},
      {"holder: the first contract decides", {"0105", "", "000105"}, {}},
      {"holder: another degree code without dates",
       {"0106", "", "000106"},
       {"9", "", "", "", "", "", "", ""}},
      {"holder missing from up: empty birth dates",
       {"0107", "", "000107"},
       {"Lekki", "", "(max)", "Prawo do emerytury", "", "", "", ""}},
      {"both numbers: the employee branch",
       {"0012", "000003", "000101"},
       {"Lekki", "2021-03-01", "2022-12-01", "Prawo do emerytury", "1960-04-09", "", "", ""}},
  };
  std::vector<test::PersonSpec> specs;
  for (const auto& c : cases) specs.push_back(c.person);
  // The same employee as case 0001, who does get a row, so only the false flag can keep this
  // person out. No case describes it; the row count at the end catches a row written for it.
  specs.push_back({"0013", "000001", "", false});

  // The result holds the sheet's columns, not its rows: two leading ones plus the eight listed in
  // each case.
  EXPECT_EQ(MAKE_ENOVA_EMERYT(test::Persons(specs)).size(), 10u);
  const auto rows = test::WorkRows(firm.work());
  size_t r = 0;
  for (const auto& c : cases) {
    // Cases without a row do not advance r, so the next case is compared with the next row
    // actually written. A row written by mistake shifts all later comparisons, and the first
    // failure is then the one to look at.
    if (c.cells.empty()) continue;
    // Stops the test before rows[r] would read past the end when too few rows were written.
    ASSERT_LT(r, rows.size()) << c.what;
    std::vector<std::string> want = {"PracownikFirmy", c.person.nr};
    want.insert(want.end(), c.cells.begin(), c.cells.end());
    EXPECT_EQ(rows[r], want) << c.what;
    ++r;
  }
  // The loop sees only as many rows as it expects, so a surplus row at the end shows up only here.
  EXPECT_EQ(rows.size(), r) << "rows past the expected ones";
}

}  // namespace
}  // namespace zyl::enova
