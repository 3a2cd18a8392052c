// The garnishment workbook against LibreOffice, read back by xlrd.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "enova/komornik.h"
#include "enova/zapisz_xls.h"
#include "host/office/office.h"
#include "host/office/office_step.h"
#include "host/testing/dialogs_scripted.h"
#include "selection/kvo_prc.h"
#include "support/dbf_fixture.h"
#include "support/office_fixture.h"
#include "support/person_list.h"
#include "support/scripted_firm.h"
#include "support/xls_read.h"

namespace zyl::enova {
namespace {

using host::Date;
using host::Value;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Runs the garnishment export through a real office program and checks the cells of the saved
// workbook. A case fills the palk and palu tables of a temporary firm, passes a person list and
// the output folder to MAKE_ENOVA_KOMORNIK, and reads the file back as text lines: one for a
// sheet's name, then row, column, type, value and number format for its cells. Members are built
// in declaration order, so out_dir_ must stay above out_, which starts from its path. That path
// ends in a slash because the file name is appended to it directly.
class KomornikOfficeTest : public ::testing::Test {
 protected:
  KomornikOfficeTest() : out_(out_dir_.path() + "/") {}

  test::ScriptedFirm firm_;
  test::TempDir out_dir_;
  std::string out_;
  test::LiveOffice office_;
};

TEST_F(KomornikOfficeTest, BothSheetsFromCreditorsAndGarnishments) {
  // palk: lpp, nazwa, ulica, nrd, nrm, pna, miasto, konto.
  std::vector<std::vector<Value>> creditors;
  // The spaces around the street must go and the flat number follows a slash, giving Piotrkowska
  // 12/3. The empty account must leave column 6 without a cell.
  creditors.push_back(
      {"000001", "Komornik Sądowy Łódź", "  Piotrkowska ", "12", "3", "90-001", "Łódź", ""});
  // These fillers push Żółta Kancelaria to record 7, hence its code K007 and its row 8: the header
  // takes row 1, so record n stands in row n + 1.
  for (int i = 2; i <= 6; ++i) {
    creditors.push_back({"00000" + std::to_string(i), "Wierzyciel " + std::to_string(i)});
  }
  // With no flat number the address is Wąska 5, without a slash. The account mixes spaces and a
  // dash, and just its digits may reach the sheet.
  creditors.push_back({"000007", "Żółta Kancelaria", "Wąska", "5", "", "00-950", "Warszawa",
                       "12 3456-7890 1234 5678 9012 3456"});
  firm_.MakeFirmTable("palk", creditors);
  // palu: lpp_p, lpp_alk, data, tytul, typ, kwota, suma.
  firm_.MakeFirmTable(
      "palu", {
                  {"000001", "000007", Date::FromYmd(2023, 5, 10), "Km 12/23", "1", 500.0, 120.5},
                  {"000001", "000001", Date::FromYmd(2024, 1, 2), "GKm 7/24", "2", 300.0, 450.0},
                  {"000001", "000099", Date::FromYmd(2024, 2, 3), "Km 1/24", "", 100.0, 0.0},
                  {"000002", "000007", Date::FromYmd(2024, 3, 4), "Km 9/24", "1", 50.0, 0.0},
              });
  const host::Array persons = test::PersonList({
      {.nr = "1", .lpp_p = "000001"},
      {.nr = "2", .lpp_p = "000002", .ok = false},  // not exported
      {.nr = "3", .lpp_u = "000002"},               // a contract holder only
  });

  ASSERT_TRUE(MAKE_ENOVA_KOMORNIK(persons, out_));
  // Compared in order from the top of the file, so a stray cell among these lines fails the test,
  // one in column 6 of row 2 included.
  const std::string expected_sheet1[] = {
      "sheet|Komornik",
      "1|1|T|Kod|General",
      "1|2|T|NazwaFormatowana|General",
      "1|3|T|Adres.Linia1|General",
      "1|4|T|Adres.Linia2|General",
      "1|5|T|Rachunki:Class|General",
      "1|6|T|Rachunki:Rachunek.Numer.Pełny|General",
      "1|7|T|Kategorie:Kategoria:ID|General",
      "2|1|T|K001|General",
      // nazwa as the table holds it: padded to its 60 characters.
      "2|2|T|Komornik Sądowy Łódź" + std::string(40, ' ') + "|General",
      "2|3|T|Piotrkowska 12/3|General",
      "2|4|T|90-001 Łódź|General",
      "2|5|T|RachunekBankowyKontrahenta|General",
      "2|7|T|1|@",
  };
  std::vector<std::string> lines = test::WorkbookCells(out_ + "01 komornik.xls");
  // Stops on a short file, since begin() plus the expected size would otherwise run past the end
  // of lines.
  ASSERT_GE(lines.size(), std::size(expected_sheet1));
  EXPECT_THAT(std::vector<std::string>(lines.begin(), lines.begin() + std::size(expected_sheet1)),
              ElementsAreArray(expected_sheet1));
  // Column 9 is kwota less suma: 500 - 120.5 = 379.5 in row 2, while 300 - 450 = -150 in row 3 is
  // written as 0. Typ 1 gives Alimenty; 2 and a blank both give Zajęcie komornicze.
  const std::vector<std::string> expected_rows = {
      "8|1|T|K007|General",
      "8|2|T|Żółta Kancelaria" + std::string(44, ' ') + "|General",
      "8|3|T|Wąska 5|General",
      "8|6|T|PL-12-345678901234567890123456|General",
      "sheet|Zajęcia wynagrodzenia",
      "1|1|T|Pracownik:Class|General",
      "1|2|T|Pracownik:Kod|General",
      "1|3|T|Rozliczenie.Odbiorca:Class|General",
      "1|4|T|Rozliczenie.Odbiorca:Kod|General",
      "1|5|T|Data|General",
      "1|6|T|NumerSprawy|General",
      "1|7|T|Element:Nazwa|General",
      "1|8|T|Rodzaj|General",
      "1|9|T|Last.Kwota|General",
      "1|10|T|Last.DepozytKomorniczy|General",
      "1|11|T|Rozliczenie|General",
      // Maintenance to creditor 7.
      "2|1|T|PracownikFirmy|General",
      "2|2|T|1|@",
      "2|3|T|Kontrahent|General",
      "2|4|T|K007|General",
      "2|5|D|2023-05-10|[$-415]yyyy\\-mm\\-dd",
      // tytul as the table holds it: padded to its 30 characters.
      "2|6|T|Km 12/23" + std::string(22, ' ') + "|General",
      "2|7|T|Alimenty|General",
      "2|8|T|Kwota|General",
      "2|9|N|379.5|General",
      "2|10|T|true|@",
      "2|11|T|RozliczenieDodatku|General",
      // suma above kwota: 0.
      "3|4|T|K001|General",
      "3|7|T|Zajęcie komornicze|General",
      "3|9|N|0|General",
      // An unknown creditor: the row stays, column 4 empty.
      "4|6|T|Km 1/24" + std::string(23, ' ') + "|General",
      "4|7|T|Zajęcie komornicze|General",
  };
  // This matcher ignores order and further lines, so cells that must be absent need the loop
  // below.
  EXPECT_THAT(lines, testing::IsSupersetOf(expected_rows));
  // Record 1 has no account; the unknown creditor gives no code; the person
  // not exported and the contract holder give no row 5.
  int sheet = 0;
  // Row numbers start again on the second sheet, so a prefix such as 2|6| has to be read together
  // with the count of sheet lines passed.
  for (const std::string& line : lines) {
    if (line.starts_with("sheet|")) ++sheet;
    EXPECT_FALSE(sheet == 1 && line.starts_with("2|6|")) << line;
    EXPECT_FALSE(sheet == 2 && line.starts_with("4|4|")) << line;
    EXPECT_FALSE(sheet == 2 && line.starts_with("5|")) << line;
  }
  EXPECT_THAT(firm_.dialogs().Texts("3"), IsEmpty());
}

TEST_F(KomornikOfficeTest, EmptyTablesStillGiveBothSheetsWithHeaders) {
  firm_.MakeFirmTable("palk", {});
  firm_.MakeFirmTable("palu", {});
  ASSERT_TRUE(MAKE_ENOVA_KOMORNIK(test::PersonList({{.nr = "1", .lpp_p = "000001"}}), out_));
  std::vector<std::string> lines = test::WorkbookCells(out_ + "01 komornik.xls");
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.starts_with("1|"); }),
            7 + 11);
  EXPECT_THAT(lines, testing::Contains("sheet|Komornik"));
  EXPECT_THAT(lines, testing::Contains("sheet|Zajęcia wynagrodzenia"));
  // Two sheet lines and 18 header cells make 20 in all, so no data row was written, although the
  // list has a person.
  EXPECT_EQ(lines.size(), 2u + 7 + 11);
}

TEST_F(KomornikOfficeTest, MissingOfficeShowsTheBoxAndWritesNothing) {
  firm_.runtime().settings().tools()["office_program"] = firm_.firm() + "brak/soffice";
  auto persons = host::Value::NewArray({});
  // The list is empty and the test makes neither palk nor palu, so the failure expected here
  // concerns the office program alone.
  EXPECT_FALSE(MAKE_ENOVA_KOMORNIK(*persons.array(), out_));
  EXPECT_THAT(firm_.dialogs().Texts("3"), ElementsAre(host::kNoExcel));
  EXPECT_FALSE(std::filesystem::exists(out_ + "01 komornik.xls"));
}

}  // namespace
}  // namespace zyl::enova
