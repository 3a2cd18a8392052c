/*
 * Checks the bytes that W_Y_PISZ_CSV writes for one array of cells, with a second array put in
 * before a given cell. Most tests go through a fixture helper that writes a single line to a
 * temporary file and reads it back raw, so quoting, code page and line end are all compared. Two
 * tests drive the file themselves, to see lines follow one another and to see what a failed call
 * leaves behind.
 */
#include "enova/csv_line_writer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "host/base/error.h"
#include "support/dbf_fixture.h"
#include "support/test_files.h"

namespace zyl::enova {
namespace {

namespace fs = std::filesystem;
using host::Array;
using host::Date;
using host::Value;

class CsvLineWriterTest : public ::testing::Test {
 protected:
  // The bytes of a file holding the one line written for the cells.
  std::string WriteLine(const Array& row, const Array& inserted, const Value& position) {
    const std::string path = dir_ + "lista.csv";
    auto file = host::TXT_FILE::Create(path);
    W_Y_PISZ_CSV(*file, row, inserted, position);
    file->close();
    return test::ReadBytes(path);
  }

  // Must stay above dir_, which is built from its path: members are initialised in the order they
  // are declared.
  test::TempDir tmp_;
  std::string dir_ = tmp_.path() + "/";
};

TEST_F(CsvLineWriterTest, LinesByteForByte) {
  const Date jan31 = Date::FromYmd(2022, 1, 31);
  // A position counts cells from 1 and names the cell the insert goes before, so it must lie
  // within the row: 3 works for three cells and inserts nothing for two. Numbers are written
  // without quotes, rounding noise or exponent: 0.1 + 0.2 gives 0.3 and -1e-7 gives -0.0000001.
  // One expected text is split before its d because a hex escape would otherwise take that letter
  // in as a further digit.
  const struct {
    const char* what;
    Array row;
    Array inserted;
    Value position;
    std::string line;  // code page 1250, without the line end
  } cases[] = {
      {"trimmed, quote doubled, empty last field keeps its separator",
       {"  Kowalski  ", "a\"b", ""},
       {},
       Value(),
       "\"Kowalski\";\"a\"\"b\";"},
      {"blank text is an empty field", {"x", " \t ", "y"}, {}, Value(), "\"x\";;\"y\""},
      {"separator inside a text stays in one field", {"a;b", "c"}, {}, Value(), "\"a;b\";\"c\""},
      {"dates", {jan31, Date(), jan31}, {}, Value(), "\"2022-01-31\";;\"2022-01-31\""},
      {"an empty date last", {"a", Date()}, {}, Value(), "\"a\";"},
      {"numbers, zero written",
       {0.0, 12.5, -3, 1234.56, 0.1 + 0.2},
       {},
       Value(),
       "0;12.5;-3;1234.56;0.3"},
      {"logicals", {true, false}, {}, Value(), "true;false"},
      {"NIL cell is an empty field", {Value(), "a"}, {}, Value(), ";\"a\""},
      {"insert before the first cell", {"a", "b"}, {1, "X"}, Value(1), "1;\"X\";\"a\";\"b\""},
      {"insert before the last cell", {"a", "b", "c"}, {"X"}, Value(3), "\"a\";\"b\";\"X\";\"c\""},
      {"position past the row: not inserted", {"a", "b"}, {"X"}, Value(3), "\"a\";\"b\""},
      {"no position and a short row: not inserted", {"a", "b"}, {"X"}, Value(), "\"a\";\"b\""},
      {"position 0: not inserted", {"a"}, {"X"}, Value(0), "\"a\""},
      {"empty row, empty line", {}, {"X"}, Value(1), ""},
      {"inserted empty cells", {"a", "b"}, {"", 0}, Value(2), "\"a\";;0;\"b\""},
      // ą=B9 ż=BF ó=F3 ł=B3 ć=E6 ę=EA ś=9C ź=9F ń=F1 Ł=A3 Ś=8C Ż=AF in 1250.
      {"Polish letters in 1250",
       {"Zażółć gęślą jaźń", "ŁŚŻ"},
       {},
       Value(),
       "\"Za\xbf\xf3\xb3\xe6 g\xea\x9c\x6c\xb9 ja\x9f\xf1\";\"\xa3\x8c\xaf\""},
      {"quotes beside Polish letters, blanks trimmed",
       {" \"Łódź\" ", "a\"ż"},
       {},
       Value(),
       "\"\"\"\xa3\xf3"
       "d\x9f\"\"\";\"a\"\"\xbf\""},
      {"amounts in hundredths and finer",
       {0.01, -0.5, 100.0, 1234567.89, 2.675, -1e-7},
       {},
       Value(),
       "0.01;-0.5;100;1234567.89;2.675;-0.0000001"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WriteLine(c.row, c.inserted, c.position), c.line + "\r\n") << c.what;
  }
}

TEST_F(CsvLineWriterTest, DefaultPositionIsCell1000) {
  // Exactly 1000 cells is the shortest row that reaches the default position: 999 zeros, the
  // insert, then the last zero.
  Array row(1000, Value(0));
  const std::string line = WriteLine(row, {"X"}, Value());
  std::string expected;
  for (int i = 1; i < 1000; ++i) expected += "0;";
  expected += "\"X\";0\r\n";
  EXPECT_EQ(line, expected);
}

// The payroll lists' shape: 51 row cells, 14 inserted cells before cell 35.
TEST_F(CsvLineWriterTest, PayrollListShape) {
  // Row cells are numbered from 1 and inserted ones from 101, so a misplaced cell shows by its
  // value: 34, then 101 to 114, then 35.
  Array row;
  for (int i = 1; i <= 51; ++i) row.push_back(i);
  Array inserted;
  for (int i = 101; i <= 114; ++i) inserted.push_back(i);
  std::string expected;
  for (int i = 1; i <= 34; ++i) expected += std::to_string(i) + ";";
  for (int i = 101; i <= 114; ++i) expected += std::to_string(i) + ";";
  for (int i = 35; i <= 51; ++i) expected += std::to_string(i) + (i < 51 ? ";" : "\r\n");
  EXPECT_EQ(WriteLine(row, inserted, Value(35)), expected);
}

TEST_F(CsvLineWriterTest, LinesFollowOneAnotherAndCellsStayAsGiven) {
  const std::string path = dir_ + "lista.csv";
  auto file = host::TXT_FILE::Create(path);
  Array header = {" Nazwisko ", "Kwota"};
  W_Y_PISZ_CSV(*file, header, {}, Value());
  W_Y_PISZ_CSV(*file, {"Nowak", 10.5}, {}, Value());
  file->close();
  auto in = host::TXT_FILE::Open(path);
  EXPECT_EQ(in->readln(), "\"Nazwisko\";\"Kwota\"");
  EXPECT_EQ(in->readln(), "\"Nowak\";10.5");
  EXPECT_TRUE(in->eof());
  // The blanks are trimmed in the file only; the caller's array keeps them.
  EXPECT_EQ(header[0].text(), " Nazwisko ");
}

TEST_F(CsvLineWriterTest, ArrayCellIsAnErrorAndWritesNothing) {
  const std::string path = dir_ + "lista.csv";
  auto file = host::TXT_FILE::Create(path);
  // The bad cell comes second, after a valid one, so an empty file proves that no part of the line
  // is written before all cells are converted.
  EXPECT_THROW(W_Y_PISZ_CSV(*file, {"a", Value::NewArray()}, {}, Value()), host::HostError);
  // Closed before the size is read, so that text still held in a buffer would be counted.
  file->close();
  EXPECT_EQ(fs::file_size(path), 0u);
}

}  // namespace
}  // namespace zyl::enova
