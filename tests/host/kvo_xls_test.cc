// The host spreadsheet class without an office, and its column letters.
#include "host/lib/kvo_xls.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "host/office/office.h"
#include "support/office_fixture.h"
#include "support/scripted_firm.h"
#include "support/test_files.h"

namespace zyl::host {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A failed office start is only remembered by the constructor and shown by error(). The message
// box appears when the caller asks for it with pisz_error(), so the count goes from none to one.
TEST(KvoXlsTest, WithoutAnOfficeItSaysSoAndOpensNothing) {
  test::ScriptedFirm firm;
  test::RecordingOffice office;
  office.recording().fail_start = true;
  KVO_XLS xls;
  EXPECT_TRUE(xls.error());
  EXPECT_TRUE(firm.dialogs().Texts("3").empty());
  xls.pisz_error();
  ASSERT_EQ(firm.dialogs().Boxes("3").size(), 1u);
  EXPECT_THAT(firm.dialogs().Texts("3")[0], HasSubstr("office_program"));
  xls.close();  // never opened: nothing
}

TEST(KvoXlsTest, ColumnLetters) {
  struct Case {
    const char* letters;
    int column;
  };
  // Letters are digits of base 26 with A as 1, in either case: "ap" is 1 * 26 + 16 = 42, and XFD
  // is 24 * 676 + 6 * 26 + 4 = 16384, the last column. Anything else gives 0, including XFE, which
  // is one past the end.
  const Case cases[] = {{"A", 1},       {"E", 5},   {"Z", 26}, {"AA", 27}, {"AZ", 52},  {"ap", 42},
                        {"XFD", 16384}, {"XFE", 0}, {"", 0},   {"A1", 0},  {"ABCD", 0}, {"Ą", 0}};
  for (const Case& c : cases) EXPECT_EQ(KVO_XLS::ColumnNumber(c.letters), c.column) << c.letters;
}

TEST(KvoXlsTest, OpensThroughTheDriveMapOnTheFileActiveSheet) {
  test::ScriptedFirm firm;
  test::RecordingOffice office;
  // Maps drive a to the firm's root, so a:\3\dane.xlsx must lead to the file written below in
  // folder 3.
  firm.runtime().settings().drives()["a"] = firm.root();
  const std::string path = firm.root() + "/3/dane.xlsx";
  std::filesystem::create_directories(firm.root() + "/3");
  // On disk there is just the zip signature. The cells come from the document recorded under the
  // same path.
  test::WriteBytes(path, std::string("PK\x03\x04", 4));
  RecordedDocument doc;
  doc.sheets = {RecordedSheet{"Instrukcja", {}, {}, {}}, RecordedSheet{"Dane", {}, {}, {}}};
  doc.sheets[1].cells[{1, 1}] = Value("x");
  // Counted from 1, so the read must find "x" in sheets[1]. The first sheet has no cells, and
  // taking it by mistake would fail the check.
  doc.active = 2;
  office.recording().files[path] = doc;
  KVO_XLS xls;
  ASSERT_TRUE(xls.open("a:\\3\\dane.xlsx"));
  EXPECT_EQ(xls.read(1, 1, "C"), Value("x"));
  xls.write(2, 1, "y");
  xls.save();
  EXPECT_EQ(ReadStored(path).sheets[1].cells.at({2, 1}), Value("y"));
  // Stored in its own format under a temporary name, then renamed.
  EXPECT_THAT(office.recording().Calls("store"), ElementsAre(::testing::EndsWith(" xlsx")));
  // One entry in the folder means that the temporary file is gone after the save.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(firm.root() + "/3"),
                          std::filesystem::directory_iterator()),
            1);
}

}  // namespace
}  // namespace zyl::host
