// The host spreadsheet class against LibreOffice, on workbooks written and
// read back by independent writers and readers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "host/base/error.h"
#include "host/lib/kvo_xls.h"
#include "host/office/office.h"
#include "support/office_fixture.h"
#include "support/python_script.h"
#include "support/scripted_firm.h"
#include "support/test_files.h"
#include "support/xls_read.h"
#include "support/xls_write.h"

namespace zyl::host {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// The second sheet is the one the file opens on.
std::vector<test::FixtureSheet> TwoSheets() {
  // A cell is row, column, kind, value and an optional format code, with rows and columns counted
  // from 1. Column 11 of row 1 is left out so that a gap inside the sheet can be read, and row 3
  // is free for the write test. Row 4 is not touched by the tests and must survive a save.
  return {
      {"Instrukcja", {{1, 1, 'T', "Czytaj mnie"}, {2, 2, 'N', "7", "0.00"}}},
      {"Dane",
       {
           {1, 1, 'T', "Kowalski"},
           {1, 2, 'T', "Nowak "},
           {1, 3, 'N', "42"},
           {1, 4, 'N', "2270803628", "00000000000"},
           {1, 5, 'N', "85010112345"},
           {1, 6, 'N', "12.5"},
           {1, 7, 'D', "2021-09-15", "YYYY-MM-DD"},
           {1, 8, 'T', " 12,5 "},
           {1, 9, 'T', "Żółć"},
           {1, 10, 'N', "-3"},
           {1, 12, 'T', "koniec"},
           {2, 1, 'T', "stare"},
           {2, 2, 'N', "5"},
           {2, 5, 'N', "1.25", "0.00"},
           {4, 1, 'T', "zostaje"},
           {4, 2, 'D', "2020-02-29", "DD.MM.YYYY"},
       }},
  };
}

// Runs each test once per file extension, which is the test parameter, against a live office.
class KvoXlsOfficeTest : public ::testing::TestWithParam<const char*> {
 protected:
  // firm_ must stay declared before path_: members are initialised in the order of declaration,
  // and the path is built from the firm's root folder.
  KvoXlsOfficeTest() : path_(firm_.root() + "/skoroszyt" + GetParam()) {}

  // The last argument is the number of the active sheet, counted from 1, so 2 is "Dane".
  void WriteFixture() { ASSERT_EQ(test::WriteWorkbook(path_, TwoSheets(), 2), ""); }
  std::vector<std::string> Errors() { return firm_.dialogs().Texts("3"); }

  test::ScriptedFirm firm_;
  std::string path_;
  test::LiveOffice office_;
};

TEST_P(KvoXlsOfficeTest, ReadsTheActiveSheetByTheReadRules) {
  WriteFixture();
  KVO_XLS xls;
  ASSERT_FALSE(xls.error());
  ASSERT_TRUE(xls.open(path_));
  struct Case {
    const char* what;
    int row, column;
    double number;
    std::string text;
  };
  // Each cell is read both as a number and as text. The format of eleven zeros pads 2270803628 to
  // 02270803628, and 15.09.2021 as a number is the day serial 44454. The text " 12,5 " gives 12.5
  // with its comma as the decimal sign, while its text keeps the blanks. Text without a number, an
  // empty cell and a cell outside the used area read as 0.
  const Case cases[] = {
      {"text", 1, 1, 0, "Kowalski"},
      {"text with a trailing blank", 1, 2, 0, "Nowak "},
      {"whole number", 1, 3, 42, "42"},
      {"PESEL as a number under 00000000000", 1, 4, 2270803628, "02270803628"},
      {"long whole number, general format", 1, 5, 85010112345, "85010112345"},
      {"date", 1, 7, 44454, "15.09.2021"},
      {"text digits", 1, 8, 12.5, " 12,5 "},
      {"Polish letters", 1, 9, 0, "Żółć"},
      {"negative number", 1, 10, -3, "-3"},
      {"empty cell inside the sheet", 1, 11, 0, ""},
      {"number under its own format", 2, 5, 1.25, "1.25"},
      {"past the last row", 9, 1, 0, ""},
      {"past the last column", 1, 40, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(xls.read(c.row, c.column, "N").number(), c.number);
    EXPECT_EQ(xls.read(c.row, c.column, "C").text(), c.text);
  }
  // Kept out of the table because only the number of this cell is fixed here, not its text.
  EXPECT_EQ(xls.read(1, 6, "N").number(), 12.5);
  xls.close();
  xls.close();  // again: nothing
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_P(KvoXlsOfficeTest, WritesByTheWriteRulesAndKeepsEverythingElse) {
  WriteFixture();
  const std::vector<std::string> before = test::WorkbookCells(path_);
  // Without this check two readings that failed in the same way would compare equal further down
  // and the test would pass on no cells.
  ASSERT_THAT(before, Not(Contains(HasSubstr("error|"))));
  {
    KVO_XLS xls;
    ASSERT_TRUE(xls.open(path_));
    xls.write(3, 1, 12.5);
    xls.write(3, 2, "tekst");
    xls.write(3, 3, "P");
    xls.write(3, Value("E"), "01.09.2021");  // a DTOP text: a date cell
    xls.write(3, Value("F"), "31.02.2021");  // no such day: text
    xls.write(3, Value("G"), "'0012");       // never parsed, apostrophe kept
    xls.write(3, Value("AA"), Date::FromYmd(2022, 12, 31));
    xls.write(3, Value("AZ"), "Łódź");
    xls.write(2, 1, "");  // empties a filled cell
    xls.write(2, 2, Value());
    // A column given as text must be letters from A to XFD. The empty text, a letter with a digit,
    // the first column past the end and a plain digit are each refused, and none of them may leave
    // a cell behind in row 3.
    for (const char* bad : {"", "A1", "XFE", "1"}) {
      EXPECT_THROW(xls.write(3, Value(bad), 1), HostError) << bad;
    }
    // Rows and columns count from 1, so a 0 in either place throws.
    EXPECT_THROW(xls.write(0, 1, 1), HostError);
    EXPECT_THROW(xls.write(1, 0, 1), HostError);
    // Reads see the writes.
    EXPECT_EQ(xls.read(3, 5, "C").text(), "01.09.2021");
    EXPECT_EQ(xls.read(2, 1, "C").text(), "");
    xls.save();
    xls.close();
  }
  const std::vector<std::string> after = test::WorkbookCells(path_);
  // The office writes a format code in its own spelling ("YYYY-MM-DD" as
  // "yyyy\-mm\-dd"): same meaning, compared without case and escapes.
  auto normal = [](std::string line) {
    std::string out;
    for (char c : line) {
      if (c != '\\') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
  };
  // A listed cell has the form row|column|kind|value|format. The bar after the column number
  // matters: "2|1|" does not match a cell in column 10 or later. Row 2 column 5 is not among the
  // written cells and has to stay.
  auto written = [](const std::string& line) {
    return line.starts_with("3|") || line.starts_with("2|1|") || line.starts_with("2|2|");
  };
  // Both sheets: only the cells written changed (the first sheet lists
  // first, so rows 2 and 3 of the first sheet are not among these).
  std::vector<std::string> kept_before, kept_after;
  bool data = false;
  for (const std::string& line : before) {
    // The flag turns on at the "Dane" heading, off at the heading of another sheet, and keeps its
    // value on cell lines. The heading line itself is not a written cell, so it goes to the kept
    // lines.
    data = line == "sheet|Dane" ? true : line.starts_with("sheet|") ? false : data;
    if (!(data && written(line))) kept_before.push_back(normal(line));
  }
  data = false;
  std::vector<std::string> row3;
  for (const std::string& line : after) {
    data = line == "sheet|Dane" ? true : line.starts_with("sheet|") ? false : data;
    if (data && written(line)) {
      // Drops the last field, the format code, so that the comparison is about kind and value. The
      // format of the date cell is checked separately at the end.
      row3.push_back(line.substr(0, line.rfind('|')));
    } else {
      kept_after.push_back(normal(line));
    }
  }
  EXPECT_EQ(kept_after, kept_before);
  // Cells 2|1 and 2|2 are missing from the expected list because an emptied cell is no longer
  // listed at all. AA is column 27 and AZ is 26 + 26 = 52. The impossible date 31.02.2021 stays
  // text, and '0012 keeps its apostrophe and zeros.
  EXPECT_THAT(row3, ::testing::ElementsAre("3|1|N|12.5", "3|2|T|tekst", "3|3|T|P",
                                           "3|5|D|2021-09-01", "3|6|T|31.02.2021", "3|7|T|'0012",
                                           "3|27|D|2022-12-31", "3|52|T|Łódź"));
  // Day first: the office stores "dd.mm.rrrr" as Excel's locale form
  // "[$-415]dd/mm/yyyy" ("/" is the Polish separator, ".").
  EXPECT_THAT(after, Contains(HasSubstr("3|5|D|2021-09-01|[$-415]dd")));
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_P(KvoXlsOfficeTest, KeepsItsFileFormatAndOpensOnTheSameSheet) {
  WriteFixture();
  {
    KVO_XLS xls;
    ASSERT_TRUE(xls.open(path_));
    // Row 6 column 1 is A6 for openpyxl, and row 5 column 0 for xlrd, which counts from 0.
    xls.write(6, 1, "nowy");
    xls.save();
  }
  const std::string bytes = test::ReadBytes(path_);
  // Reads the saved file with a library that has no part in writing it, and prints one line with
  // the format, the active sheet and the new cell. For .xls the sheet is picked by index 1, the
  // second one, and the names of the visible or selected sheets come last.
  const std::string script = R"PY(
import sys
p = sys.argv[1]
if p.endswith('.xlsx'):
    import openpyxl
    b = openpyxl.load_workbook(p)
    print('xlsx', b.active.title, b.active['A6'].value)
else:
    import xlrd
    b = xlrd.open_workbook(p, formatting_info=True)
    active = [s.name for s in b.sheets() if s.sheet_visible or s.sheet_selected]
    print('biff%d' % b.biff_version, b.sheet_by_index(1).cell_value(5, 0), ','.join(active))
)PY";
  if (std::string(GetParam()) == ".xls") {
    // The first bytes tell the container: D0 CF 11 E0 starts an OLE compound file, and PK 03 04 a
    // zip archive, which an .xlsx is.
    EXPECT_TRUE(bytes.starts_with("\xD0\xCF\x11\xE0"));
    EXPECT_EQ(test::RunPython(script, {path_}), "biff80 nowy Dane\n");
  } else {
    EXPECT_TRUE(bytes.starts_with("PK\x03\x04"));
    EXPECT_EQ(test::RunPython(script, {path_}), "xlsx Dane nowy\n");
  }
  // No temporary file beside it.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(firm_.root())) {
    files += entry.is_regular_file();
  }
  EXPECT_EQ(files, 1);
}

TEST_P(KvoXlsOfficeTest, FailedOpensNameTheFileAndLeaveItAsItWas) {
  struct Case {
    const char* what;
    std::string name;
    std::string bytes;  // "" for no file
    bool read_only;
    // An empty fault matches whatever the message says, so for the damaged file only the path in
    // it is required.
    const char* fault;
  };
  WriteFixture();
  // The bytes of a good workbook serve two cases: cut to 600 bytes they make the damaged file, and
  // whole they make the read-only one, where nothing but the permission is wrong.
  const std::string workbook = test::ReadBytes(path_);
  const Case cases[] = {
      {"missing", "brak" + std::string(GetParam()), "", false, "nie ma takiego pliku"},
      {"not a workbook", "tekst" + std::string(GetParam()), "Nazwisko;Imię\r\n", false,
       "nie jest skoroszytem"},
      {"damaged", "uszkodzony" + std::string(GetParam()), workbook.substr(0, 600), false, ""},
      {"read-only", "tylko" + std::string(GetParam()), workbook, true, "tylko do odczytu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = firm_.root() + "/" + c.name;
    if (!c.bytes.empty()) test::WriteBytes(path, c.bytes);
    if (c.read_only) chmod(path.c_str(), 0444);
    // The boxes add up over the loop because the firm is shared by the cases, so each case looks
    // for exactly one more than before.
    const size_t boxes = Errors().size();
    KVO_XLS xls;
    EXPECT_FALSE(xls.open(path));
    ASSERT_EQ(Errors().size(), boxes + 1);
    EXPECT_THAT(Errors().back(), HasSubstr(path));
    EXPECT_THAT(Errors().back(), HasSubstr(c.fault));
    // After a failed open there is no sheet to read, so read throws, while close must pass
    // quietly.
    EXPECT_THROW(xls.read(1, 1, "N"), HostError);
    xls.close();
    // For the missing file this compares with empty contents, and the next line makes sure that
    // the failed open did not create it.
    EXPECT_EQ(test::ReadBytes(path), c.bytes);
    EXPECT_EQ(std::filesystem::exists(path), !c.bytes.empty());
  }
}

// The parameter without its dot becomes the test name suffix, since gtest names may hold only
// letters, digits and underscores: ".xls" gives "xls".
INSTANTIATE_TEST_SUITE_P(Formats, KvoXlsOfficeTest, ::testing::Values(".xls", ".xlsx"),
                         [](const auto& info) { return std::string(info.param + 1); });

}  // namespace
}  // namespace zyl::host
