// The sheet-builder frame and the sheet writer, on the recording office.
#include "enova/zapisz_xls.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "enova/sheet_frame.h"
#include "host/base/error.h"
#include "host/lib/catalog.h"
#include "host/lib/texts.h"
#include "host/table/workspace.h"
#include "host/testing/dialogs_scripted.h"
#include "host/testing/office_recording.h"
#include "selection/kvo_prc.h"
#include "support/dbf_fixture.h"
#include "support/office_fixture.h"
#include "support/scripted_firm.h"
#include "support/table_dump.h"

namespace zyl::enova {
namespace {

using host::Date;
using host::Value;
using ::testing::ElementsAre;

// The number handed to FieldOfTypeSpec only makes the field's name, so column 12 becomes p12. L
// and D take no width in the spec and get 5 and 8.
TEST(SheetFrameTest, TypeSpecsGiveTheWorkTableFields) {
  static const struct {
    const char* type;
    char kind;
    int width;
    int decimals;
  } cases[] = {
      {"C20", 'C', 20, 0}, {"L", 'C', 5, 0},      {"D", 'D', 8, 0},
      {"N10", 'N', 10, 0}, {"N10.2", 'N', 10, 2},
  };
  for (const auto& c : cases) {
    host::FieldSpec f = FieldOfTypeSpec(c.type, 12);
    EXPECT_EQ(f.name, "p12") << c.type;
    EXPECT_EQ(f.kind, c.kind) << c.type;
    EXPECT_EQ(f.width, c.width) << c.type;
    EXPECT_EQ(f.decimals, c.decimals) << c.type;
  }
  // Each text breaks the grammar in its own way: nothing at all, no width, an unknown kind, a
  // point without decimals, a zero width, decimals as wide as the field itself, and a stray letter
  // after the width.
  for (const char* bad : {"", "C", "X5", "N10.", "C0", "N5.5", "C2x"}) {
    EXPECT_THROW(FieldOfTypeSpec(bad, 1), host::HostError) << bad;
  }
}

// Emptiness depends on the value's type: blanks only, no value, an empty date, false, or a number
// so close to zero that no cell would show it. 0.0000001 is empty while 0.01 is kept, and a
// leading blank does not make " a" empty.
TEST(SheetFrameTest, EmptyCellRule) {
  static const struct {
    Value cell;
    bool empty;
  } cases[] = {
      {Value(""), true},    {Value("   "), true},
      {Value(), true},      {Value(Date()), true},
      {Value(0.0), true},   {Value(0.0000001), true},
      {Value(false), true}, {Value(" a"), false},
      {Value(0.01), false}, {Value(Date::FromYmd(2024, 1, 1)), false},
      {Value(true), false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(IsEmptyCell(cases[i].cell), cases[i].empty) << "case " << i;
  }
}

// Gives each test its own firm, output folder and recording office. out_ ends in a slash because
// the helpers and the expected paths append bare file names to it.
class SheetWriterTest : public ::testing::Test {
 protected:
  SheetWriterTest() : out_(out_dir_.path() + "/") {}

  void WriteFile(const std::string& name, const std::string& bytes) {
    // Binary mode keeps the CR LF pairs and the code page 852 bytes as given. The stream is a
    // temporary, so the file is flushed and closed when the statement ends, before a pass reads
    // it.
    std::ofstream(out_ + name, std::ios::binary) << bytes;
  }
  bool Exists(const std::string& name) { return std::filesystem::exists(out_ + name); }

  test::ScriptedFirm firm_;
  // Must stay declared before out_: members are initialised in declaration order, and the
  // constructor builds out_ from this folder's path.
  test::TempDir out_dir_;
  std::string out_;
  test::RecordingOffice office_;
};

TEST_F(SheetWriterTest, FrameMakesFieldsP1ToPnAndStoresOnlyCellsNotEmpty) {
  constexpr ColumnSpec kSix[] = {{"A", "C5"}, {"B", "N5"}, {"C", "N8.2"},
                                 {"D", "D"},  {"E", "L"},  {"F", "C3"}};
  SheetFrame frame(kSix);
  frame.NewRow();
  frame.Cell(1) = "x";
  frame.Cell(2) = 0.0;
  frame.Cell(3) = 2.5;
  frame.StoreRow();
  // Cells count from 1, so with six columns the seventh is refused rather than added.
  EXPECT_THROW(frame.Cell(7), host::HostError);
  EXPECT_EQ(frame.Finish().size(), 6u);

  // The finished table is read back from the firm's work folder in a separate workspace, so the
  // checks see what reached the file, not the frame's memory.
  host::Workspace tables;
  host::Table& xls = tables.Open(firm_.work() + "xls.dbf", "t", host::OpenMode::kReadOnly);
  ASSERT_EQ(xls.FieldCount(), 6);
  EXPECT_EQ(xls.Field(6).name, "p6");
  EXPECT_EQ(xls.Field(3).decimals, 2);
  EXPECT_EQ(xls.RecCount(), 1u);
  // Only the raw bytes tell a blank from a stored zero, since both read as the number 0. The five
  // blanks are the full width of N5.
  EXPECT_EQ(xls.Raw(2), "     ") << "a zero is left blank";
  EXPECT_EQ(xls.Number(3), 2.5);
  // The whole work table as a golden text: a zero stays blank, so reads 0.
  EXPECT_EQ(test::DumpTable(firm_.work() + "xls.dbf"),
            "p1 C5|p2 N5|p3 N8.2|p4 D|p5 C5|p6 C3\n"
            "x|0|2.5|||\n");
}

// A filled lpp_p alone decides for pp, and a miss there does not fall back to up: 000009 with
// 000002 is not found although up holds 000002. Only an empty or all-blank lpp_p leads to up. The
// chosen register ends up selected whether or not the key was found.
TEST_F(SheetWriterTest, PersonsRegisterRecordIsSoughtInPpElseInUp) {
  for (auto [alias, key] : {std::pair{"pp", "000001"}, std::pair{"up", "000002"}}) {
    firm_.MakeFirmTable(alias, {{key}});
  }
  host::OPEN_P();
  // Here up is sought by the person's own number there, so the order is set to lpp explicitly
  // before any seek.
  host::OPEN_UP().SetOrder("lpp");
  static const struct {
    const char* lpp_p;
    const char* lpp_u;
    bool found;
    const char* selected;
  } cases[] = {
      {"000001", "000002", true, "pp"},  // an employee is described from pp
      {"000009", "000002", false, "pp"},
      {"", "000002", true, "up"},
      {"      ", "000009", false, "up"},
      {"00000", "000002", false, "pp"},  // a prefix is no number: the whole key or nothing
      {"", "0000", false, "up"},
  };
  for (const auto& c : cases) {
    selection::Person person = selection::Person::New();
    person.set("lpp_p", c.lpp_p);
    person.set("lpp_u", c.lpp_u);
    EXPECT_EQ(SeekRegister(person), c.found) << c.lpp_p << "/" << c.lpp_u;
    EXPECT_EQ(firm_.runtime().tables().Selected()->alias(), c.selected)
        << c.lpp_p << "/" << c.lpp_u;
  }
}

// A person without keys is sought in the register he was read from; the
// builders read the holder register for anyone without an employee number,
// so it must stand on its blank record, not on the holder sought before.
TEST_F(SheetWriterTest, PersonWithoutKeysLeavesTheOtherRegisterBlank) {
  // The only pp record has a blank key, so the person without keys has a record to be found on.
  firm_.MakeFirmTable("pp", {{""}});
  firm_.MakeFirmTable("up", {{"000002"}});
  host::Table& pp = host::OPEN_P();
  pp.SetOrder("lpp");
  host::Table& up = host::OPEN_UP();
  up.SetOrder("lpp");
  selection::Person holder = selection::Person::New();
  holder.set("lpp_p", "");
  holder.set("lpp_u", "000002");
  // Puts up on the holder's record first; without this step the end-of-file check below could pass
  // on a table that was never positioned.
  ASSERT_TRUE(SeekRegister(holder));
  ASSERT_EQ(up.Text("lpp"), "000002");

  const selection::Person keyless(selection::NewPerson({selection::SourceRegister::kEmployees, 1}));
  keyless.set("lpp_p", "");
  keyless.set("lpp_u", "");
  EXPECT_TRUE(SeekRegister(keyless));
  EXPECT_EQ(firm_.runtime().tables().Selected()->alias(), "pp");
  EXPECT_EQ(pp.RecNo(), 1u);
  EXPECT_TRUE(up.Eof());
  EXPECT_EQ(host::Trim(up.Text("lpp")), "") << "no other person's record";
}

// The pair 05 is created before 03, so the order of the recorded open calls comes from the names
// and not from the order of creation.
TEST_F(SheetWriterTest, PassConvertsPairsInNameOrderAndDeletesEachAfterItsWorkbook) {
  test::MakeTable(out_ + "05 ulga.dbf", test::Fields("p1 C 3"), {{"a"}});
  test::MakeTable(out_ + "03 Urzędy.dbf", test::Fields("p1 C 3; p2 C 3"), {{"b"}});
  // An empty line in the middle: one header fewer than lines.
  WriteFile("05 ulga.nag", "Kod|C3|\r\n\r\nNazwa|C3|\r\n");
  // The literal is split after \xa5 because d is a hexadecimal digit and would otherwise be read
  // as part of the escape.
  WriteFile("03 Urzędy.nag",
            "Urz\xa5"
            "d|C3|\r\n");  // code page 852
  ZAPISZ_XLS(std::nullopt, out_);

  EXPECT_THAT(office_.recording().Calls("open"),
              ElementsAre("open 1 " + out_ + "03 Urzędy.dbf dbase 25",
                          "open 2 " + out_ + "05 ulga.dbf dbase 25"));
  host::RecordedDocument ulga = host::ReadStored(out_ + "05 ulga.xls");
  ASSERT_EQ(ulga.sheets.size(), 1u);
  EXPECT_EQ(ulga.sheets[0].name, "Migracja");
  EXPECT_EQ(ulga.sheets[0].cells.at({1, 1}).text(), "Kod");
  EXPECT_EQ(ulga.sheets[0].cells.at({1, 2}).text(), "Nazwa");
  // The blank line between the two headers takes no column: Nazwa stands in column 2 and column 3
  // has no cell.
  EXPECT_EQ(ulga.sheets[0].cells.count({1, 3}), 0u);
  EXPECT_EQ(host::ReadStored(out_ + "03 Urzędy.xls").sheets[0].cells.at({1, 1}).text(), "Urząd");
  for (const char* gone : {"05 ulga.nag", "05 ulga.dbf", "03 Urzędy.nag", "03 Urzędy.dbf"}) {
    EXPECT_FALSE(Exists(gone)) << gone;
  }
  // One progress display covers the whole pass, and its number is the count of pairs, here 2.
  const auto events = firm_.dialogs().Of(host::DialogEvent::Type::kProgressStart);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].number, 2);
  EXPECT_EQ(events[0].text, "Tworzenie plików xls...");
}

// 02 sorts before 04, so the pass fails on its first pair. The second, complete pair must then be
// untouched, and the header file of the failed one must survive so that the pass can be repeated.
TEST_F(SheetWriterTest, PairWithoutItsTableEndsThePassAndKeepsTheRest) {
  WriteFile("02 kadry.nag", "Kod|C3|\r\n");  // its .dbf is missing
  test::MakeTable(out_ + "04 inne.dbf", test::Fields("p1 C 3"), {});
  WriteFile("04 inne.nag", "Kod|C3|\r\n");
  EXPECT_THROW(ZAPISZ_XLS(std::nullopt, out_), host::HostError);
  EXPECT_TRUE(Exists("02 kadry.nag"));
  EXPECT_TRUE(Exists("04 inne.nag"));
  EXPECT_TRUE(Exists("04 inne.dbf"));
  EXPECT_FALSE(Exists("02 kadry.xls"));
}

TEST_F(SheetWriterTest, TableLongerThanOneXlsSheetEndsThePassAndKeepsItsPair) {
  // The headers' row plus 65,535 rows fill a .xls sheet; one more does not fit.
  for (auto [name, rows] : {std::pair{"07 pelny", 65535}, std::pair{"08 za dlugi", 65536}}) {
    // 65,535 rows and the header make exactly 65,536 sheet rows, the limit of the format; 65,536
    // rows would need 65,537. The full table sorts first, so it is converted before the longer one
    // stops the pass.
    std::vector<std::vector<Value>> records(rows, std::vector<Value>{Value("x")});
    test::MakeTable(out_ + name + ".dbf", test::Fields("p1 C 1"), records);
    WriteFile(std::string(name) + ".nag", "Kod|C1|\r\n");
  }
  try {
    ZAPISZ_XLS(std::nullopt, out_);
    // Reached only if nothing was thrown. It records a failure without throwing, so the checks
    // after the try block still run.
    ADD_FAILURE() << "a table of 65,536 rows was converted";
  } catch (const host::HostError& e) {
    // The message must name the table and its row count, which tells the operator which pair to
    // split.
    EXPECT_THAT(e.what(), ::testing::HasSubstr("08 za dlugi.dbf ma 65536 wierszy"));
  }
  EXPECT_TRUE(Exists("07 pelny.xls"));
  EXPECT_FALSE(Exists("08 za dlugi.xls"));
  EXPECT_TRUE(Exists("08 za dlugi.dbf"));
  EXPECT_TRUE(Exists("08 za dlugi.nag"));
}

TEST_F(SheetWriterTest, PassOverAFolderWithoutPairsChangesNothing) {
  // A text file is no part of a pair, so the pass must neither convert nor delete it.
  WriteFile("!06 banki.txt", "Brak danych albo blad!!");
  ZAPISZ_XLS(std::nullopt, out_);
  // The office is started even when there is nothing to open, and the progress display likewise
  // starts, with a total of 0.
  EXPECT_EQ(office_.recording().starts, 1);
  EXPECT_TRUE(office_.recording().Calls("open").empty());
  // Counts the folder's entries: the text file alone remains, so the pass left no file of its own
  // behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out_dir_.path()),
                          std::filesystem::directory_iterator()),
            1);
  ASSERT_EQ(firm_.dialogs().Of(host::DialogEvent::Type::kProgressStart).size(), 1u);
  EXPECT_EQ(firm_.dialogs().Of(host::DialogEvent::Type::kProgressStart)[0].number, 0);
}

}  // namespace
}  // namespace zyl::enova
