// The CDN export's rules and its frame, on the recording office.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "cdn/cdn_driver.h"
#include "cdn/cdn_fixture.h"
#include "cdn/cdn_frame.h"
#include "host/lib/catalog.h"
#include "host/office/office.h"
#include "host/office/office_step.h"
#include "host/runtime/runtime.h"
#include "host/table/workspace.h"
#include "host/testing/dialogs_scripted.h"
#include "host/testing/office_recording.h"
#include "support/office_fixture.h"
#include "support/test_files.h"

namespace zyl::cdn {
namespace {

using host::Date;
using host::Value;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Fills a small firm's tables, runs EKSPORTUJ_CDN_2021 on an office that records instead of
// working, and compares the stored workbook cell by cell; the first two tests call PersonCode and
// Percent directly. An export test adds its records, calls Write() to put them on disk, then
// Run(), and reads the result with Saved(). Tests about saves and interruptions also use the
// recorded calls, the stored copies and the scripted dialogs. Those records keep growing when a
// test runs the export more than once, so such tests compare with counts taken before the run.
TEST(CdnTextsTest, PersonCodesHaveAtLeastThreeDigits) {
  // The expected text begins with an apostrophe, which the cells do not hold: the payment test
  // cuts it off with substr(1). Three digits are a minimum only, so 1000 keeps its four.
  static const struct {
    char kind;
    int number;
    const char* code;
  } cases[] = {
      {'E', 7, "'E_007"},
      {'E', 999, "'E_999"},
      {'E', 1000, "'E_1000"},
      {'U', 1, "'U_001"},
  };
  for (const auto& c : cases) EXPECT_EQ(PersonCode(c.kind, c.number), c.code) << c.number;
}

// The width counts the number without the percent sign, so the text is one character longer than
// the width: 3 of 8 at width 7 is three blanks, 37.5 and the sign, eight characters in all. The
// last row divides 1 by 1 instead of by 0 and gives 100.0.
TEST(CdnTextsTest, PercentagesAreRightAlignedWithTheirDecimals) {
  static const struct {
    int part, total, width, decimals;
    const char* text;
  } cases[] = {
      {3, 8, 7, 1, "   37.5%"},   {1, 8, 7, 1, "   12.5%"},  {8, 8, 7, 1, "  100.0%"},
      {3, 8, 9, 2, "    37.50%"}, {5, 40, 7, 2, "  12.50%"}, {1, 3, 7, 1, "   33.3%"},
      {2, 3, 7, 1, "   66.7%"},   {1, 0, 7, 1, "  100.0%"},  // a total below 1 counts as 1
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Percent(c.part, c.total, c.width, c.decimals), c.text) << c.part << "/" << c.total;
  }
}

// The output workbook as the recording office saved it last.
class CdnExportTest : public ::testing::Test {
 protected:
  // The template is a file on disk, while the sheets the office will open are set separately under
  // the output path. A test that runs the export again puts a new Template() there first, or it
  // would start from the sheets of the run before.
  CdnExportTest() {
    test::WriteBytes(cdn_.template_path(), kRecordedTemplate);
    office_.recording().files[cdn_.output()] = Template(kTemplateSheets);
    office_.recording().pid = 4242;
  }

  // Row 1 of each sheet has a heading in column 1, so data starts at row 2. The sheet names run
  // from Arkusz 1, which is why a message giving both number and name reads "Arkusz 1 (Arkusz 1)".
  static host::RecordedDocument Template(int sheets) {
    host::RecordedDocument doc;
    for (int n = 1; n <= sheets; ++n) {
      host::RecordedSheet sheet;
      sheet.name = "Arkusz " + std::to_string(n);
      sheet.cells[{1, 1}] = Value("nagłówek");
      doc.sheets.push_back(sheet);
    }
    return doc;
  }

  host::ToolOutcome Run() {
    return host::RunTool(cdn_.firm().runtime(), [] { return EKSPORTUJ_CDN_2021(); });
  }

  host::RecordedDocument Saved() { return host::ReadStored(cdn_.output()); }

  // Employees named in name order A01, A02, ... so list position i is row i + 1.
  void AddListed(int n, Record pp = {}, Record pa = {}) {
    // Two digits keep name order equal to number order up to 99; A100 would sort between A10 and
    // A11 and break the link between list position and row. The names written here replace any p7
    // or p8 the caller passed in.
    char surname[16];
    std::snprintf(surname, sizeof surname, "A%02d", n);
    pp["p7"] = surname;
    pp["p8"] = "Jan";
    cdn_.AddEmployee(Key(n), std::move(pp));
    // An empty pa adds no contract record at all, which is a case of its own. Otherwise the link
    // to the employee and the sort key are filled in here, so callers give only the fields they
    // test.
    if (!pa.empty()) {
      pa["lpp_p"] = Key(n);
      pa["sort"] = host::PaSortKey(Date::FromYmd(2022, 1, 1), 1);
      cdn_.Add("pa", std::move(pa));
    }
  }

  // Built before office_ and destroyed after it, so the firm is there for the recording office's
  // whole life.
  CdnFirm cdn_;
  test::RecordingOffice office_;
};

// What one cell holds after the export.
struct Expect {
  int column;
  // A cell's value and its format are recorded apart, which gives three outcomes: kValue needs
  // both, kFormatOnly needs a format with no value, and kUntouched needs neither. An empty cell
  // that was formatted therefore differs from one the export never reached.
  enum What { kValue, kFormatOnly, kUntouched } what;
  Value value = {};
  const char* format = "";
};
Expect Is(int column, Value value, const char* format) {
  return {column, Expect::kValue, std::move(value), format};
}
Expect FormatOnly(int column, const char* format) {
  return {column, Expect::kFormatOnly, {}, format};
}
Expect Untouched(int column) { return {column, Expect::kUntouched}; }
// Dates are compared as serial numbers; that the cell shows a date is checked through its format,
// YYYY-MM-DD.
Value Day(int y, int m, int d) { return host::DateSerial(Date::FromYmd(y, m, d)); }

// A failed ASSERT leaves only this function, before the end iterator would be read, and the caller
// goes on with its next expectation. One run can so report several wrong cells, each with its case
// name and column.
void Check(const host::RecordedSheet& sheet, int row, const Expect& e, const std::string& name) {
  const auto cell = sheet.cells.find({row, e.column});
  const auto format = sheet.formats.find({row, e.column});
  SCOPED_TRACE(name + ", column " + std::to_string(e.column));
  switch (e.what) {
    case Expect::kValue:
      ASSERT_NE(cell, sheet.cells.end());
      EXPECT_EQ(cell->second, e.value);
      ASSERT_NE(format, sheet.formats.end());
      EXPECT_EQ(format->second, e.format);
      break;
    case Expect::kFormatOnly:
      EXPECT_EQ(cell, sheet.cells.end());
      ASSERT_NE(format, sheet.formats.end());
      EXPECT_EQ(format->second, e.format);
      break;
    case Expect::kUntouched:
      EXPECT_EQ(cell, sheet.cells.end());
      EXPECT_EQ(format, sheet.formats.end());
      break;
  }
}

// One employee, not one run: all the cases go into a single export, and the case at index i is
// found again at row i + 2.
struct RowCase {
  const char* name;
  Record pp;
  Record pa;  // empty: the employee has no contract state
  std::vector<Expect> expect;
};

TEST_F(CdnExportTest, EmployeeColumnsFollowTheirRules) {
  // The base contract that the cases vary. p14 and p15 differ so that column 67 shows which one
  // was taken: p26 "1" gives 5000 from p14, while "2" or blank gives 30.5 from p15.
  const Record contract = {{"p5", Date::FromYmd(2020, 2, 1)},
                           {"p26", "1"},
                           {"p14", 5000.0},
                           {"p15", 30.5},
                           {"p48", "1"},
                           {"p52", 8.0},
                           {"p8", "1"},
                           {"p7", "1"}};
  // Copies the base and replaces only the named fields, so with({{"p48", "2"}}) keeps the other
  // seven as they are.
  auto with = [&](Record extra) {
    Record r = contract;
    for (auto& [k, v] : extra) r[k] = v;
    return r;
  };
  // Values worth tracing: p39 "011012" splits into 0110, 1 and 2, and blank parts become 0. p52 is
  // hours and minutes, not a decimal fraction: 7.30 is 7 * 60 + 30 = 450. Of the month codes, p116
  // "202105" gives the first day, 1 May, while p117, p40 and p46 give the last, so "202102" ends
  // on 28 February. When they are empty, column 77 still gets its format but 74, 75 and 82 stay
  // untouched. In the flags only a capital T counts as 1.
  const std::vector<RowCase> cases = {
      {"p39 011012",
       {{"p39", "011012"}},
       contract,
       {Is(71, 110, "0"), Is(72, 1, "0"), Is(73, 2, "0")}},
      {"p39 0110 and blanks",
       {{"p39", "0110  "}},
       contract,
       {Is(71, 110, "0"), Is(72, 0, "0"), Is(73, 0, "0")}},
      {"p39 blank", {}, contract, {Is(71, 0, "0"), Is(72, 0, "0"), Is(73, 0, "0")}},
      {"p48 2", {}, with({{"p48", "2"}}), {Is(61, "na czas określony", "@")}},
      {"p48 3", {}, with({{"p48", "3"}}), {Is(61, "na czas wykonywania określonej pracy", "@")}},
      {"p48 4", {}, with({{"p48", "4"}}), {Is(61, "na okres próbny", "@")}},
      {"p48 blank", {}, with({{"p48", ""}}), {Is(61, "na czas nieokreślony", "@")}},
      {"p26 1", {}, contract, {Is(65, 1, "0"), Is(67, 5000, "0,00")}},
      {"p26 2", {}, with({{"p26", "2"}}), {Is(65, 2, "0"), Is(67, 30.5, "0,00")}},
      {"p26 blank", {}, with({{"p26", ""}}), {Is(65, 2, "0"), Is(67, 30.5, "0,00")}},
      {"p8 p7 0", {}, with({{"p8", "0"}, {"p7", "0"}}), {Is(105, 0, "0,00"), Is(106, 0, "0,00")}},
      {"p8 p7 1", {}, contract, {Is(105, 1, "0,00"), Is(106, 1, "0,00")}},
      {"p8 p7 2",
       {},
       with({{"p8", "2"}, {"p7", "2"}}),
       {Is(105, 1.25, "0,00"), Is(106, 2, "0,00")}},
      {"p8 p7 3",
       {},
       with({{"p8", "3"}, {"p7", "3"}}),
       {FormatOnly(105, "0,00"), FormatOnly(106, "0,00")}},
      {"p8 p7 blank",
       {},
       with({{"p8", ""}, {"p7", ""}}),
       {FormatOnly(105, "0,00"), FormatOnly(106, "0,00")}},
      {"flags",
       {{"p41", "T"}, {"p42", "t"}, {"p43", ""}, {"p44", "T"}},
       contract,
       {Is(78, 1, "0"), Is(79, 0, "0"), Is(80, 0, "0"), Is(81, 1, "0")}},
      {"month codes set",
       {{"p116", "202105"}, {"p117", "202112"}, {"p40", "202102"}, {"p46", "202203"}},
       contract,
       {Is(74, Day(2021, 5, 1), "YYYY-MM-DD"), Is(75, Day(2021, 12, 31), "YYYY-MM-DD"),
        Is(77, Day(2021, 2, 28), "YYYY-MM-DD"), Is(82, Day(2022, 3, 31), "YYYY-MM-DD")}},
      {"month codes empty",
       {},
       contract,
       {Untouched(74), Untouched(75), FormatOnly(77, "YYYY-MM-DD"), Untouched(82)}},
      {"p52 7.30", {}, with({{"p52", 7.30}}), {Is(69, 450, "0")}},
      {"p52 8.00", {}, contract, {Is(69, 480, "0")}},
      {"p52 0", {}, with({{"p52", 0.0}}), {Is(69, 0, "0")}},
      {"open-ended",
       {},
       contract,
       {Is(58, Day(2020, 2, 1), "YYYY-MM-DD"), FormatOnly(59, "YYYY-MM-DD")}},
      {"fixed term",
       {},
       with({{"p6", Date::FromYmd(2023, 6, 30)}}),
       {Is(59, Day(2023, 6, 30), "YYYY-MM-DD")}},
      {"no contract state",
       {},
       {},
       {FormatOnly(58, "YYYY-MM-DD"), FormatOnly(59, "YYYY-MM-DD"),
        Is(61, "na czas nieokreślony", "@"), FormatOnly(62, "@"), Is(63, 0, "0"), Is(64, 0, "0"),
        Is(65, 2, "0"), Is(67, 0, "0,00"), Is(68, 0, "0,00"), Is(69, 0, "0"),
        FormatOnly(105, "0,00"), FormatOnly(106, "0,00")}},
      {"optional columns set",
       {{"p98", "12abc"}, {"p51", " 2631 "}, {"p66", Date::FromYmd(2023, 1, 9)}},
       contract,
       {Is(36, 12, "0"), Is(97, "2631", "@"), Is(104, Day(2023, 1, 9), "YYYY-MM-DD")}},
      {"optional columns empty",
       {},
       contract,
       {Is(36, 0, "0"), Untouched(97), Untouched(104), Untouched(17), Untouched(70),
        Is(20, "Firma", "@"), Is(21, "1", "@"), Is(25, "Polska", "@"), FormatOnly(108, "@")}},
  };
  for (size_t i = 0; i < cases.size(); ++i)
    AddListed(static_cast<int>(i) + 1, cases[i].pp, cases[i].pa);
  cdn_.Write();

  ASSERT_EQ(Run(), host::ToolOutcome::kCompleted)
      << testing::PrintToString(cdn_.dialogs().Texts("3"));
  const host::RecordedDocument book = Saved();
  for (size_t i = 0; i < cases.size(); ++i) {
    const int row = static_cast<int>(i) + 2;
    // The running number is checked first: if an employee were dropped or sorted elsewhere, this
    // shows that the rows moved before the column checks mislead.
    Check(book.sheets[0], row, Is(1, static_cast<int>(i) + 1, "0"), cases[i].name);
    for (const Expect& e : cases[i].expect) Check(book.sheets[0], row, e, cases[i].name);
  }
}

TEST_F(CdnExportTest, TaxOfficeIsReadForEveryRowAndNeverCarriedOver) {
  cdn_.Add("usa", {{"nr", 12},
                   {"kod_us", "1471"},
                   {"us_m", "Łódź"},
                   {"us_ul", "Wólczańska"},
                   {"us_nrd", "5"},
                   {"us_kod", "90-001"}});
  // The order matters: the known office 12 comes right before two rows that have none, so a value
  // kept from row 2 would show up in row 3 or 4. The two holders repeat the pattern in rows 5 and
  // 6.
  AddListed(1, {{"p22", 12}});
  AddListed(2, {{"p22", 0}});
  AddListed(3, {{"p22", 77}});  // no such office
  // Holders after them: known, none.
  cdn_.Add("up", {{"lpp", Key(1)}, {"p13", "B1"}, {"p32", 12}});
  cdn_.Add("up", {{"lpp", Key(2)}, {"p13", "B2"}, {"p32", 0}});
  // Each holder needs a contract record linked to him, or he gets no row and rows 5 and 6 would be
  // empty.
  cdn_.Add("um", {{"lpp_up", Key(1)}, {"lpp", Key(1)}});
  cdn_.Add("um", {{"lpp_up", Key(2)}, {"lpp", Key(2)}});
  cdn_.Write();

  ASSERT_EQ(Run(), host::ToolOutcome::kCompleted);
  const host::RecordedSheet sheet = Saved().sheets[0];
  const std::vector<Expect> known = {FormatOnly(108, "@"), Is(110, "1471", "@"),
                                     Is(111, "Łódź", "@"), Is(112, "Wólczańska", "@"),
                                     Is(113, "5", "@"),    Is(114, "90-001", "@")};
  // Column 108 is left out because it follows another rule: employees get only its format, while a
  // holder with a known office gets the office code there. known[0] is that column, and it is
  // replaced for the holder below.
  std::vector<Expect> none;
  for (int c = 110; c <= 114; ++c) none.push_back(FormatOnly(c, "@"));
  for (const Expect& e : known) Check(sheet, 2, e, "known");
  for (const Expect& e : none) Check(sheet, 3, e, "zero");
  for (const Expect& e : none) Check(sheet, 4, e, "unknown");
  std::vector<Expect> holder_known = known;
  holder_known[0] = Is(108, "1471", "@");
  for (const Expect& e : holder_known) Check(sheet, 5, e, "holder known");
  Check(sheet, 6, FormatOnly(108, "@"), "holder without");
  for (const Expect& e : none) Check(sheet, 6, e, "holder without");
}

TEST_F(CdnExportTest, PaymentRowsTakeTheAccountOnlyWhenItIsValid) {
  // column8 is the first eight characters of the second and third parts joined after their outer
  // blanks are cut. "1090" and "10140000071219812874" give 10901014, while " 1090 1014" keeps its
  // inner blank and gives "1090 101". Column 16 drops every blank, so all the valid cases end in
  // the same 26 digits. The rejected case differs from the valid one only in its first part, 62
  // for 61.
  struct AccountCase {
    const char* name;
    const char* part1;
    const char* part2;
    const char* part3;
    bool valid;
    const char* column8;
  } cases[] = {
      {"valid", "61", "10901014", "0000071219812874", true, "10901014"},
      {"empty first part", "", "10901014", "0000071219812874", false, ""},
      {"rejected", "62", "10901014", "0000071219812874", false, ""},
      {"four-character second part", "61", "1090", "10140000071219812874", true, "10901014"},
      {"blanks", " 61", " 1090 1014", " 0000 0712 1981 2874 ", true, "1090 101"},
  };
  int n = 0;
  for (const AccountCase& c : cases) {
    AddListed(++n, {{"p25", "  PKO BP "}, {"p26", c.part1}, {"p27", c.part2}, {"p28", c.part3}});
  }
  // A holder's own account travels with his payment row.
  cdn_.Add("up", {{"lpp", Key(1)},
                  {"p13", "Zleceniobiorca"},
                  {"p15", "Ewa"},
                  {"p34", "mBank"},
                  {"p35", "61"},
                  {"p36", "10901014"},
                  {"p37", "0000071219812874"}});
  cdn_.Add("um", {{"lpp_up", Key(1)}, {"lpp", Key(1)}});
  cdn_.Write();

  ASSERT_EQ(Run(), host::ToolOutcome::kCompleted);
  // Sheets are indexed from 0, so this is worksheet 4.
  const host::RecordedSheet sheet = Saved().sheets[3];
  for (size_t i = 0; i < std::size(cases); ++i) {
    const AccountCase& c = cases[i];
    const int row = static_cast<int>(i) + 2;
    std::vector<Expect> expect = {Is(1, row - 1, "0"),
                                  Is(2, PersonCode('E', row - 1).substr(1), "@"), Is(5, 1, "0"),
                                  Is(17, 100, "0,00")};
    if (c.valid) {
      expect.push_back(Is(6, "przelew", "@"));
      expect.push_back(Is(7, 2, "0"));
      expect.push_back(Is(8, c.column8, "@"));
      expect.push_back(Is(9, "PKO BP", "@"));
      expect.push_back(Is(15, 1, "0"));
      expect.push_back(Is(16, "61109010140000071219812874", "@"));
    } else {
      // Without a valid account the row turns to cash, and the bank name in column 9 stays out
      // too, although the employee's record has one.
      expect.push_back(Is(6, "gotówka", "@"));
      expect.push_back(Is(7, 1, "0"));
      for (int col : {8, 9, 15, 16}) expect.push_back(Untouched(col));
    }
    for (const Expect& e : expect) Check(sheet, row, e, c.name);
  }
  // Five employees fill rows 2 to 6, so the holder is in row 7 and his running number is 6.
  const int holder_row = static_cast<int>(std::size(cases)) + 2;
  for (const Expect& e :
       {Is(1, 6, "0"), Is(2, "U_001", "@"), Is(3, "Zleceniobiorca", "@"), Is(6, "przelew", "@"),
        Is(9, "mBank", "@"), Is(16, "61109010140000071219812874", "@")}) {
    Check(sheet, holder_row, e, "holder");
  }
}

// Worksheet 1 rows per stored save: the last row each save carries.
std::vector<int> RowsAtSaves(const host::Recording& recording, int sheet) {
  std::vector<int> rows;
  // Never reset between saves: each entry is the highest row written to that sheet so far, and 0
  // means that a save came before the sheet's first row.
  int max_row = 0;
  // The first group is the sheet and the second the last row of the range: "write 1 4 A2:Q19"
  // counts as sheet 4, row 19. A call must match in full, so other kinds of calls change nothing.
  const std::regex rect(R"(write \d+ (\d+) [A-Z]+\d+:[A-Z]+(\d+))");
  for (const std::string& call : recording.calls) {
    std::smatch m;
    if (std::regex_match(call, m, rect) && std::stoi(m[1]) == sheet) {
      max_row = std::max(max_row, std::stoi(m[2]));
    } else if (call.starts_with("store")) {
      // Every store adds an entry, whichever sheet was being filled, so the entries can be paired
      // by index with recording.stores.
      rows.push_back(max_row);
    }
  }
  return rows;
}

TEST_F(CdnExportTest, SavesComeEveryTwentyRowsOfTheCounterAndAtEachStepsClose) {
  // The employees fill rows 2 to 26. One save of the counter falls among them, at row 19, and the
  // rows after it are first saved at the hand-over.
  for (int n = 1; n <= 25; ++n) AddListed(n);
  cdn_.Write();
  const auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(Run(), host::ToolOutcome::kCompleted);
  // 25 rows x 117 columns with the pauses on would take minutes.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
  // Worksheet 1: after row 19 (the 18th employee), at the hand-over (row 26),
  // at the holders' close; then worksheet 4's saves and the final one.
  const std::vector<int> rows = RowsAtSaves(office_.recording(), 1);
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[0], 19);
  EXPECT_EQ(rows[1], 26);
  const std::vector<int> payments = RowsAtSaves(office_.recording(), 4);
  ASSERT_GE(payments.size(), 5u);
  // The first three entries are worksheet 1's saves, made before worksheet 4 had any rows. The
  // counter then starts afresh, so the payments are saved at row 19 again.
  EXPECT_THAT(std::vector<int>(payments.begin(), payments.begin() + 5),
              ElementsAre(0, 0, 0, 19, 26));
}

// What a killed run leaves: each save holds the rows before it as the
// finished workbook holds them, cell by cell and format by format, and
// nothing of the rows after it.
TEST_F(CdnExportTest, EverySaveHoldsEveryCellAndFormatWrittenBeforeIt) {
  for (int n = 1; n <= 45; ++n) AddListed(n);
  cdn_.Write();
  ASSERT_EQ(Run(), host::ToolOutcome::kCompleted);
  const host::Recording& recording = office_.recording();
  const std::vector<int> rows = RowsAtSaves(recording, 1);
  // Below, rows[k] is used as the last row of stores[k], which holds only if every store was
  // logged exactly once.
  ASSERT_EQ(rows.size(), recording.stores.size());
  ASSERT_GE(rows.size(), 3u);
  ASSERT_EQ(rows[0], 19);
  const host::RecordedSheet& final_sheet = recording.stores.back().sheets[0];
  // Keeps the entries up to the given row. decay_t strips the const and the reference from the
  // argument's type, so the same lambda builds a map of cells or of formats.
  auto rows_upto = [](const auto& cells, int last) {
    std::decay_t<decltype(cells)> kept;
    for (const auto& [at, v] : cells) {
      if (at.first <= last) kept.emplace(at, v);
    }
    return kept;
  };
  for (size_t k = 0; k < 2; ++k) {
    const host::RecordedSheet& saved = recording.stores[k].sheets[0];
    EXPECT_EQ(saved.cells, rows_upto(final_sheet.cells, rows[k])) << "save " << k;
    EXPECT_EQ(saved.formats, rows_upto(final_sheet.formats, rows[k])) << "save " << k;
    // The comparisons above would also pass if the last row lacked its number in both workbooks;
    // this makes sure that the row was really there when the save was made.
    EXPECT_TRUE(saved.cells.contains({rows[k], 1})) << "save " << k;
  }
}

TEST_F(CdnExportTest, FirstHolderRowAfterSeventeenEmployeesIsSavedAtOnce) {
  // Seventeen employees end at row 18, one row short of the counter's save at 19. The first holder
  // completes the count, which shows that the counter runs on from employees to holders instead of
  // starting again.
  for (int n = 1; n <= 17; ++n) AddListed(n);
  for (int h = 1; h <= 2; ++h) {
    cdn_.Add("up", {{"lpp", Key(h)}, {"p13", "Z" + std::to_string(h)}});
    cdn_.Add("um", {{"lpp_up", Key(h)}, {"lpp", Key(h)}});
  }
  cdn_.Write();
  ASSERT_EQ(Run(), host::ToolOutcome::kCompleted);
  const std::vector<int> rows = RowsAtSaves(office_.recording(), 1);
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[0], 18);  // the hand-over
  EXPECT_EQ(rows[1], 19);  // right after the first holder row
  EXPECT_EQ(rows[2], 20);  // the holders' close
}

TEST_F(CdnExportTest, HoldersWithoutContractsOrLinkedToAnEmployeeGetNoRow) {
  AddListed(1);
  AddListed(2);
  AddListed(3);
  cdn_.AddEmployee(Key(9), {{"p7", "Zwolniony"}}, {"202101"});  // paid only in 2021
  // Ha and Hd have no link and Hf's link leads to no employee, so these three get rows. Hb has no
  // contract, and Hc and He are linked to employees on file; it does not matter that He's employee
  // is not in the list.
  const struct {
    int lpp;
    const char* surname;
    std::string link;
    bool contract;
  } holders[] = {
      {1, "Ha", "", true},      {2, "Hb", "", false},    {3, "Hc", Key(2), true},
      {4, "Hd", "", true},      {5, "He", Key(9), true},  // linked to an unlisted employee
      {6, "Hf", Key(55), true},                           // linked to a missing number
  };
  for (const auto& h : holders) {
    cdn_.Add("up", {{"lpp", Key(h.lpp)}, {"lpp_p", h.link}, {"p13", h.surname}});
    if (h.contract) cdn_.Add("um", {{"lpp_up", Key(h.lpp)}, {"lpp", Key(h.lpp)}});
  }
  cdn_.Write();
  ASSERT_EQ(Run(), host::ToolOutcome::kCompleted);
  const host::RecordedSheet sheet = Saved().sheets[0];
  // Left-out holders use up no number: Hd follows Ha as U_002 although three records stand between
  // them in the order, counted with himself. The running number in column 1 goes on from the
  // employees, 4 after 3.
  const struct {
    int row;
    int number;
    const char* code;
    const char* surname;
  } rows[] = {{2, 1, "E_001", "A01"},
              {4, 3, "E_003", "A03"},
              {5, 4, "U_001", "Ha"},
              {6, 5, "U_002", "Hd"},
              {7, 6, "U_003", "Hf"}};
  for (const auto& r : rows) {
    Check(sheet, r.row, Is(1, r.number, "0"), r.code);
    Check(sheet, r.row, Is(2, r.code, "@"), r.code);
    Check(sheet, r.row, Is(3, r.surname, "@"), r.code);
  }
  // Three employees and three holders take rows 2 to 7, so row 8 is the first that must be empty.
  Check(sheet, 8, Untouched(1), "no more rows");
}

TEST_F(CdnExportTest, EarlyEndsAndErrorsLeaveTheWorkFolderAsTheyShould) {
  AddListed(1);
  cdn_.Write();
  host::Settings& settings = cdn_.firm().runtime().settings();
  // arrange makes one thing go wrong after the common state has been restored. workbook_left says
  // whether a file remains at the output path when the run is over.
  struct ErrorCase {
    const char* name;
    std::function<void()> arrange;
    host::ToolOutcome outcome;
    std::string message;  // part of the box text
    bool workbook_left;
  };
  const std::string output = cdn_.output();
  const std::string template_path = cdn_.template_path();
  // Only the failed office start leaves a workbook: the file is already in place when the office
  // is started. The lambdas refer to locals and fixture members, so they may run only inside this
  // test.
  const std::vector<ErrorCase> cases = {
      {"no firm", [&] { settings.Qsys(34) = 0; }, host::ToolOutcome::kEndedEarly,
       "Najpierw wybirz firme!!!", false},
      {"no office", [&] { office_.recording().fail_start = true; }, host::ToolOutcome::kEndedEarly,
       host::kNoExcel, true},
      {"template missing", [&] { std::filesystem::remove(cdn_.template_path()); },
       host::ToolOutcome::kError, "Szablon_2021.3_PiK.xls", false},
      {"eleven sheets", [&] { office_.recording().files[output] = Template(11); },
       host::ToolOutcome::kError, "Szablon skoroszytu " + template_path + " ma 11 arkuszy", false},
      {"not a workbook", [&] { test::WriteBytes(template_path, "Lp.;Kod osoby\n"); },
       host::ToolOutcome::kError, "Szablon skoroszytu " + template_path + " nie jest skoroszytem",
       false},
      {"damaged p_p.dbf", [&] { test::WriteBytes(cdn_.firm().firm() + "p_p.dbf", "zepsuty"); },
       host::ToolOutcome::kError, "p_p.dbf", false},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Everything an earlier case may have spoiled is put back before arrange() runs: the template,
    // the sheets, the office, the chosen firm and, through Write(), the damaged table. The output
    // file is removed as well, or one left by the case before would be taken for this run's.
    test::WriteBytes(cdn_.template_path(), kRecordedTemplate);
    office_.recording().files[output] = Template(kTemplateSheets);
    office_.recording().fail_start = false;
    settings.Qsys(34) = 1;
    cdn_.Write();
    std::filesystem::remove(output);
    const int starts = office_.recording().starts;
    c.arrange();
    // The dialogs keep the texts of all runs, so the count before the run is needed to show that
    // this one adds exactly one error box.
    const size_t boxes = cdn_.dialogs().Texts("3").size();
    EXPECT_EQ(Run(), c.outcome);
    const std::vector<std::string> errors = cdn_.dialogs().Texts("3");
    ASSERT_EQ(errors.size(), boxes + 1);
    EXPECT_THAT(errors.back(), HasSubstr(c.message));
    EXPECT_EQ(std::filesystem::exists(output), c.workbook_left);
    EXPECT_FALSE(std::filesystem::exists(output + ".tmp"));
    EXPECT_THAT(cdn_.firm().runtime().tables().Aliases(), IsEmpty());
    EXPECT_THAT(office_.recording().documents, IsEmpty()) << "every workbook closed";
    EXPECT_FALSE(cdn_.dialogs().progress_open());
    // These three are found out before an office is needed, so the start count must not move. The
    // names are turned into strings because comparing the pointers would not compare the text.
    if (std::string(c.name) == "no firm" || std::string(c.name) == "template missing" ||
        std::string(c.name) == "not a workbook") {
      EXPECT_EQ(office_.recording().starts, starts) << "no office started";
    }
  }
}

TEST_F(CdnExportTest, TemplateThatWouldBeTheOutputIsLeftAlone) {
  AddListed(1);
  cdn_.Write();
  host::Settings& settings = cdn_.firm().runtime().settings();
  // Together these settings make the output path come out as the template's own path. Qsys(1) is
  // set after ChooseFirm, so it holds the fixture's firm folder whatever that call does.
  settings.Qsys(2) = settings.Qsys(151);
  settings.ChooseFirm(1, "Szablon_2021.3_PiK");
  settings.Qsys(1) = cdn_.firm().firm();
  EXPECT_EQ(Run(), host::ToolOutcome::kError);
  EXPECT_THAT(cdn_.dialogs().Texts("3"), ElementsAre(HasSubstr("byłby samym szablonem")));
  // The bytes must be unchanged: an export that went on would fill the very file that later
  // exports start from.
  EXPECT_EQ(test::ReadBytes(cdn_.template_path()), kRecordedTemplate);
  EXPECT_EQ(office_.recording().starts, 0);
}

// A killed run leaves its partly filled workbook with the office's lock
// file beside it; the next run says so before it writes the workbook anew.
TEST_F(CdnExportTest, TheStartSaysWhenTheEarlierRunDidNotFinish) {
  AddListed(1);
  cdn_.Write();
  // The lock's name is the workbook's name between ".~lock." and "#", in the same folder. Spelling
  // it out here also checks OfficeLockFile, not just the notice.
  const std::string lock = cdn_.firm().work() + ".~lock.firma1.xls#";
  EXPECT_EQ(host::OfficeLockFile(cdn_.output()), lock);
  for (bool killed : {false, true}) {
    SCOPED_TRACE(killed ? "a lock file left" : "no lock file");
    office_.recording().files[cdn_.output()] = Template(kTemplateSheets);
    if (killed) test::WriteBytes(lock, "zyl,host,/tmp,01.01.2027 12:00,file:///tmp;");
    const size_t boxes = cdn_.dialogs().Texts("2").size();
    ASSERT_EQ(Run(), host::ToolOutcome::kCompleted);
    const std::vector<std::string> texts = cdn_.dialogs().Texts("2");
    // A finished run shows one closing message. With a lock file left the notice comes before it,
    // so it stands at index boxes and the closing message is still last.
    ASSERT_EQ(texts.size(), boxes + (killed ? 2 : 1));
    if (killed) {
      EXPECT_THAT(texts[boxes],
                  HasSubstr("Poprzedni eksport nie doszedł do końca: skoroszyt " + cdn_.output()));
    }
    EXPECT_THAT(texts.back(), HasSubstr("To juz koniec roboty!"));
  }
}

TEST_F(CdnExportTest, PrzerwijKeepsTheRowsSavedSoFarAndEndsQuietly) {
  for (int n = 1; n <= 6; ++n) AddListed(n);
  cdn_.Write();
  // The interruption comes before position 5 is written: positions 1 to 4 are in rows 2 to 5, and
  // row 6 must stay empty.
  cdn_.dialogs().InterruptAt(5);  // list position 5 of worksheet 1
  cdn_.dialogs().Answer("Przerwij");
  EXPECT_EQ(Run(), host::ToolOutcome::kEndedEarly);
  const host::RecordedSheet sheet = Saved().sheets[0];
  for (int row = 2; row <= 5; ++row) Check(sheet, row, Is(1, row - 1, "0"), "saved row");
  Check(sheet, 6, Untouched(1), "the interrupted position");
  EXPECT_THAT(cdn_.firm().runtime().tables().Aliases(), IsEmpty());
  EXPECT_FALSE(cdn_.dialogs().progress_open());
  EXPECT_THAT(cdn_.dialogs().Texts("2"), IsEmpty()) << "no final message";
  EXPECT_THAT(office_.recording().documents, IsEmpty());
}

TEST_F(CdnExportTest, KontynuujAndAClosedBoxGoOnWhereTheExportStood) {
  for (int n = 1; n <= 6; ++n) AddListed(n, {{"p22", n}});
  cdn_.Add("up", {{"lpp", Key(1)}, {"p13", "Z"}});
  cdn_.Add("um", {{"lpp_up", Key(1)}, {"lpp", Key(1)}});
  cdn_.Write();
  // An uninterrupted run gives the workbook that both interrupted runs must match, in formats as
  // well as in values.
  ASSERT_EQ(Run(), host::ToolOutcome::kCompleted);
  const host::RecordedDocument plain = Saved();
  for (const char* answer : {"Kontynuuj", ""}) {
    SCOPED_TRACE(answer);
    office_.recording().files[cdn_.output()] = Template(kTemplateSheets);
    // nic_calls() counts over all the runs so far, so the points are set relative to it: the fifth
    // and the ninth call of the coming run.
    const int at = cdn_.dialogs().nic_calls() + 5;
    cdn_.dialogs().InterruptAt(at);
    cdn_.dialogs().InterruptAt(at + 4);  // during the holders
    // The empty string queues no answer and stands for a box closed without a choice. Otherwise
    // two answers are queued, one for each interruption.
    if (*answer != '\0') {
      cdn_.dialogs().Answer(answer);
      cdn_.dialogs().Answer(answer);
    }
    ASSERT_EQ(Run(), host::ToolOutcome::kCompleted);
    const host::RecordedDocument again = Saved();
    ASSERT_EQ(again.sheets.size(), plain.sheets.size());
    for (size_t s = 0; s < plain.sheets.size(); ++s) {
      EXPECT_EQ(again.sheets[s].cells, plain.sheets[s].cells) << "sheet " << s + 1;
      EXPECT_EQ(again.sheets[s].formats, plain.sheets[s].formats) << "sheet " << s + 1;
    }
  }
}

TEST_F(CdnExportTest, RowPastTheXlsLimitIsAnErrorNamingTheWorksheet) {
  for (int n = 1; n <= 5; ++n) AddListed(n);
  cdn_.Write();
  // With 5 rows the heading and four employees fit, and the fifth employee would need row 6. The
  // run must then end in an error and leave no output file, not a workbook that is short of rows.
  cdn_.firm().runtime().services().workbook_rows = 5;
  const host::ToolOutcome outcome = Run();
  EXPECT_EQ(outcome, host::ToolOutcome::kError);
  EXPECT_THAT(cdn_.dialogs().Texts("3"), ElementsAre(HasSubstr("Arkusz 1 (Arkusz 1)")));
  EXPECT_THAT(cdn_.dialogs().Texts("3"), ElementsAre(HasSubstr("najwyżej 5 wierszy")));
  EXPECT_FALSE(std::filesystem::exists(cdn_.output()));
}

}  // namespace
}  // namespace zyl::cdn
