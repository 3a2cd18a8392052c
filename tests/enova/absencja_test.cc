// The absence mapping, step by step, and the absence sheet's passes.
#include "enova/absencja.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheet_fixture.h"
#include "support/scripted_firm.h"

namespace zyl::enova {
namespace {

using host::Date;
using Rows = std::vector<std::vector<std::string>>;

// Each case hands MapAbsence five inputs and compares the whole result, so cells that must stay
// empty are checked as strictly as filled ones. The settlement text goes by lower bounds of the
// percentage: for 311 without holder, 100 gives (100%), 99 and 80 give (80%), 79 and 60 give
// (60%), and 59 gives (bez zasiłku). The hospital cell is no such range: 331 sets it at 70 but not
// at 60 or 99.
TEST(AbsenceMappingTest, EveryStepInBothColumns) {
  constexpr const char* kAccident = "Wypadek przy pracy lub choroba zawodowa (100%)";
  // holder chooses between two columns that differ in single steps: 313 at 70 sets the last cell
  // without holder and leaves it empty with it, and 999 with Zop names a definition only without
  // it. A change to one column therefore needs a case of its own. A known tzus wins over tzyl: 322
  // with Zop keeps the rehabilitation texts. hourly is true only in two Uop cases; it picks the
  // godz. text without holder, while with holder the dni text stays.
  static const struct {
    const char* tzus;
    const char* tzyl;
    double procent;
    bool holder;
    bool hourly;
    // definition, 7, 8, 9, 12 ("True" or "")
    const char* cells[5];
  } cases[] = {
      // Sick leave and its percentage bounds.
      {"331",
       "Utr",
       70,
       false,
       false,
       {"Zwolnienie chorobowe", "Zwolnienie lekarskie", "", "", "True"}},
      {"331", "", 60, false, false, {"Zwolnienie chorobowe", "Zwolnienie lekarskie", "", "", ""}},
      {"332", "", 75, false, false, {"Zwolnienie chorobowe", "Zwolnienie lekarskie", "", "", ""}},
      {"331", "", 99, false, false, {"Zwolnienie chorobowe", "Zwolnienie lekarskie", "", "", ""}},
      {"331", "", 100, false, false, {"Zwolnienie chorobowe", kAccident, "", "", ""}},
      {"331",
       "",
       70,
       true,
       false,
       {"Zwolnienie chorobowe", "Zwolnienie lekarskie", "", "", "True"}},
      {"333", "", 80, false, false, {"Zwolnienie chorobowe", kAccident, "", "", ""}},
      {"334", "", 0, true, false, {"Zwolnienie chorobowe", kAccident, "", "", ""}},
      {"155",
       "",
       0,
       false,
       false,
       {"Zwolnienie chorobowe", "Niezdolność do pracy spowodowana nadużyciem alkoholu", "", "",
        ""}},
      {"313",
       "",
       70,
       false,
       false,
       {"Zwolnienie chorobowe", "Zwolnienie lekarskie", "", "", "True"}},
      {"313", "", 70, true, false, {"Zwolnienie chorobowe", "Zwolnienie lekarskie", "", "", ""}},
      {"314", "", 100, true, false, {"Zwolnienie chorobowe", "Zwolnienie lekarskie", "", "", ""}},
      {"314", "", 100, false, false, {"Zwolnienie chorobowe", kAccident, "", "", ""}},
      // The maternity and parental ladders; the holders' fixed texts.
      {"311",
       "",
       100,
       false,
       false,
       {"Urlop macierzyński", "", "", "Urlop macierzyński (100%)", ""}},
      {"311", "", 99, false, false, {"Urlop macierzyński", "", "", "Urlop macierzyński (80%)", ""}},
      {"311", "", 80, false, false, {"Urlop macierzyński", "", "", "Urlop macierzyński (80%)", ""}},
      {"311", "", 79, false, false, {"Urlop macierzyński", "", "", "Urlop macierzyński (60%)", ""}},
      {"311", "", 60, false, false, {"Urlop macierzyński", "", "", "Urlop macierzyński (60%)", ""}},
      {"311",
       "",
       59,
       false,
       false,
       {"Urlop macierzyński", "", "", "Urlop macierzyński (bez zasiłku)", ""}},
      {"311", "", 0, true, false, {"Urlop macierzyński", "", "", "Urlop macierzyński (100%)", ""}},
      {"319",
       "",
       100,
       false,
       false,
       {"Urlop rodzicielski", "", "", "Urlop rodzicielski (100%)", ""}},
      {"319", "", 70, false, false, {"Urlop rodzicielski", "", "", "Urlop rodzicielski (60%)", ""}},
      {"319",
       "",
       0,
       false,
       false,
       {"Urlop rodzicielski", "", "", "Urlop rodzicielski (bez zasiłku)", ""}},
      {"319", "", 100, true, false, {"Urlop rodzicielski", "", "", "Urlop rodzicielski (60%)", ""}},
      {"325",
       "",
       80,
       false,
       false,
       {"Urlop macierzyński dodatkowy", "", "", "Urlop macierzyński (80%)", ""}},
      {"325",
       "",
       100,
       true,
       false,
       {"Urlop macierzyński dodatkowy", "", "", "Urlop macierzyński (80%)", ""}},
      {"327",
       "",
       100,
       false,
       false,
       {"Urlop ojcowski (art 182.3 kp)", "", "", "Urlop macierzyński (100%)", ""}},
      {"327",
       "",
       100,
       true,
       false,
       {"Urlop ojcowski (art 182.3 kp)", "", "", "Urlop macierzyński (80%)", ""}},
      // Rehabilitation, care, unpaid and educational leave.
      {"321", "", 0, false, false, {"Urlop rehabilitacyjny", "Urlop rehabilitacyjny", "", "", ""}},
      {"322", "", 0, false, false, {"Urlop rehabilitacyjny", "", "", "", ""}},
      {"322", "", 0, true, false, {"Urlop rehabilitacyjny", "Urlop rehabilitacyjny", "", "", ""}},
      {"999", "Zop", 0, false, false, {"Zwolnienie opieka (ZUS)", "", "", "", ""}},
      {"999", "Zop", 0, true, false, {"", "", "", "", ""}},
      {"322",
       "Zop",
       0,
       true,
       false,
       {"Urlop rehabilitacyjny", "Urlop rehabilitacyjny", "", "", ""}},
      {"121", "", 0, false, false, {"Urlop wychowawczy (kod 121)", "", "", "", ""}},
      {"122", "", 0, true, false, {"Urlop wychowawczy (kod 122)", "", "", "", ""}},
      {"111", "", 0, false, false, {"Urlop bezpłatny (art 174 kp)", "", "", "", ""}},
      {"112", "", 0, false, false, {"Urlop bezpłatny (art 174.1 kp)", "", "", "", ""}},
      {"1ZP", "", 0, true, false, {"Urlop bezpłatny (art 174 kp)", "", "", "", ""}},
      // Holidays: 20 with 20a and 20b; a Dod or Wcz of another kind names nothing.
      {"", "Utr", 0, false, false, {"Urlop wypoczynkowy", "", "Planowy", "", ""}},
      {"Dod", "Utr", 0, false, false, {"Urlop wypoczynkowy dodatkowy", "", "", "", ""}},
      {"Wcz", "Utr", 0, true, false, {"Urlop rehabilitacyjny", "", "", "", ""}},
      {"Dod", "Ipx", 0, false, false, {"", "", "", "", ""}},
      {"Wcz", "", 0, false, false, {"", "", "", "", ""}},
      {"", "Unz", 0, false, false, {"Urlop wypoczynkowy", "", "NaŻądanie", "", ""}},
      {"", "Ipl", 0, true, false, {"Nieobec.usprawiedliwiona patn", "", "", "", ""}},
      {"", "Uop", 0, false, true, {"Urlop opiekuńczy (art 188 kp, godz.)", "", "", "", ""}},
      {"", "Uop", 0, false, false, {"Urlop opiekuńczy (art 188 kp, dni)", "", "", "", ""}},
      {"", "Uop", 0, true, true, {"Urlop opiekuńczy (art 188 kp, dni)", "", "", "", ""}},
      {"", "Nnn", 0, false, false, {"Nieobec.nieusprawiedliwiona", "", "", "", ""}},
      {"", "Inu", 0, true, false, {"Nieobec.usprawiedliwiona niepł", "", "", "", ""}},
      // Whole-value tests: trailing blanks aside, no containment.
      {"331  ", "", 0, false, false, {"Zwolnienie chorobowe", "Zwolnienie lekarskie", "", "", ""}},
      {"3310", "", 0, false, false, {"", "", "", "", ""}},
      {" 331", "", 0, false, false, {"", "", "", "", ""}},
      {"", "utr", 0, false, false, {"", "", "", "", ""}},
      {"", "", 0, false, false, {"", "", "", "", ""}},
  };
  for (const auto& c : cases) {
    const AbsenceNames n = MapAbsence(c.tzus, c.tzyl, c.procent, c.holder, c.hourly);
    // The flag becomes the text used in the table, True or empty, so that all five parts fit one
    // vector in the order of cells and a mismatch prints them together.
    const std::vector<std::string> got = {n.definition, n.sick_reason, n.holiday_reason,
                                          n.settlement, n.hospital ? "True" : ""};
    // EXPECT rather than ASSERT lets the remaining cases run after a mismatch. The message repeats
    // the five inputs because the cases carry no names to find them by.
    EXPECT_EQ(got, std::vector<std::string>(std::begin(c.cells), std::end(c.cells)))
        << "tzus \"" << c.tzus << "\" tzyl \"" << c.tzyl << "\" procent " << c.procent
        << (c.holder ? " holder" : " employee") << (c.hourly ? " hourly" : "");
  }
}

// Holds one firm with absences in both pn and uz and a list of persons that point into them. Every
// expected row and count below follows from these records, so an added or changed record means
// working out the counts again.
class AbsenceSheetTest : public ::testing::Test {
 protected:
  AbsenceSheetTest() {
    const Date d1 = Date::FromYmd(2022, 2, 1), d2 = Date::FromYmd(2022, 2, 3);
    // Months run from 202202 to 202205 so that a first month can cut between them. The 202204
    // record has a tzus that maps to no definition and must give no row even when its month is
    // included. Two records have dr 0 and a godz value, which makes them hourly; the one for
    // 202203 also lacks do, and its sixth cell comes out empty.
    firm_.WriteRecords(
        "pn",
        {
            {{"lpp_p", "000001"},
             {"rmc", "202202"},
             {"od", d1},
             {"do", d2},
             {"dr", 3},
             {"tzyl", "Utr"}},
            {{"lpp_p", "000001"},
             {"rmc", "202203"},
             {"od", d1},
             {"dr", 0},
             {"godz", 4},
             {"tzyl", "Utr"}},                                                     // hourly
            {{"lpp_p", "000001"}, {"rmc", "202204"}, {"dr", 2}, {"tzus", "999"}},  // no name
            {{"lpp_p", "000001"}, {"rmc", "202205"}, {"dr", 0}, {"godz", 12.3}, {"tzyl", "Uop"}},
            {{"lpp_p", "000002"}, {"rmc", "202203"}, {"dr", 1}, {"tzus", "331"}, {"procent", 80}},
        });
    // The records are stored out of order, 000102 before 000101 and 202201 after 202203, so the
    // expected rows can't come from simply reading the file from top to bottom.
    firm_.WriteRecords("uz", {
                                 {{"lpp_up", "000102"}, {"zrmc", "202203"}, {"tzyl", "Nnn"}},
                                 {{"lpp_up", "000101"}, {"zrmc", "202201"}, {"tzyl", "Ipl"}},
                                 {{"lpp_up", "000101"}, {"zrmc", "202203"}, {"tzyl", "Uop"}},
                                 {{"lpp_up", "000103"}, {"zrmc", "202203"}, {"tzyl", "Nnn"}},
                             });
    // Person 0001 has an lpp_u with a uz record in 202203 but no tu, and the expected rows hold
    // nothing from it: the uz pass goes by the tu list. Person 0004 has two numbers there and gets
    // rows for both. Person 0005 shares 000002 with 0002 but has ok false, so that absence appears
    // once, under 0002.
    persons_ = test::Persons({
        {.nr = "0001", .lpp_p = "000001", .lpp_u = "000103"},  // pn only
        {.nr = "0002", .lpp_p = "000002"},
        {.nr = "0003", .lpp_p = "000009"},  // no absences
        {.nr = "0004", .lpp_u = "000102", .tu = std::vector<std::string>{"000101", "000102"}},
        {.nr = "0005", .lpp_p = "000002", .ok = false},
    });
  }

  test::ScriptedFirm firm_;
  host::Array persons_;
};

TEST_F(AbsenceSheetTest, RowsOfBothPassesFromTheFirstMonthOn) {
  // The number after the point in godz is read as minutes, not as a decimal part: 12.3 becomes
  // 12:30 and 4 becomes 4:00. Day records leave both time cells empty. The rows from pn come
  // before those from uz. Uop shows the two columns at work, with the godz. text for the hourly pn
  // record and the dni text for the uz one.
  static const struct {
    const char* first_month;
    Rows rows;
  } cases[] = {
      {"202203",
       {
           {"NieobecnośćPracownika", "PracownikFirmy", "0001", "Urlop wypoczynkowy", "2022-02-01",
            "", "", "Planowy", "", "7:00", "4:00", ""},
           {"NieobecnośćPracownika", "PracownikFirmy", "0001",
            "Urlop opiekuńczy (art 188 kp, godz.)", "", "", "", "", "", "7:00", "12:30", ""},
           {"NieobecnośćPracownika", "PracownikFirmy", "0002", "Zwolnienie chorobowe", "", "",
            "Zwolnienie lekarskie", "", "", "", "", ""},
           {"NieobecnośćPracownika", "PracownikFirmy", "0004", "Urlop opiekuńczy (art 188 kp, dni)",
            "", "", "", "", "", "", "", ""},
           {"NieobecnośćPracownika", "PracownikFirmy", "0004", "Nieobec.nieusprawiedliwiona", "",
            "", "", "", "", "", "", ""},
       }},
  };
  for (const auto& c : cases) {
    // The returned array has 12 entries, as many as a row has cells; the rows themselves are read
    // back from the firm's work output.
    EXPECT_EQ(MAKE_ENOVA_ABSENCJA(persons_, c.first_month).size(), 12u);
    EXPECT_EQ(test::WorkRows(firm_.work()), c.rows) << c.first_month;
  }
  // Below, at and above a record's month; empty exports every month.
  static const struct {
    const char* first_month;
    size_t rows;
  } counts[] = {{"", 7}, {"202201", 7}, {"202202", 6}, {"202203", 5}, {"202204", 1}, {"202206", 0}};
  // Each call must replace the rows of the call before, or the counts would add up. From 202203 on
  // there are three rows from pn and two from uz, 5 in all; 202202 adds one from pn and 202201 one
  // from uz, which makes 7. From 202204 on only the 202205 record is left, since the 202204 one
  // has no name.
  for (const auto& c : counts) {
    MAKE_ENOVA_ABSENCJA(persons_, c.first_month);
    EXPECT_EQ(test::WorkRows(firm_.work()).size(), c.rows) << "first month " << c.first_month;
  }
}

}  // namespace
}  // namespace zyl::enova
