// The education history sheet, the medical examination and safety training
// twins, and the previous employment sheet.
#include "enova/szkola.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enova/badania.h"
#include "enova/okresy_zatr.h"
#include "sheet_fixture.h"
#include "support/scripted_firm.h"

namespace zyl::enova {
namespace {

using host::Date;
using Rows = std::vector<std::vector<std::string>>;

TEST(EducationCodeTest, ReadAsANumberWrittenAsTwoDigits) {
  // Leading blanks are skipped and reading stops at the first character that is not a digit: "9x"
  // reads as 9 and gives "09". Text without a leading number, such as "abc" or an empty field,
  // reads as 0 and gives "00".
  static const struct {
    const char* p114;
    const char* code;
  } cases[] = {{" 1", "01"}, {"01", "01"}, {"7", "07"},   {"", "00"},
               {"0", "00"},  {"12", "12"}, {"abc", "00"}, {"9x", "09"}};
  for (const auto& c : cases) EXPECT_EQ(EducationCode(c.p114), c.code) << c.p114;
}

TEST(EducationSheetTest, NineSchoolsEmployeesOnly) {
  test::ScriptedFirm firm;
  // The codes mix the accepted forms " 7" and "03" with ones that give no row: 12, 0 and a blank
  // field. The valid 9 belongs to a person who is not selected.
  firm.WriteRecords("pp", {
                              {{"lpp", "000001"}, {"p114", " 7"}},
                              {{"lpp", "000002"}, {"p114", "03"}},
                              {{"lpp", "000003"}, {"p114", "12"}},
                              {{"lpp", "000004"}, {"p114", "0"}},
                              {{"lpp", "000005"}},
                              {{"lpp", "000006"}, {"p114", "9"}},
                          });
  // The 10 is the number of columns in the sheet and does not depend on how many persons yield a
  // row.
  EXPECT_EQ(MAKE_ENOVA_SZKOLA(test::Persons({
                                  {.nr = "0001", .lpp_p = "000001"},
                                  {.nr = "0002", .lpp_p = "000002", .lpp_u = "000101"},
                                  {.nr = "0003", .lpp_p = "000003"},
                                  {.nr = "0004", .lpp_p = "000004"},
                                  {.nr = "0005", .lpp_p = "000005"},
                                  {.nr = "0006", .lpp_p = "000099"},  // not in pp
                                  {.nr = "0007", .lpp_u = "000001"},  // holder only
                                  {.nr = "0008", .lpp_p = "000006", .ok = false},
                              }))
                .size(),
            10u);
  // Two of the eight persons remain. 0003, 0004 and 0005 have no usable code, 0006 has no record
  // in pp and 0008 is not selected. 0007 has "000001" only as a holder key, which must not be used
  // to search pp, or the school of 0001 would appear twice.
  EXPECT_EQ(test::WorkRows(firm.work()),
            (Rows{
                {"UkonczonaSzkola", "", "", "PracownikFirmy", "0001", "Wyksztalcenie",
                 "Szkoła zasadnicza", "", "", "ZasadniczaSzkołaZawodowa"},
                {"UkonczonaSzkola", "", "", "PracownikFirmy", "0002", "Wyksztalcenie",
                 "Szkoła licencjacka", "", "", "SzkołaPolicealna"},
            }));
}

TEST(DatedSheetsTest, TheTwinsDifferInTheirRowOfData) {
  test::ScriptedFirm firm;
  // The two dates differ, so a builder that read the other's field would give a wrong date and not
  // pass by chance.
  const Date exam = Date::FromYmd(2022, 5, 10), training = Date::FromYmd(2021, 11, 2);
  // The first employee has only the examination, the second both dates and the third neither, so
  // the two sheets must come out with two rows and one.
  firm.WriteRecords("pp", {
                              {{"lpp", "000001"}, {"p66", exam}},
                              {{"lpp", "000002"}, {"p66", exam}, {"p67", training}},
                              {{"lpp", "000003"}},
                          });
  const host::Array persons = test::Persons({
      {.nr = "0007", .lpp_p = "000001"},
      {.nr = "0008", .lpp_p = "000002", .lpp_u = "000102"},
      {.nr = "0009", .lpp_p = "000003"},
      {.nr = "0010", .lpp_u = "000001"},  // holder only
      {.nr = "0011", .lpp_p = "000099"},
  });
  // The name column is wider in the training sheet because its text needs it: "Szkolenie BHP" has
  // 13 characters and would not fit C10, while "Okresowe" has 8.
  static const struct {
    ColumnArray (*build)(const host::Array&);
    const char* type;
    Rows rows;
  } cases[] = {
      {MAKE_ENOVA_BADANIA_LEKARSKIE,
       "C10",
       {{"PracownikFirmy", "0007", "Okresowe", "2022-05-10", "", ""},
        {"PracownikFirmy", "0008", "Okresowe", "2022-05-10", "", ""}}},
      {MAKE_ENOVA_BHP, "C20", {{"PracownikFirmy", "0008", "Szkolenie BHP", "2021-11-02", "", ""}}},
  };
  // Each case compares the work table before the next builder replaces it.
  for (const auto& c : cases) {
    const ColumnArray columns = c.build(persons);
    // Stops the test before columns[2] and columns[5] are read from an array that is too short.
    ASSERT_EQ(columns.size(), 6u);
    EXPECT_EQ(columns[2], (SheetColumn{"Definicja:Nazwa", c.type}));
    EXPECT_EQ(columns[5], (SheetColumn{"NastępneTermin", "D"}));
    EXPECT_EQ(test::WorkRows(firm.work()), c.rows) << c.type;
  }
}

TEST(PreviousEmploymentTest, PeriodsWithBothDatesInPeriodOrder) {
  test::ScriptedFirm firm;
  // Wraps a date as a host::Value, so that the record lists below can mix dates and texts.
  auto d = [](int y, int m, int day) { return host::Value(Date::FromYmd(y, m, day)); };
  // Periods are numbered field groups: od1, do1, firma1 and so on. Period 2 lacks an end and is
  // dropped, period 3 lacks a name and is kept as "Firma". Periods 4 to 7 are blank, yet period 8
  // must still be found, so a gap does not end the scan.
  firm.WriteRecords("puk", {
                               {{"lpp_p", "000001"},
                                {"od1", d(2001, 1, 1)},
                                {"do1", d(2003, 6, 30)},
                                {"firma1", "Alfa"},
                                {"od2", d(2004, 1, 1)},
                                {"firma2", "Beta"},  // no end
                                {"od3", d(2005, 1, 1)},
                                {"do3", d(2009, 12, 31)},  // no name
                                {"od8", d(2010, 1, 1)},
                                {"do8", d(2012, 2, 29)},
                                {"firma8", "Ómega"}},
                               {{"lpp_p", "000001"},  // a second record is not read
                                {"od1", d(1990, 1, 1)},
                                {"do1", d(1991, 1, 1)}},
                           });
  // 0003 carries the key of 0001, but as a holder. Were it used for the search, the three periods
  // would be repeated under 0003.
  EXPECT_EQ(MAKE_ENOVA_OKRESY_ZATR(test::Persons({
                                       {.nr = "0001", .lpp_p = "000001"},
                                       {.nr = "0002", .lpp_p = "000002"},  // no record
                                       {.nr = "0003", .lpp_u = "000001"},  // holder only
                                   }))
                .size(),
            9u);
  // The rows follow the period numbers 1, 3, 8. A row from 1990 would mean that the employee's
  // second record had been read as well.
  EXPECT_EQ(test::WorkRows(firm.work()),
            (Rows{
                {"HistoriaZatrudnienia", "2001-01-01", "2003-06-30", "PracownikFirmy", "0001",
                 "Zatrudnienie", "Alfa", "", ""},
                {"HistoriaZatrudnienia", "2005-01-01", "2009-12-31", "PracownikFirmy", "0001",
                 "Zatrudnienie", "Firma", "", ""},
                {"HistoriaZatrudnienia", "2010-01-01", "2012-02-29", "PracownikFirmy", "0001",
                 "Zatrudnienie", "Ómega", "", ""},
            }));
}

}  // namespace
}  // namespace zyl::enova
