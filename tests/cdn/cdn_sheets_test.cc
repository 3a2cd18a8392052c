// Worksheets 5 to 12 of the CDN export: their rules as tables of cases, and
// the sheets on the recording office.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cdn/cdn_absence_kinds.h"
#include "cdn/cdn_amounts.h"
#include "cdn/cdn_driver.h"
#include "cdn/cdn_fixture.h"
#include "cdn/cdn_frame.h"
#include "cdn/cdn_values.h"
#include "host/lib/catalog.h"
#include "host/lib/texts.h"
#include "host/office/office.h"
#include "host/runtime/runtime.h"
#include "host/testing/dialogs_scripted.h"
#include "host/testing/office_recording.h"
#include "support/office_fixture.h"
#include "support/test_files.h"

namespace zyl::cdn {
namespace {

using host::Date;
using host::Value;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Column 5 gets its text from tzyl alone, and column 6 from tzyl together with tzus. A sub-code
// counts only under the kind that knows it: "Dod" gives its own text under "Utr" but falls back to
// the kind's text under "Ipl", and "Bad" does the reverse. An unknown kind leaves both texts empty
// even when tzus is a valid "331".
TEST(CdnAbsenceMappingTest, EveryKindAndSubCode) {
  static const struct {
    const char* tzyl;
    const char* tzus;
    // Printed without trailing zeros, so 80 becomes "(80%)" and 12.5 becomes "(12.5%)". The leave
    // rows pass 0 and expect no bracket at all.
    double procent;
    // Both expected texts start with "'", which belongs to what MapAbsence returns. The sheet
    // tests further down compare cell texts without it.
    const char* kind;
    const char* detail;
  } cases[] = {
      {"Wch", "331", 80, "'Zwolnienie chorobowe", "'331 wynagrodzenie chorobowe art.92 (80%)"},
      {"Zch", "331", 80, "'Zwolnienie chorobowe", "'331 zasiłek chorobowy (80%)"},
      {"Zop", "321", 80, "'Urlop opiekuńczy (zasiłek)", "'321 zasiłek opiekuńczy (80%)"},
      {"Zmc", "311", 100, "'Urlop macierzyński/rodzicielski", "'311 zasiłek macierzyński (100%)"},
      {"Srh", "335", 12.5, "'Zwolnienie chorobowe", "'335 zasiłek rehabilitacyjny (12.5%)"},
      {"Uwy", "121", 0, "'Urlop wychowawczy", "'121 urlop wychowawczy"},
      {"Ubz", "111", 0, "'Urlop bezpłatny", "'111 urlop bezpłatny"},
      {"Ubz", "   ", 0, "'Urlop bezpłatny", "'    urlop bezpłatny"},  // tzus as stored
      {"Utr", "Dod", 0, "'Urlop wypoczynkowy", "'dodatkowy urlop wypoczynkowy"},
      {"Utr", "Zal", 0, "'Urlop wypoczynkowy", "'zaległy urlop wypoczynkowy"},
      {"Utr", "Wcz", 0, "'Urlop wypoczynkowy", "'turnus rehabilitacyjny"},
      {"Utr", "Bad", 0, "'Urlop wypoczynkowy", "'Urlop wypoczynkowy"},
      {"Utr", "   ", 0, "'Urlop wypoczynkowy", "'Urlop wypoczynkowy"},
      {"Ipl", "Bad", 0, "'Płatna nieobecność usprawiedliwiona", "'badania lekarskie"},
      {"Ipl", "Wcz", 0, "'Płatna nieobecność usprawiedliwiona", "'turnus rehabilitacyjny"},
      {"Ipl", "Dod", 0, "'Płatna nieobecność usprawiedliwiona",
       "'Płatna nieobecność usprawiedliwiona"},
      {"Uop", "", 0, "'Urlop opiekuńczy kp 188 (2dni)", "'Urlop opiekuńczy kp 188 (2dni)"},
      {"Unz", "", 0, "'Urlop wypoczynkowy na żądanie", "'Urlop wypoczynkowy na żądanie"},
      {"Nnn", "", 0, "'Nieobecność nieusprawiedliwiona", "'Nieobecność nieusprawiedliwiona"},
      {"Inu", "", 0, "'Inna nieobecność usprawiedliwiona (niepłatna)",
       "'Inna nieobecność usprawiedliwiona (niepłatna)"},
      {"Xyz", "331", 80, "", ""},  // unmapped
      {"   ", "331", 80, "", ""},  // blank
      {"wch", "331", 80, "", ""},  // compared exactly
  };
  for (const auto& c : cases) {
    const AbsenceTexts texts = MapAbsence(c.tzyl, c.tzus, c.procent);
    EXPECT_EQ(texts.kind, c.kind) << c.tzyl << " " << c.tzus;
    EXPECT_EQ(texts.detail, c.detail) << c.tzyl << " " << c.tzus;
  }
}

// Series and number are trimmed first and then joined by one blank that stays even if one side is
// empty. An empty series therefore leaves two blanks before the number, and an empty number leaves
// a blank at the end. Only when both are blank after trimming is there no text.
TEST(CdnAbsenceMappingTest, CertificateTextKeepsTheJoiningBlank) {
  static const struct {
    const char* series;
    const char* number;
    const char* text;  // nullptr: not written
  } cases[] = {
      {" ZA ", " 1234567 ", "'Zwolnienie lekarskie ZA 1234567"},
      {"", "1234567", "'Zwolnienie lekarskie  1234567"},
      {"ZA", "", "'Zwolnienie lekarskie ZA "},
      {"  ", "   ", nullptr},
  };
  for (const auto& c : cases) {
    const std::optional<std::string> text = CertificateText(c.series, c.number);
    if (c.text == nullptr) {
      EXPECT_FALSE(text.has_value()) << c.series << "|" << c.number;
    } else {
      // value_or turns a missing text into "-", so a wrongly absent result shows up as an ordinary
      // mismatch instead of an exception that ends the loop over the cases.
      EXPECT_EQ(text.value_or("-"), c.text);
    }
  }
}

// The parts are compared with p70 less p116, which does not go below 0. An equal sum gives kP58,
// any other sum of at least half gives kP59, and a smaller one gives kZero. With 168 and 8 the
// difference is 160: 160 gives kP58, 80 and 200 give kP59, and 79.99 gives kZero.
TEST(CdnAmountsTest, SicknessBaseRuleInHundredths) {
  static const struct {
    double p70, p116;
    std::vector<double> parts;
    SicknessBase base;
  } cases[] = {
      {168, 8, {160}, SicknessBase::kP58},
      {168, 8, {80}, SicknessBase::kP59},  // exactly half counts
      {168, 8, {79.99}, SicknessBase::kZero},
      {168, 8, {200}, SicknessBase::kP59},
      {8, 168, {0}, SicknessBase::kP58},  // the difference is 0
      {8, 168, {1}, SicknessBase::kP59},
      // Parts that are not round, summing to exactly half in decimals while
      // their binary sum falls short of it.
      {174.22, 0, {48.42, 8.37, 26.0, 2.5, 1.82}, SicknessBase::kP59},
      {0.3, 0, {0.1, 0.2}, SicknessBase::kP58},
  };
  for (const auto& c : cases) {
    int64_t parts = 0;
    // Each part is turned into hundredths before adding, so the sum is exact. 48.42, 8.37, 26.0,
    // 2.5 and 1.82 become 4842 + 837 + 2600 + 250 + 182 = 8711, and twice that is exactly the
    // 17422 of 174.22. Adding the doubles first would miss the half.
    for (double p : c.parts) parts += Cents(p);
    EXPECT_EQ(SicknessBaseOf(Cents(c.p70), Cents(c.p116), parts), c.base) << c.p70 << " " << c.p116;
  }
}

// A month code is four digits of year followed by two of month. Six blanks are a legal value and
// give 0 for both, which the sheets then show as "0" in the month and year columns.
TEST(CdnAmountsTest, MonthAndYearOfAMonthCode) {
  static const struct {
    const char* code;
    double month, year;
  } cases[] = {{"200501", 1, 2005}, {"200502", 2, 2005}, {"202203", 3, 2022}, {"      ", 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(MonthOf(c.code), c.month) << c.code;
    EXPECT_EQ(YearOf(c.code), c.year) << c.code;
  }
}

// The date used is p42, or p5 when p42 is empty, less one day across month ends and leap years.
// With p42 set, p5 plays no part: 2022-03-01 gives 2022-02-28 whatever p5 holds. With both empty
// the result stays an empty date.
TEST(CdnHistoryTest, PeriodEndIsTheDayBeforeTheStatesStart) {
  static const struct {
    Date p42, p5, end;
  } cases[] = {
      {Date::FromYmd(2022, 3, 1), Date::FromYmd(2020, 1, 1), Date::FromYmd(2022, 2, 28)},
      {Date::FromYmd(2024, 3, 1), Date(), Date::FromYmd(2024, 2, 29)},  // a leap day
      {Date(), Date::FromYmd(2021, 7, 1), Date::FromYmd(2021, 6, 30)},  // no update date
      {Date(), Date(), Date()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PeriodEndBefore(c.p42, c.p5), c.end) << c.p42.HostText() << " " << c.p5.HostText();
  }
}

// The export on the recording office, one sheet at a time.
class CdnSheetsTest : public ::testing::Test {
 protected:
  // Prepares the template on disk and, in the recording office, a document of twelve sheets under
  // the output path. The tests add their records afterwards and must call Write() on cdn_ before
  // Run().
  CdnSheetsTest() {
    test::WriteBytes(cdn_.template_path(), kRecordedTemplate);
    host::RecordedDocument doc;
    for (int n = 1; n <= 12; ++n) {
      host::RecordedSheet sheet;
      // The sheet names can appear in error texts: the row limit test at the end expects "Arkusz
      // 6" in brackets after the number.
      sheet.name = "Arkusz " + std::to_string(n);
      // A heading in row 1 stands for the template's own content. Rows() skips that row, so what
      // it returns comes from row 2 down.
      sheet.cells[{1, 1}] = Value("nagłówek");
      doc.sheets.push_back(sheet);
    }
    office_.recording().files[cdn_.output()] = doc;
  }

  // Runs the export through the tool runner, which reports a normal end, an early end or an error
  // as an outcome that the tests can compare.
  host::ToolOutcome Run() {
    return host::RunTool(cdn_.firm().runtime(), [] { return EKSPORTUJ_CDN_2021(); });
  }

  // Rows of a worksheet from row 2: "column=value" per written cell, in
  // column order (texts without their "'", numbers as %g, dates as serials).
  std::vector<std::vector<std::string>> Rows(int worksheet) {
    // Worksheets are numbered from 1 as in the export's texts, while the recorded sheets are
    // indexed from 0. The data is read back from the stored output, so a run that stored nothing
    // has no rows to read.
    const host::RecordedSheet sheet = host::ReadStored(cdn_.output()).sheets[worksheet - 1];
    std::vector<std::vector<std::string>> rows;
    for (const auto& [at, value] : sheet.cells) {
      if (at.first < 2) continue;
      // Row 2 of the sheet is element 0 here. A cell in row 4 grows the result to three rows and
      // lands in element 2, so a row the export skipped stays visible as an empty list instead of
      // moving the later ones up.
      if (static_cast<int>(rows.size()) < at.first - 1) rows.resize(at.first - 1);
      std::string text;
      // A value that is neither text nor number leaves nothing after the "=", so such a cell still
      // shows up in a comparison.
      if (value.is_text()) text = value.text();
      if (value.is_number()) text = host::SL(value.number());
      rows[at.first - 2].push_back(std::to_string(at.second) + "=" + text);
    }
    return rows;
  }

  // Collects the progress steps whose text starts with the prefix, in the order the dialogs return
  // them. The sheet number in brackets within the prefix keeps the sheets apart.
  std::vector<std::string> Steps(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& e : cdn_.dialogs().Of(host::DialogEvent::Type::kProgressStep)) {
      if (e.text.starts_with(prefix)) out.push_back(e.text);
    }
    return out;
  }

  CdnFirm cdn_;
  test::RecordingOffice office_;
};

// Formats a date as its serial number in the same way Rows() prints number cells, so that expected
// dates can be compared as text.
std::string Serial(int y, int m, int d) {
  return host::SL(host::DateSerial(Date::FromYmd(y, m, d)));
}

// Eight records give four rows. The months 180012 and 300012 are the outermost that are still
// written, one month beyond either is dropped, and a blank month is dropped too. An unmapped or
// blank kind does not drop the record; it only leaves columns 5 and 6 empty.
TEST_F(CdnSheetsTest, AbsencesAreMappedAndFilteredByKindAndMonth) {
  cdn_.AddEmployee(Key(1), {{"p7", "Abacka"}, {"p8", "Anna"}});
  cdn_.AddEmployee(Key(2), {{"p7", "Babacki"}, {"p8", "Jan"}});
  const Date od = Date::FromYmd(2022, 1, 3), dd = Date::FromYmd(2022, 1, 5);
  // lpp_p, rmc, tzyl, tzus, procent, od, do, sr_l4, nr_l4
  const struct {
    int lpp;
    const char* rmc;
    const char* tzyl;
    const char* tzus;
    double procent;
    const char* sr;
    const char* nr;
  } absences[] = {
      {1, "202201", "Zch", "331", 80, "ZA", "123"},
      {1, "202202", "---", "", 0, "", ""},      // no kind: neither written nor counted
      {1, "180011", "Wch", "331", 80, "", ""},  // below the bound
      {1, "180012", "Unz", "", 0, "", "77"},
      {1, "300012", "Xyz", "", 0, "", ""},     // unmapped: a row with 5 and 6 empty
      {1, "300101", "Utr", "Zal", 0, "", ""},  // above the bound
      {1, "      ", "Utr", "Zal", 0, "", ""},  // blank month: counted, no row
      {2, "202203", "   ", "", 0, "ZA", ""},   // blank kind
  };
  for (const auto& a : absences) {
    // Records go in out of month order on purpose: 202201 is added before 180012, yet the sheet
    // must show 180012 first. Employee 2's 202203 comes after employee 1's 300012, so the employee
    // takes precedence over the month.
    cdn_.Add("pn", {{"lpp_p", Key(a.lpp)},
                    {"rmc", a.rmc},
                    {"tzyl", a.tzyl},
                    {"tzus", a.tzus},
                    {"procent", a.procent},
                    {"od", od},
                    {"do", dd},
                    {"sr_l4", a.sr},
                    {"nr_l4", a.nr}});
  }
  cdn_.Write();
  // If the run fails, the recorded messages of kind "3" are printed, the same kind the error tests
  // below read their texts from.
  ASSERT_EQ(Run(), host::ToolOutcome::kCompleted)
      << testing::PrintToString(cdn_.dialogs().Texts("3"));
  const std::string o = Serial(2022, 1, 3), d = Serial(2022, 1, 5);
  // Column 1 numbers the rows across employees. Column 11 is 1 only for the "Unz" record. The last
  // row has a series but no number, so its certificate text ends in the joining blank.
  EXPECT_THAT(
      Rows(5),
      ElementsAre(
          ElementsAre("1=1", "2=E_001", "3=Abacka", "4=Anna", "5=Urlop wypoczynkowy na żądanie",
                      "6=Urlop wypoczynkowy na żądanie", "7=" + o, "8=" + d,
                      "9=Zwolnienie lekarskie  77", "10=0", "11=1"),
          ElementsAre("1=2", "2=E_001", "3=Abacka", "4=Anna", "5=Zwolnienie chorobowe",
                      "6=331 zasiłek chorobowy (80%)", "7=" + o, "8=" + d,
                      "9=Zwolnienie lekarskie ZA 123", "10=0", "11=0"),
          ElementsAre("1=3", "2=E_001", "3=Abacka", "4=Anna", "7=" + o, "8=" + d, "10=0", "11=0"),
          ElementsAre("1=4", "2=E_002", "3=Babacki", "4=Jan", "7=" + o, "8=" + d,
                      "9=Zwolnienie lekarskie ZA ", "10=0", "11=0")));
  // In the order "lmc", by month. Seven records count (not "---"): the 3rd row shows 3 of 7.
  EXPECT_THAT(Steps("Nieobecnosci (5)"),
              ElementsAre("Nieobecnosci (5)    14.29%", "Nieobecnosci (5)    28.57%",
                          "Nieobecnosci (5)    42.86%", "Nieobecnosci (5)    57.14%"));
  // The opening text spells the sheet with "ś" while the step texts use a plain "s", so the two
  // need different strings. The number is the total that the percentages divide by: 7 of the 8
  // records, with "---" left out.
  for (const auto& e : cdn_.dialogs().Of(host::DialogEvent::Type::kProgressStart)) {
    if (e.text == "Nieobecności (5)...") {
      EXPECT_EQ(e.number, 7);
    }
  }
}

// Totals of 8 give shares that end exactly on a half or a quarter: 3 of 8 is 37.5 and 1 of 8 is
// 12.5. Sheets 5, 6 and 7 print two decimals and the others here one, and the number of blanks
// before the figure differs too, so the strings must match exactly.
TEST_F(CdnSheetsTest, ProgressTextsAtTheEdgeValues) {
  for (int n = 1; n <= 8; ++n) cdn_.AddEmployee(Key(n), {{"p7", "P" + std::to_string(n)}});
  for (int k = 0; k < 8; ++k) {
    // The eight absences alternate between employees 1 and 2, so the third step, 37.50%, falls
    // inside the first employee's records: progress counts records here, not employees.
    cdn_.Add("pn", {{"lpp_p", Key(1 + k % 2)}, {"rmc", "202201"}, {"tzyl", "Nnn"}});
  }
  cdn_.Write();
  ASSERT_EQ(Run(), host::ToolOutcome::kCompleted);
  EXPECT_THAT(Steps("Nieobecnosci (5)"), Contains("Nieobecnosci (5)    37.50%"));
  EXPECT_THAT(Steps("Bilans Zus (8)"), Contains("Bilans Zus (8)   37.5%"));
  EXPECT_THAT(Steps("Bilans PIT-11 (9)"), Contains("Bilans PIT-11 (9)   37.5%"));
  EXPECT_THAT(Steps("Bilans RP-7 (11)"), Contains("Bilans RP-7 (11)   37.5%"));
  EXPECT_THAT(Steps("Historia Etatu (12)"), Contains("Historia Etatu (12)   12.5%"));
  // The payroll total is 8: the 1st record of sheet 6 is 12.50%.
  EXPECT_THAT(Steps("Podstawy urlopu (6)"), Contains("Podstawy urlopu (6)  12.50%"));
  EXPECT_THAT(Steps("Podstawy chorobowego (7)"), Contains("Podstawy chorobowego (7)  12.50%"));
  // A completed run must also have closed its progress window.
  EXPECT_FALSE(cdn_.dialogs().progress_open());
}

// Which records give a row depends on wmc, while order, month and year come from zmc. Two of the
// six records fall out because wmc is blank or 300101, although their zmc is a normal 202201. The
// empty list passed to AddEmployee means no payroll records besides those added below.
TEST_F(CdnSheetsTest, PayBasesFollowTheBaseRuleAndTheMonthSplit) {
  cdn_.AddEmployee(Key(1), {{"p7", "Abacka"}}, {});
  const struct {
    const char* wmc;
    const char* zmc;
    double p70, p116, p73, p104;
    // The values 10 to 15 differ per record, so column 8 of sheet 6 tells which record produced a
    // row; 13 and 14 must not appear.
    double p44;
  } records[] = {
      {"200501", "200501", 168, 8, 160, 0, 10},           // p58
      {"200503", "200502", 168, 8, 79.99, 0, 11},         // zero
      {"202201", "      ", 174.22, 0, 48.42, 38.69, 12},  // exactly half: p59
      {"      ", "202201", 168, 8, 160, 0, 13},           // blank wmc: no row
      {"300101", "202201", 168, 8, 160, 0, 14},           // past the bound: no row
      {"202202", "202201", 168, 8, 200, 0, 15},           // two records of one zmc
  };
  for (const auto& r : records) {
    // p58 to p61 hold their own field numbers, so the figure in a cell of sheet 7 names the field
    // it was taken from.
    cdn_.Add("ph", {{"lpp_p", Key(1)},
                    {"wmc", r.wmc},
                    {"zmc", r.zmc},
                    {"p70", r.p70},
                    {"p116", r.p116},
                    {"p73", r.p73},
                    {"p104", r.p104},
                    {"p44", r.p44},
                    {"p58", 58.0},
                    {"p59", 59.0},
                    {"p60", 60.0},
                    {"p61", 61.0}});
  }
  cdn_.Write();
  ASSERT_EQ(Run(), host::ToolOutcome::kCompleted);
  // Builds an expected row of sheet 6. There is no "4=" entry because the employee has no first
  // name and an empty cell is not recorded.
  auto row6 = [](int n, const char* month, const char* year, const char* p44) {
    return std::vector<std::string>{"1=" + std::to_string(n),
                                    "2=E_001",
                                    "3=Abacka",
                                    std::string("5=") + month,
                                    std::string("6=") + year,
                                    "7=110",
                                    std::string("8=") + p44};
  };
  // "ppz": by zmc, the blank one first.
  EXPECT_THAT(Rows(6), ElementsAre(row6(1, "0", "0", "12"), row6(2, "1", "2005", "10"),
                                   row6(3, "2", "2005", "11"), row6(4, "1", "2022", "15")));
  // Builds an expected row of sheet 7, where column 8 shows the chosen base: 58, 59 or 0.
  auto row7 = [](int n, const char* month, const char* year, const char* base, bool early) {
    std::vector<std::string> r = {"1=" + std::to_string(n),
                                  "2=E_001",
                                  "3=Abacka",
                                  std::string("5=") + month,
                                  std::string("6=") + year,
                                  "7=110",
                                  std::string("8=") + base,
                                  "9=0",
                                  "10=0",
                                  "11=0",
                                  "12=0"};
    // Exactly one of columns 13 and 14 is filled, and zmc decides which. Up to 200501, and for a
    // blank zmc, p60 goes into column 13; from 200502 on p61 goes into column 14. The blank record
    // has wmc 202201 and still counts as early, so wmc has no say.
    r.push_back(early ? "13=60" : "14=61");
    return r;
  };
  // The first row is the blank zmc record: 48.42 + 38.69 = 87.11 is exactly half of 174.22, hence
  // 59. In the second row 160 equals 168 - 8, hence 58. In the third 79.99 is below 80, hence 0.
  // In the last 200 is above the difference, hence 59 again.
  EXPECT_THAT(Rows(7),
              ElementsAre(row7(1, "0", "0", "59", true), row7(2, "1", "2005", "58", true),
                          row7(3, "2", "2005", "0", false), row7(4, "1", "2022", "59", false)));
}

// Sheets 8 and 9 collect payments by the year of wmc, sheet 11 by the year of zmc. Each row
// carries the last month found in that year. An employee whose records hold no amounts still gets
// a row of zeros.
TEST_F(CdnSheetsTest, YearRowsAddUpEveryYearOfTheHistory) {
  cdn_.AddEmployee(Key(1), {{"p7", "Abacka"}}, {});
  cdn_.AddEmployee(Key(2), {{"p7", "Babacki"}}, {"202201"});  // no amounts: zero rows
  const struct {
    const char* wmc;
    const char* zmc;
    double p8, p9, p10, p53, p55, p57, p52, p14, p32;
  } records[] = {
      {"202001", "202001", 100.10, 0, 5, 30, 0, 0, 1000, 10.01, 1},
      {"202103", "202103", 100.20, 20, 0, 0, 0, 0, 0, 20.02, 2},
      {"202103", "202103", 40, 0, 0, 50, 0, 0, 0, 30.03, 3},  // two in one month; p53 above p8 + p9
      {"202201", "202112", 0.1, 0.2, 0, 0, 0, 0, 0, 0.1, 0.2},  // December pay paid in January
      {"      ", "202201", 999, 0, 0, 0, 0, 0, 0, 999, 999},    // blank wmc: in no total
      {"300101", "202201", 999, 0, 0, 0, 0, 0, 0, 999, 999},    // past the bound
  };
  for (const auto& r : records) {
    // p15 receives the same amount as p14, so the sheet 8 columns fed by either one show equal
    // figures.
    cdn_.Add("ph", {{"lpp_p", Key(1)},
                    {"wmc", r.wmc},
                    {"zmc", r.zmc},
                    {"p8", r.p8},
                    {"p9", r.p9},
                    {"p10", r.p10},
                    {"p53", r.p53},
                    {"p55", r.p55},
                    {"p57", r.p57},
                    {"p52", r.p52},
                    {"p14", r.p14},
                    {"p15", r.p14},
                    {"p32", r.p32}});
  }
  cdn_.Write();
  ASSERT_EQ(Run(), host::ToolOutcome::kCompleted);

  const std::vector<std::vector<std::string>> zus = Rows(8);
  // Three years for employee 1 and one for employee 2. The two records of 999 add neither a row
  // nor an amount.
  ASSERT_EQ(zus.size(), 4u);
  EXPECT_THAT(zus[0], testing::IsSupersetOf(std::vector<std::string>{
                          "1=1", "2=E_001", "5=1", "6=2020", "7=110", "8=PIT_11", "9=10.01",
                          "12=10.01", "23=0", "24=0"}));
  // Both payments of March 2021 fall into one row: 20.02 + 30.03 = 50.05.
  EXPECT_THAT(zus[1], testing::IsSupersetOf(std::vector<std::string>{
                          "5=3", "6=2021", "9=50.05", "12=50.05", "15=50.05", "17=50.05",
                          "19=50.05", "21=50.05"}));
  EXPECT_THAT(zus[2], testing::IsSupersetOf(std::vector<std::string>{"5=1", "6=2022", "9=0.1"}));
  EXPECT_THAT(zus[3], testing::IsSupersetOf(
                          std::vector<std::string>{"1=4", "2=E_002", "5=1", "6=2022", "9=0"}));
  EXPECT_EQ(zus[0].size(), 26u);  // 27 columns, the first name empty

  // Column 9 adds p8, p9 and p10: 100.10 + 0 + 5 = 105.1. Column 11 is the sum of p32.
  EXPECT_THAT(Rows(9)[0], ElementsAre("1=1", "2=E_001", "3=Abacka", "5=1", "6=2020", "7=110",
                                      "8=PIT-11_1a_2007", "9=105.1", "10=0", "11=1"));
  // 100.20 + 20 + 40 = 160.2 in column 9, and 2 + 3 = 5 in column 11. p53 is not deducted on this
  // sheet.
  EXPECT_THAT(Rows(9)[1],
              testing::IsSupersetOf(std::vector<std::string>{"5=3", "6=2021", "9=160.2", "11=5"}));
  // 0.1 + 0.2 added in hundredths: 0.3, not 0.30000000000000004.
  EXPECT_THAT(Rows(9)[2],
              testing::IsSupersetOf(std::vector<std::string>{"5=1", "6=2022", "9=0.3", "11=0.2"}));

  // Sheet 11 groups by zmc: the January payment counts for December 2021.
  const std::vector<std::vector<std::string>> rp7 = Rows(11);
  // Employee 1 has no 2022 row here although two of the records have zmc 202201. Their wmc is
  // blank or past the bound, and that test applies before the grouping by zmc. The 2022 row
  // belongs to employee 2.
  ASSERT_EQ(rp7.size(), 3u);
  // Column 7 is p8 + p9 less p53, worked out per record: 100.10 - 30 = 70.1. Column 8 shows the
  // p53 taken off and column 9 shows p10.
  EXPECT_THAT(rp7[0], ElementsAre("1=1", "2=E_001", "3=Abacka", "5=1", "6=2020", "7=70.1", "8=30",
                                  "9=5", "10=0", "11=0"));
  // 100.20 + 20 - 0 and max(0, 40 - 50): 120.2; p53 in full in column 8;
  // p52 in no column.
  EXPECT_THAT(rp7[1], ElementsAre("1=2", "2=E_001", "3=Abacka", "5=12", "6=2021", "7=120.5", "8=50",
                                  "9=0", "10=0", "11=0"));
  EXPECT_THAT(rp7[2], testing::IsSupersetOf(
                          std::vector<std::string>{"1=3", "2=E_002", "5=1", "6=2022", "7=0"}));
}

// An employee with n states gives n - 1 rows, because the newest state only supplies the end date
// of the one before it. The six employees give 2 + 1 + 2 + 1 + 0 + 0 = 6 rows. An empty p42 is
// tried as the newest, a middle and the oldest state.
TEST_F(CdnSheetsTest, EmploymentHistoryListsTheStatesBeforeTheNewest) {
  const struct {
    int lpp;
    std::vector<Date> updates;  // newest first
  } employees[] = {
      {1, {Date::FromYmd(2022, 3, 1), Date::FromYmd(2021, 7, 1), Date::FromYmd(2020, 1, 1)}},
      {2, {Date(), Date::FromYmd(2019, 5, 1)}},                             // empty p42 first
      {3, {Date::FromYmd(2024, 3, 1), Date(), Date::FromYmd(2010, 1, 1)}},  // in the middle
      {4, {Date::FromYmd(2023, 1, 1), Date()}},                             // last
      {5, {Date::FromYmd(2023, 1, 1)}},                                     // one state
      {6, {}},                                                              // none
  };
  for (const auto& e : employees) {
    cdn_.AddEmployee(Key(e.lpp), {{"p7", "P" + std::to_string(e.lpp)}});
    int sequence = 0;
    for (const Date& update : e.updates) {
      ++sequence;
      // The sort value rises with the sequence, so reading in its order meets the newest state
      // first. p5 gets a different month per state, which shows whose start date was used when p42
      // is empty. Only the second state has a contract end, p48 "3" and p26 "1", so the two texts
      // and pay fields can be told apart.
      cdn_.Add("pa", {{"lpp_p", Key(e.lpp)},
                      {"sort", std::string(8, '0') + std::to_string(1000 + sequence)},
                      {"p42", update.empty() ? Value() : Value(update)},
                      {"p5", Date::FromYmd(2005, sequence, 1)},
                      {"p6", sequence == 2 ? Value(Date::FromYmd(2006, 12, 31)) : Value()},
                      {"p48", sequence == 2 ? "3" : "1"},
                      {"p17", " Księgowa "},
                      {"p18", 1},
                      {"p19", 2},
                      {"p26", sequence == 2 ? "1" : "2"},
                      {"p14", 5000.0},
                      {"p15", 30.5},
                      {"p30", 7.0},
                      {"p52", 8.0}});
    }
  }
  cdn_.Write();
  ASSERT_EQ(Run(), host::ToolOutcome::kCompleted);
  // Dates are compared as the serial numbers that Rows() prints.
  auto s = [](Date d) { return host::SL(host::DateSerial(d)); };
  auto day = [&](int y, int m, int d) { return s(Date::FromYmd(y, m, d)); };
  const std::vector<std::vector<std::string>> rows = Rows(12);
  // Employee 1: the second and third states, each ending the day before
  // the one after it; with its contract details.
  ASSERT_EQ(rows.size(), 6u);
  // This is the second state, ended by the newest one's 2022-03-01 less a day. p26 "1" takes the
  // pay in column 16 from p14, p17 is written without its outer blanks, and p52 of 8 appears as
  // 480, that is 8 * 60.
  EXPECT_THAT(rows[0],
              ElementsAre("1=1", "2=E_001", "3=P1", "5=" + day(2021, 7, 1), "6=" + day(2022, 2, 28),
                          "7=" + day(2005, 2, 1), "8=" + day(2006, 12, 31), "9=0",
                          "10=na czas wykonywania określonej pracy", "11=Księgowa", "12=1", "13=2",
                          "14=1", "15=0", "16=5000", "17=7", "18=480", "20=110"));
  // The third state has p26 "2", so column 16 takes p15, 30.5, instead of p14. Its period ends the
  // day before the second state's 2021-07-01.
  EXPECT_THAT(rows[1], testing::IsSupersetOf(std::vector<std::string>{
                           "1=2", "5=" + day(2020, 1, 1), "6=" + day(2021, 6, 30),
                           "10=na czas nieokreślony", "14=2", "16=30.5"}));
  // Employee 2: the newest has no update date: its start less one day.
  EXPECT_THAT(rows[2], testing::IsSupersetOf(std::vector<std::string>{
                           "2=E_002", "5=" + day(2019, 5, 1), "6=" + day(2004, 12, 31)}));
  // Employee 3: the middle state shows its start, and ends the day before
  // the newest; the oldest ends the day before the middle one's start.
  EXPECT_THAT(rows[3], testing::IsSupersetOf(std::vector<std::string>{
                           "2=E_003", "5=" + day(2005, 2, 1), "6=" + day(2024, 2, 29)}));
  EXPECT_THAT(rows[4], testing::IsSupersetOf(std::vector<std::string>{
                           "2=E_003", "5=" + day(2010, 1, 1), "6=" + day(2005, 1, 31)}));
  // Employee 4's older state has no update date: its start; employees 5
  // and 6 give no row.
  EXPECT_THAT(rows[5], testing::IsSupersetOf(std::vector<std::string>{
                           "2=E_004", "5=" + day(2005, 2, 1), "6=" + day(2022, 12, 31)}));
  // An open-ended contract: column 8 in text format and empty.
  const host::RecordedSheet sheet = host::ReadStored(cdn_.output()).sheets[11];
  // The keys are row and column with the heading in row 1, so row 2 is rows[0] with its contract
  // end and row 3 is rows[1] without one.
  EXPECT_EQ(sheet.formats.at({2, 8}), "YYYY-MM-DD");
  EXPECT_EQ(sheet.formats.at({3, 8}), "@");
  EXPECT_FALSE(sheet.cells.contains({3, 8}));
}

TEST_F(CdnSheetsTest, PrzerwijDuringWorksheetSevenLeavesTheLaterSheetsAlone) {
  for (int n = 1; n <= 3; ++n) cdn_.AddEmployee(Key(n), {{"p7", "P" + std::to_string(n)}});
  cdn_.Write();
  // NIC calls: 3 + 0 + 3 (sheets 1, holders, 4), 3 (5), 3 + 3 (6), then 7.
  cdn_.dialogs().InterruptAt(3 + 3 + 3 + 6 + 3);  // sheet 7, before the 2nd employee
  cdn_.dialogs().Answer("Przerwij");
  EXPECT_EQ(Run(), host::ToolOutcome::kEndedEarly);
  // An early end still stores the workbook with what was written so far: the finished sheets are
  // complete and sheet 7 keeps its one row. An error, as in the tests below, leaves no output
  // file.
  for (int sheet : {1, 4, 6}) EXPECT_EQ(Rows(sheet).size(), 3u) << sheet;
  EXPECT_EQ(Rows(7).size(), 1u);
  for (int sheet : {8, 9, 11, 12}) EXPECT_THAT(Rows(sheet), IsEmpty()) << sheet;
  EXPECT_THAT(cdn_.dialogs().Texts("2"), IsEmpty());
  EXPECT_FALSE(cdn_.dialogs().progress_open());
  // No table may stay open after an interruption, even though it comes in the middle of a loop
  // over records.
  EXPECT_THAT(cdn_.firm().runtime().tables().Aliases(), IsEmpty());
}

TEST_F(CdnSheetsTest, MissingAbsenceRegisterIsAnErrorNamingIt) {
  cdn_.AddEmployee(Key(1), {{"p7", "P"}});
  cdn_.Write();
  // The file must go after Write(), which creates the tables. The export then finds the other
  // tables in place and fails on this one only.
  std::filesystem::remove(cdn_.firm().firm() + "p_n.dbf");
  EXPECT_EQ(Run(), host::ToolOutcome::kError);
  EXPECT_THAT(cdn_.dialogs().Texts("3"), ElementsAre(HasSubstr("p_n.dbf")));
  EXPECT_FALSE(std::filesystem::exists(cdn_.output()));
  // The failure must leave no document open in the office either.
  EXPECT_THAT(office_.recording().documents, IsEmpty());
}

TEST_F(CdnSheetsTest, PayrollSheetPastTheRowLimitIsAnErrorNamingIt) {
  // Five payroll months need five rows below the heading, so the last one would go into row 6, one
  // past the limit set below.
  cdn_.AddEmployee(Key(1), {{"p7", "P"}}, {"202101", "202102", "202103", "202104", "202201"});
  cdn_.Write();
  cdn_.firm().runtime().services().workbook_rows = 5;  // worksheet 6 needs row 6
  const host::ToolOutcome outcome = Run();
  EXPECT_EQ(outcome, host::ToolOutcome::kError);
  // The message gives the worksheet's number and then its name in brackets; the two read alike
  // because the fixture names its sheets that way.
  EXPECT_THAT(cdn_.dialogs().Texts("3"), ElementsAre(HasSubstr("Arkusz 6 (Arkusz 6)")));
  EXPECT_FALSE(std::filesystem::exists(cdn_.output()));
}

}  // namespace
}  // namespace zyl::cdn
