// The spreadsheet layer's own rules, on the recording office.
#include "host/office/office.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "host/base/error.h"
#include "host/runtime/runtime.h"
#include "host/testing/dialogs_scripted.h"
#include "host/testing/office_recording.h"
#include "support/dbf_fixture.h"
#include "support/office_fixture.h"
#include "support/scripted_firm.h"

namespace zyl::host {
namespace {

using ::testing::ElementsAre;

// Each test has its own runtime and its own recording, so the first workbook it adds or opens is
// document 1 and call counts start from nothing.
class RecordedOfficeTest : public ::testing::Test {
 protected:
  RecordedOfficeTest()
      : runtime_(Settings(), std::make_unique<ScriptedDialogs>()), scope_(runtime_) {}

  Runtime runtime_;
  RuntimeScope scope_;
  test::TempDir dir_;
  test::RecordingOffice office_;
};

TEST(TranslateNumberFormatTest, PolishCodesInTheOfficesLanguage) {
  static const struct {
    const char* polish;
    const char* office;
  } cases[] = {
      {"rrrr-mm-dd", "YYYY-MM-DD"},
      {"0,00", "0,00"},
      {"0", "0"},
      {"@", "@"},
      {"dd.mm.rr gg:mm", "DD.MM.YY HH:MM"},
      {"0,00\" rd\"", "0,00\" rd\""},
      {"[Red]0", "[Red]0"},
      {"\\r0", "\\r0"},
  };
  // The letters r and g become Y and H, while text in quotes, a part in brackets and a character
  // after a backslash stay as they are: the r of " rd" is not taken for a year.
  for (const auto& c : cases) EXPECT_EQ(TranslateNumberFormat(c.polish), c.office) << c.polish;
}

TEST_F(RecordedOfficeTest, NewSheetCellsReachTheOfficeInOneBlock) {
  auto app = Application::Create();
  ASSERT_NE(app, nullptr);
  Worksheet& sheet = app->workbooks().add().worksheets(1);
  for (int row = 1; row <= 200; ++row) {
    for (int column = 1; column <= 6; ++column) {
      // Leaves gaps where row and column add up to a multiple of 4, such as (3, 1). The rest hold
      // row * 10 + column, so (2, 1) holds 21.
      if ((row + column) % 4 != 0) sheet.Cells(row, column).set_value(row * 10.0 + column);
    }
  }
  sheet.Flush();
  // The single block spans the gaps too; the check on (3, 1) then shows that a gap inside it does
  // not become a stored cell.
  EXPECT_THAT(office_.recording().Calls("write"), ElementsAre("write 1 1 A1:F200"));
  const RecordedSheet& stored = office_.recording().documents.at(1).sheets[0];
  EXPECT_EQ(stored.cells.count({3, 1}), 0u) << "a cell not given stays empty";
  EXPECT_EQ(stored.cells.at({2, 1}).number(), 21.0);
}

// An INF or NaN cell makes a workbook that readers refuse: the write is an
// error and the cell keeps what it held.
TEST_F(RecordedOfficeTest, NonFiniteNumberIsRefusedAtTheCell) {
  auto app = Application::Create();
  Worksheet& sheet = app->workbooks().add().worksheets(1);
  sheet.Cells(1, 1).set_value(1.5);
  for (const double v : {HUGE_VAL, -HUGE_VAL, std::nan("")}) {
    try {
      // The error has to come from set_value itself, not from the later Flush. ADD_FAILURE does
      // not leave the test, so the remaining values are still tried.
      sheet.Cells(1, 1).set_value(v);
      ADD_FAILURE() << v << " written";
    } catch (const HostError& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr("komórka (1, 1)"));
    }
  }
  sheet.Flush();
  EXPECT_EQ(office_.recording().documents.at(1).sheets[0].cells.at({1, 1}).number(), 1.5);
}

// Within what the opened sheet held, only the cells written are sent; the
// rows below it, empty, go as one block per run of rows.
TEST_F(RecordedOfficeTest, OpenedSheetKeepsTheCellsNotWritten) {
  const std::string path = dir_.File("szablon.xls");
  { std::ofstream(path) << "x"; }
  RecordedDocument template_doc;
  template_doc.sheets.push_back(RecordedSheet{"Arkusz1", {{{2, 2}, Value("szablon")}}, {}, {}});
  // The recording office takes the workbook's content from this entry; the file of the same path
  // on disk holds only an x.
  office_.recording().files[path] = template_doc;
  auto app = Application::Create();
  Worksheet& sheet = app->workbooks().Open(path).worksheets(1);
  for (int row = 1; row <= 5; ++row) {
    sheet.Cells(row, 1).set_value("a");
    sheet.Cells(row, 3).set_value("c");
  }
  sheet.Flush();
  // The opened sheet reaches down to row 2 because of its cell (2, 2). In rows 1 and 2 columns A
  // and C therefore go separately and B is left alone; rows 3 to 5 held nothing, so A3:C5 can go
  // whole, with B empty.
  EXPECT_THAT(
      office_.recording().Calls("write"),
      testing::UnorderedElementsAre("write 1 1 A1:A2", "write 1 1 C1:C2", "write 1 1 A3:C5"));
  const RecordedSheet& stored = office_.recording().documents.at(1).sheets[0];
  EXPECT_EQ(stored.cells.at({2, 2}).text(), "szablon");
  EXPECT_EQ(stored.cells.count({4, 2}), 0u);
  EXPECT_EQ(stored.cells.at({5, 3}).text(), "c");
}

TEST_F(RecordedOfficeTest, FormatsGoOutPerCodeAndFitsSeeOnlyEarlierWrites) {
  auto app = Application::Create();
  Workbook& book = app->workbooks().add();
  Worksheet& sheet = book.worksheets(1);
  sheet.Cells(1, 1).set_value("Nagłówek");
  // The fit stands between the header and the rows below, so A1 must be sent before it and A2:C30
  // after it; otherwise the later texts would have a say in the width.
  sheet.columns(1).autofit();
  for (int row = 2; row <= 30; ++row) {
    sheet.Range(sheet.Cells(row, 1), sheet.Cells(row, 1)).set_Numberformat("@");
    sheet.Cells(row, 1).set_value("'tekst");
    sheet.Range(sheet.Cells(row, 2), sheet.Cells(row, 2)).set_Numberformat("0,00");
    sheet.Cells(row, 2).set_value(1.5);
    // No format is given for column 3, so the date brings its own, YYYY-MM-DD. The day is row % 28
    // + 1, which stays within 1 to 28; row 2 gives 3 January, the date checked below.
    sheet.Cells(row, 3).set_value(Date::FromYmd(2024, 1, row % 28 + 1));
  }
  book.saveas(dir_.File("a.xls"));
  EXPECT_THAT(office_.recording().calls,
              testing::IsSupersetOf({"write 1 1 A1:A1", "fit 1 1 A:A", "format 1 1 B2:B30 0,00",
                                     "format 1 1 C2:C30 YYYY-MM-DD", "format 1 1 A2:A30 @",
                                     "write 1 1 A2:C30"}));
  // Gives a call's place in the log, or the log's length if it is not there, so the comparisons
  // below mean something only together with the superset check above.
  auto at = [&](const std::string& call) {
    return std::find(office_.recording().calls.begin(), office_.recording().calls.end(), call) -
           office_.recording().calls.begin();
  };
  EXPECT_LT(at("write 1 1 A1:A1"), at("fit 1 1 A:A"));
  EXPECT_LT(at("fit 1 1 A:A"), at("write 1 1 A2:C30"));
  RecordedDocument saved = ReadStored(dir_.File("a.xls"));
  EXPECT_EQ(saved.sheets[0].cells.at({2, 1}).text(), "tekst");  // the text mark is dropped
  EXPECT_EQ(saved.sheets[0].cells.at({2, 3}).number(), DateSerial(Date::FromYmd(2024, 1, 3)));
  // January has 31 days and the spreadsheet calendar gives February 1900 29, one more than it had,
  // so 1 March is 31 + 29 + 1 = 61.
  EXPECT_EQ(DateSerial(Date::FromYmd(1900, 3, 1)), 61);
}

// A range's values are its cells written one by one: the text mark, the
// date's own format, an empty value; a count that does not fit is refused.
TEST_F(RecordedOfficeTest, RangeValuesAreTheCellsWrittenOneByOne) {
  auto app = Application::Create();
  Workbook& book = app->workbooks().add();
  Worksheet& ranged = book.worksheets(1);
  Worksheet& single = book.AddWorksheet("pojedynczo");
  const std::vector<Value> values = {Value("'tekst"), Value(2.5), Value(Date::FromYmd(2024, 1, 3)),
                                     Value(),         Value(""),  Value(true)};
  ranged.Range(ranged.Cells(2, 1), ranged.Cells(2, 1)).set_Numberformat("@");
  // The six values fill two rows of three, row by row: value k goes to row 2 + k / 3, column 2 + k
  // % 3. The date, k = 2, lands in (2, 4) and the empty value, k = 3, in (3, 2).
  ranged.Range(ranged.Cells(2, 2), ranged.Cells(3, 4)).set_Value(values);
  single.Range(single.Cells(2, 1), single.Cells(2, 1)).set_Numberformat("@");
  for (size_t k = 0; k < values.size(); ++k) {
    single.Cells(2 + static_cast<int>(k) / 3, 2 + static_cast<int>(k) % 3).set_value(values[k]);
  }
  // Six values do not fit two cells. The refused call must write nothing either, since the two
  // sheets are compared whole afterwards.
  EXPECT_THROW(ranged.Range(ranged.Cells(5, 1), ranged.Cells(5, 2)).set_Value(values), HostError);
  book.saveas(dir_.File("a.xls"));
  const RecordedDocument saved = ReadStored(dir_.File("a.xls"));
  EXPECT_EQ(saved.sheets[0].cells, saved.sheets[1].cells);
  EXPECT_EQ(saved.sheets[0].formats, saved.sheets[1].formats);
  EXPECT_EQ(saved.sheets[0].cells.at({2, 2}).text(), "tekst");
  EXPECT_EQ(saved.sheets[0].formats.at({2, 4}), "YYYY-MM-DD");
  EXPECT_EQ(saved.sheets[0].cells.count({3, 2}), 0u);
}

TEST_F(RecordedOfficeTest, FailedSaveLeavesNoFileUnderEitherName) {
  auto app = Application::Create();
  Workbook& book = app->workbooks().add();
  book.worksheets(1).Cells(1, 1).set_value("x");
  // The folder brak is never made, so the save has nowhere to write. The second saveas names a
  // folder that exists and must fail on its format number alone.
  const std::string path = dir_.File("brak/a.xls");
  EXPECT_THROW(book.saveas(path, kXlWorkbookNormal), HostError);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  EXPECT_THROW(book.saveas(dir_.File("a.xls"), 12345), HostError);
  EXPECT_THROW(book.save(), HostError) << "a new workbook has no file to save into";
}

TEST_F(RecordedOfficeTest, OneOfficeServesTheWholeRun) {
  office_.recording().pid = 424242;  // no process of ours: never signalled
  // Each step quits its application and asks for the process to be killed, yet the count of starts
  // must still be 1 after three steps.
  for (int step = 0; step < 3; ++step) {
    auto app = Application::Create();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(GETPROCESSIDFROMWINDOW(app->hwnd()), 424242);
    app->workbooks().add();
    app->quit();
    EXPECT_TRUE(KILLPROCESS(424242));  // the run's office stays
  }
  EXPECT_EQ(office_.recording().starts, 1);
  EXPECT_TRUE(office_.recording().Calls("shutdown").empty());
  EXPECT_FALSE(KILLPROCESS(1)) << "never a process this layer did not start";

  // The run ends (RunTool ends its office), the next run starts its own.
  Runtime next(Settings(), std::make_unique<ScriptedDialogs>(), runtime_.services());
  // The second runtime shares the first one's services but not its office: ending the first office
  // is asked of runtime_ itself, and Create then works for next, whose scope is the innermost.
  runtime_.EndOffice();
  RuntimeScope next_scope(next);
  auto app = Application::Create();
  EXPECT_EQ(office_.recording().starts, 2);
  EXPECT_EQ(office_.recording().Calls("shutdown").size(), 1u) << "the first run's office ended";

  office_.recording().fail_start = true;
  // The running office has to be ended first, or Create would hand it out again and never meet the
  // failing start.
  EndRunOffice();
  EXPECT_EQ(Application::Create(), nullptr);
}

}  // namespace
}  // namespace zyl::host
