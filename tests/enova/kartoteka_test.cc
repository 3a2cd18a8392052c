// The personal data sheet and the frame's widening, over small firms.
#include "enova/kartoteka.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "enova/sheet_frame.h"
#include "enova/zapisz_xls.h"
#include "host/base/error.h"
#include "host/lib/files.h"
#include "host/lib/texts.h"
#include "sheet_fixture.h"
#include "support/dbf_fixture.h"
#include "support/scripted_firm.h"
#include "support/test_files.h"

namespace zyl::enova {
namespace {

using host::Date;
using host::Value;
using test::Persons;
using test::Record;

// Cells of a row by column number; every other cell is empty.
using Cells = std::map<int, std::string>;

// Turns sheet column numbers, which start at 1, into vector positions: {3, "KOWALSKI"} lands in
// row[2]. Keys have to lie between 1 and count, since nothing checks them.
std::vector<std::string> Row(const Cells& cells, int count) {
  std::vector<std::string> row(count);
  for (const auto& [column, text] : cells) row[column - 1] = text;
  return row;
}

// The constructor writes the "pp" and "up" tables, so each test starts from the same small firm
// and may overwrite a table before it calls the builder. Results are read back from the work
// table, not from the builder's return value, which holds only the columns.
class KartotekaTest : public ::testing::Test {
 protected:
  KartotekaTest() {
    // Names are stored in capitals here and expected as "Jan" or "Nowak" in the sheet, so the
    // change of case is tested along with the copying.
    firm_.WriteRecords(
        "pp", {
                  test::Record({{"lpp", "000001"},
                                {"nip", "123-456-32-18"},
                                {"p9", "JAN"},
                                {"p10", "PIOTR"},
                                {"p11", "ANNA"},
                                {"p38", "NOWAK"},
                                {"p36", "ABC123456"},
                                {"p12", Date::FromYmd(1980, 5, 17)},
                                {"p13", "Łódź"},
                                {"p14", "łódzkie"},
                                {"p62", "Łódź-Bałuty"},
                                {"p15", "Żeromskiego"},
                                {"p16", "12a"},
                                {"p17", "3"},
                                {"p18", "Łódź"},
                                {"p19", "90-001"},
                                {"p20", "Łódź 1"},
                                {"p63", "łódzki"},
                                {"p21", "600100200"},
                                {"p52", "05R"},
                                {"p54", Date::FromYmd(2020, 1, 2)}}),
                  // A foreigner whose code is PL, no document.
                  test::Record({{"lpp", "000002"}, {"kraj", "NIEMCY"}, {"kraj_kod", "PL"}}),
                  // A foreigner with his own code.
                  test::Record({{"lpp", "000003"}, {"kraj", "NIEMCY"}, {"kraj_kod", "DE"}}),
                  // An empty country whatever the code says.
                  test::Record({{"lpp", "000004"}, {"kraj_kod", "DE"}}),
              });
    // The number 000001 is also used in pp, but with other data in every field. A row built from
    // the wrong table therefore differs at once.
    firm_.WriteRecords("up", {
                                 test::Record({{"lpp", "000001"},
                                               {"p16", "EWA"},
                                               {"p17", "ADAM"},
                                               {"p18", "ZOFIA"},
                                               {"p14", "KOWALSKA"},
                                               {"p11", "111-222-33-44"},
                                               {"p12", "XYZ987654"},
                                               {"p19", Date::FromYmd(1990, 2, 3)},
                                               {"p20", "Gdańsk"},
                                               {"kraj", "UKRAINA"},
                                               {"kraj_kod", "UA"},
                                               {"p21", "pomorskie"},
                                               {"p28", "Gdańsk"},
                                               {"p22", "Długa"},
                                               {"p23", "5"},
                                               {"p24", "7"},
                                               {"p25", "Gdańsk"},
                                               {"p26", "80-001"},
                                               {"p27", "Gdańsk 2"},
                                               {"p30", "gdański"},
                                               {"p31", "500600700"},
                                               {"p38", "11R"},
                                               {"p40", Date::FromYmd(2021, 6, 1)}}),
                             });
  }

  // Declared in the fixture so that the firm exists before the constructor's body writes to it and
  // lasts until the test ends.
  test::ScriptedFirm firm_;
};

// The country decides two cells: column 16 takes its name, and column 13 says POLSKIE when the
// name is empty or the code is PL. NIEMCY with PL therefore fills both, NIEMCY with DE only column
// 16, and a person without a record only column 13.
TEST_F(KartotekaTest, RowsFieldByField) {
  static const struct {
    const char* what;
    // In order: nr, the pp number, the holder's number in up, ok, then surname, first name and
    // PESEL where given. When both numbers are set, pp is the one used.
    test::PersonSpec person;
    // Column 10 goes with the document number in column 11: it is filled only in the two cases
    // where the record has one.
    Cells cells;  // besides Class, Kod and the record's names
  } cases[] = {
      {"employee, every field",
       {"0001", "000001", "", true, "KOWALSKI", "Jan", "80051712345"},
       {{3, "KOWALSKI"},   {4, "Jan"},          {5, "Jan"},           {6, "Piotr"},
        {7, "Anna"},       {8, "Nowak"},        {9, "123-456-32-18"}, {10, "Dowód osobisty"},
        {11, "ABC123456"}, {12, "80051712345"}, {13, "POLSKIE"},      {14, "1980-05-17"},
        {15, "Łódź"},      {17, "łódzkie"},     {18, "Łódź-Bałuty"},  {19, "Żeromskiego"},
        {20, "12a"},       {21, "3"},           {22, "Łódź"},         {23, "90-001"},
        {24, "Łódź 1"},    {25, "łódzki"},      {26, "600100200"},    {49, "05R"},
        {50, "2020-01-02"}}},
      {"holder only, from up",
       {"0002", "", "000001", true, "KOWALSKA", "Ewa"},
       {{3, "KOWALSKA"},   {4, "Ewa"},         {5, "Ewa"},           {6, "Adam"},
        {7, "Zofia"},      {8, "Kowalska"},    {9, "111-222-33-44"}, {10, "Dowód osobisty"},
        {11, "XYZ987654"}, {14, "1990-02-03"}, {15, "Gdańsk"},       {16, "UKRAINA"},
        {17, "pomorskie"}, {18, "Gdańsk"},     {19, "Długa"},        {20, "5"},
        {21, "7"},         {22, "Gdańsk"},     {23, "80-001"},       {24, "Gdańsk 2"},
        {25, "gdański"},   {26, "500600700"},  {49, "11R"},          {50, "2021-06-01"}}},
      {"both numbers: pp alone, up not read",
       {"0003", "000002", "000001", true, "NOWAK", "Jan"},
       {{3, "NOWAK"}, {4, "Jan"}, {13, "POLSKIE"}, {16, "NIEMCY"}}},
      {"foreign country with its own code: no citizenship",
       {"0004", "000003", ""},
       {{16, "NIEMCY"}}},
      {"empty country: POLSKIE whatever the code", {"0005", "000004", ""}, {{13, "POLSKIE"}}},
      {"missing from pp: the record's members and POLSKIE",
       {"0006", "000099", "", true, "ZIELIŃSKI", "Olaf", "99010112345"},
       {{3, "ZIELIŃSKI"}, {4, "Olaf"}, {12, "99010112345"}, {13, "POLSKIE"}}},
      {"holder missing from up", {"0007", "", "000099"}, {{13, "POLSKIE"}}},
  };
  // All cases go through a single export, so this also shows that nothing from one person's row is
  // carried into the next.
  std::vector<test::PersonSpec> specs;
  for (const auto& c : cases) specs.push_back(c.person);
  // It points to a full pp record, so only the ok flag can be what keeps the row out.
  specs.push_back({"0008", "000001", "", false});  // ok false: no row

  const ColumnArray columns = MAKE_ENOVA_KARTOTEKA(Persons(specs));
  ASSERT_EQ(columns.size(), 50u);
  const auto rows = test::WorkRows(firm_.work());
  // One row per case and none for the last person; the loop below matches rows to cases by
  // position.
  ASSERT_EQ(rows.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    Cells cells = cases[i].cells;
    cells[1] = "PracownikFirmy";
    cells[2] = cases[i].person.nr;
    // Surname and first name come from the person list and not from pp or up, so they stay as
    // given, in capitals or not, even when the table has no such person.
    cells[3] = cases[i].person.nazwisko;  // the record's members in every row
    cells[4] = cases[i].person.imie;
    if (!cases[i].person.pesel.empty()) cells[12] = cases[i].person.pesel;
    EXPECT_EQ(rows[i], Row(cells, 50)) << cases[i].what;
  }
}

// The index is the column number less one, so columns[22] is column 23, the postal code, whose C6
// fits "90-001". The spellings are compared exactly, uneven ones included, because a header that
// differs by a letter is a different column.
TEST_F(KartotekaTest, HeadersAsTheImportSpellsThem) {
  // No persons are needed, as the column list is the same whether or not there are rows.
  const ColumnArray columns = MAKE_ENOVA_KARTOTEKA({});
  ASSERT_EQ(columns.size(), 50u);
  EXPECT_EQ(columns[22], (SheetColumn{"Last.Adres.KodPocztowyS", "C6"}));
  EXPECT_EQ(columns[26], (SheetColumn{"Last.Kontakt.SkrytkaPocztowa", "C1"}));
  EXPECT_EQ(columns[32], (SheetColumn{"Last.AdresZamieszkania.Ulica", "C1"}));
  EXPECT_EQ(columns[36], (SheetColumn{"Last.AdresZamieszkania.KodPocztowy", "C1"}));
  EXPECT_EQ(columns[45], (SheetColumn{"Last.AdresDoKorespondencji.KodPocztowy", "C1"}));
  EXPECT_EQ(columns[47], (SheetColumn{"Last.StNiezdolnDoPracy.Kod", "C1"}));
  EXPECT_EQ(columns[49], (SheetColumn{"Last.OddzialNFZ.OdDnia", "D"}));
  EXPECT_TRUE(test::WorkRows(firm_.work()).empty()) << "no person: a table without rows";
}

// Values longer than their type spec reach the work table whole; the column
// file keeps the type spec.
TEST_F(KartotekaTest, LongValuesAreWidenedNotCut) {
  const std::string street = "Aleja Marszałka Józefa Piłsudskiego";  // 35 characters
  // Confirms the length in characters. The Polish letters take two bytes each, so the byte length
  // is larger and would give a wrong expected width below.
  ASSERT_EQ(host::Utf8Length(street), 35);
  firm_.WriteRecords("pp", {test::Record({{"lpp", "000001"}, {"p15", street}})});
  // The second person has no pp record and a four-character nr, which shows that widening a column
  // for one row leaves the shorter values of other rows as they were.
  const ColumnArray columns =
      MAKE_ENOVA_KARTOTEKA(Persons({{"10000", "000001", ""}, {"0002", "000002", ""}}));
  const auto rows = test::WorkRows(firm_.work());
  ASSERT_EQ(rows.size(), 2u);
  // Position 18 is column 19, the street, and position 1 is the nr.
  EXPECT_EQ(rows[0][18], street);
  EXPECT_EQ(rows[0][1], "10000");
  EXPECT_EQ(rows[1][1], "0002");
  const std::vector<int> widths = test::WorkWidths(firm_.work());
  // The street column grows from 20 to 35 and the nr column from 4 to 5, each to its longest
  // value.
  EXPECT_EQ(widths[18], 35);
  EXPECT_EQ(widths[1], 5);
  EXPECT_EQ(widths[2], 23) << "a shorter value keeps the type spec's width";

  test::TempDir out;
  ZAPISZ_XLS(columns, out.path() + "/", "02 kadry");
  const std::string nag = test::ReadBytes(out.path() + "/02 kadry.nag");
  // The column file still says C4 and C20 although the stored columns are 5 and 35 wide, so
  // widening must not write back into the returned columns.
  EXPECT_NE(nag.find("Kod|C4|\r\n"), std::string::npos);
  EXPECT_NE(nag.find("Last.Adres.Ulica|C20|\r\n"), std::string::npos);
}

// Needed for letters of more than one byte, which the fill constructor of std::string cannot
// repeat.
std::string Repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// A text past the 254 characters a field holds keeps its first 254 (whole
// characters), the row and the sheet go on, and the cut is reported.
TEST(SheetFrameWideningTest, TextPastTheFormatIsCutAtTwoHundredFiftyFourCharacters) {
  const struct {
    const char* what;
    std::string value;
    std::string stored;
    // Tells whether a notice is due. Trailing blanks past the limit are dropped without one, as
    // nothing of the text is lost.
    bool cut;
  } cases[] = {
      {"the widest a field can be", std::string(254, 'x'), std::string(254, 'x'), false},
      {"trailing blanks are padding", std::string(254, 'x') + "   ", std::string(254, 'x'), false},
      {"one past", std::string(255, 'x'), std::string(254, 'x'), true},
      {"two-byte letters", Repeat("ż", 362), Repeat("ż", 254), true},
      {"cut inside a run of letters", "a" + Repeat("Ł", 300), "a" + Repeat("Ł", 253), true},
  };
  for (const auto& c : cases) {
    test::ScriptedFirm firm;
    // A new log for each case, so that a notice from the case before cannot satisfy this one.
    CutValueLog log;
    // Opis is declared with 200, below the limit, so the first case also proves that a column
    // widens to 254 before anything is cut.
    constexpr ColumnSpec kColumns[] = {{"Pracownik:Class", "C14"}, {"Kod", "C4"}, {"Opis", "C200"}};
    SheetFrame frame(kColumns, "19 Umowy cywilnoprawne");
    // The order matters: NewRow opens a row, Cell fills it by column number from 1, StoreRow keeps
    // it, and Finish writes the work table that is read below.
    frame.NewRow();
    frame.Cell(1) = "PracownikFirmy";
    frame.Cell(2) = "0012";
    frame.Cell(3) = c.value;
    frame.StoreRow();
    frame.Finish();
    const auto rows = test::WorkRows(firm.work());
    ASSERT_EQ(rows.size(), 1u) << c.what;
    // Blanks at the end are trimmed before comparing, so field padding cannot make a stored text
    // look different.
    EXPECT_EQ(host::TrimRight(rows[0][2]), c.stored) << c.what;
    // The notice names the sheet by the title given to the frame, the column by number and header,
    // and the person by the value in Kod.
    if (c.cut) {
      EXPECT_EQ(log.Notice(),
                "Wartości dłuższe niż 254 znaki obcięto do 254 znaków:;arkusz \"19 Umowy "
                "cywilnoprawne\", kolumna 3 \"Opis\": osoby nr 0012")
          << c.what;
    } else {
      EXPECT_EQ(log.Notice(), "") << c.what;
    }
  }
}

// One notice for the whole export: each sheet and column once, a person
// once however many of his rows were cut, rows by number where the sheet's
// rows are not persons, and past 20 persons a count.
TEST(SheetFrameWideningTest, CutsOfOneExportMakeOneNotice) {
  test::ScriptedFirm firm;
  CutValueLog log;
  const std::string long_text(300, 'x');
  {
    constexpr ColumnSpec kColumns[] = {{"Pracownik:Class", "C14"}, {"Kod", "C5"}, {"Opis", "C9"}};
    SheetFrame frame(kColumns, "16 Nieobecności");
    // 23 persons with two cut rows each make 46 cuts. The notice has to show 23 persons: the first
    // 20 by number and the rest as "3 innych".
    for (int nr = 1; nr <= 23; ++nr) {
      for (int again = 0; again < 2; ++again) {
        frame.NewRow();
        frame.Cell(1) = "PracownikFirmy";
        frame.Cell(2) = std::to_string(nr);
        frame.Cell(3) = long_text;
        frame.StoreRow();
      }
    }
    frame.Finish();
  }
  {
    // This sheet has no Kod column to name a person by, so the notice falls back to row numbers.
    constexpr ColumnSpec kColumns[] = {{"Nazwa", "C40"}, {"Adres", "C40"}};
    SheetFrame frame(kColumns, "03 Urzędy skarbowe");
    for (const char* name : {"krótka", "długa", "też długa"}) {
      frame.NewRow();
      frame.Cell(1) = name;
      // Only "krótka" starts with k, so row 1 keeps an empty address and the notice is expected to
      // name rows 2 and 3.
      if (name[0] != 'k') frame.Cell(2) = long_text;
      frame.StoreRow();
    }
    frame.Finish();
  }
  EXPECT_EQ(log.Notice(),
            "Wartości dłuższe niż 254 znaki obcięto do 254 znaków:"
            ";arkusz \"16 Nieobecności\", kolumna 3 \"Opis\": osoby nr 1, 2, 3, 4, 5, 6, 7, 8, 9, "
            "10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20 i 3 innych"
            ";arkusz \"03 Urzędy skarbowe\", kolumna 2 \"Adres\": wiersze 2, 3");
}

TEST(SheetFrameWideningTest, NoWorkTableIsLeftWhenABuilderFails) {
  test::ScriptedFirm firm;
  constexpr ColumnSpec kColumns[] = {{"Kod", "C4"}};
  // An earlier sheet is finished without rows, just to leave a work table behind for the failing
  // builder to meet.
  SheetFrame(kColumns).Finish();
  // Without this check the last line would pass even if no work table had ever been made.
  ASSERT_TRUE(host::FileExists(firm.work() + "xls.dbf"));
  // The next builder fails before Finish: the sheet before it is not stored
  // under its name.
  EXPECT_THROW(MAKE_ENOVA_KARTOTEKA(Persons({{"0001", "000001", ""}})), host::HostError)
      << "no pp in the firm";
  // Had the file stayed, a later save could take the earlier sheet's rows for those of the builder
  // that failed.
  EXPECT_FALSE(host::FileExists(firm.work() + "xls.dbf"));
}

}  // namespace
}  // namespace zyl::enova
