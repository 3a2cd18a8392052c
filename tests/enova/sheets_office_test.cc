// The pairs of the sheet builders through the conversion pass on
// LibreOffice, read back by xlrd.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "enova/absencja.h"
#include "enova/badania.h"
#include "enova/banki.h"
#include "enova/emeryt.h"
#include "enova/kartoteka.h"
#include "enova/podatki_koszty.h"
#include "enova/podatki_ulga.h"
#include "enova/szkola.h"
#include "enova/umowy_zlecenie.h"
#include "enova/usy.h"
#include "enova/usy_pracownika.h"
#include "enova/zapisz_xls.h"
#include "host/office/office_step.h"
#include "sheet_fixture.h"
#include "support/dbf_fixture.h"
#include "support/scripted_firm.h"
#include "support/xls_read.h"

namespace zyl::enova {
namespace {

using host::Date;
using test::Record;
using ::testing::Contains;
using ::testing::IsSupersetOf;

// The workbook's cells without their formats ("row|column|kind|value"),
// but a date cell keeps its format.
std::vector<std::string> Cells(const std::string& path) {
  std::vector<std::string> cells;
  for (const std::string& line : test::WorkbookCells(path)) {
    // The format is the last field of a line, so cutting at the last bar leaves row, column, kind
    // and value.
    const size_t last = line.rfind('|');
    const bool date = line.find("|D|") != std::string::npos;
    // A "sheet|" line has no format field: cutting "sheet|Migracja" at its last bar would lose the
    // name.
    cells.push_back(date || line.rfind("sheet|", 0) == 0 ? line : line.substr(0, last));
  }
  return cells;
}

// out_dir_ is declared before out_, which is built from its path. The closing slash is needed
// because sheet names are appended directly.
class SheetsOfficeTest : public ::testing::Test {
 protected:
  SheetsOfficeTest() : out_(out_dir_.path() + "/") {}
  // Runs in the destructor, so the office run is ended after a failed assertion too, and while the
  // folders of firm_ and out_dir_ still exist.
  ~SheetsOfficeTest() override { host::EndRunOffice(); }

  test::ScriptedFirm firm_;
  test::TempDir out_dir_;
  std::string out_;
};

TEST_F(SheetsOfficeTest, FirstPartSheetsBecomeWorkbooksAsTheImportReadsThem) {
  firm_.WriteRecords("pp", {test::Record({{"lpp", "000001"},
                                          {"p12", Date::FromYmd(1980, 5, 17)},
                                          {"p15", "Aleja Marszałka Józefa Piłsudskiego"},
                                          {"p22", 1},
                                          {"p64", 2},
                                          {"p116", "202001"},
                                          {"p26", "61"},
                                          {"p27", "1090 1014"},
                                          {"p28", "0000 0712 1981 2874"}})});
  // These tables hold no records but are written all the same, so that they exist in the firm when
  // the builders run.
  for (const char* alias : {"up", "um", "psnp", "pem"}) firm_.WriteRecords(alias, {});
  // The postal code "00-950" is chosen for its leading zeros, which do not survive as a number in
  // the workbook.
  firm_.WriteRecords("usa", {test::Record({{"nr", 1}, {"kod_us", "1435"}, {"us_kod", "00-950"}})});
  firm_.WriteRecords("pa", {test::Record({{"lpp_p", "000001"}, {"p7", "0"}})});
  // Names with Polish letters test that the text keeps its characters all the way from the tables
  // to the workbook.
  const host::Array persons = test::Persons({{"0007", "000001", "", true, "Łęcka", "Żaneta"}});

  static const struct {
    const char* sheet;
    ColumnArray (*build)(const host::Array&);
  } kSheets[] = {
      {"02 kadry", MAKE_ENOVA_KARTOTEKA},
      {"04 niepelnosprawnosc", MAKE_ENOVA_EMERYT},
      {"03 Urzędy skarbowe", MAKE_ENOVA_USY},
      {"07 Urząd skarbowy pracownika", MAKE_ENOVA_USY_PRACOWNIKA},
      {"05 Podatki (koszty)", MAKE_ENOVA_PODATKI_KOSZTY},
      {"05 Podatki (ulga)", MAKE_ENOVA_PODATKI_ULGA},
      {"06 Rachunki bankowe pracownika", MAKE_ENOVA_BANKI},
  };
  // The builder runs first, as the argument, and its columns go straight to ZAPISZ_XLS. The two
  // must stay together for each sheet, since the next builder writes over the shared work table.
  for (const auto& s : kSheets) ZAPISZ_XLS(s.build(persons), out_, s.sheet);
  // The call without columns comes after the last sheet and before any workbook is read. It closes
  // the series begun in the loop.
  ZAPISZ_XLS(std::nullopt, out_);

  const auto kadry = Cells(out_ + "02 kadry.xls");
  // Rows and columns count from 1, and row 1 holds the headings, so the single person stands in
  // row 2. Only the listed cells are required; others may be present.
  EXPECT_THAT(kadry, IsSupersetOf({
                         "sheet|Migracja",
                         "1|23|T|Last.Adres.KodPocztowyS",
                         "2|2|T|0007",
                         "2|3|T|Łęcka",
                         "2|14|D|1980-05-17|[$-415]yyyy\\-mm\\-dd",
                         "2|19|T|Aleja Marszałka Józefa Piłsudskiego",
                     }));
  // The month "202001" in p116 comes out as its first day, 2020-01-01, and as text: the kind is T,
  // where the birth date in the sheet above is a true date cell.
  EXPECT_THAT(Cells(out_ + "04 niepelnosprawnosc.xls"),
              IsSupersetOf({"2|3|T|Umiarkowany", "2|4|T|2020-01-01", "2|5|T|(max)"}));
  // The office code stays text, but "00-950" arrives as the number 950 with its dash and leading
  // zeros gone.
  EXPECT_THAT(Cells(out_ + "03 Urzędy skarbowe.xls"),
              IsSupersetOf({"1|7|T|Adres.KodPocztowy", "2|1|T|1435", "2|7|N|950"}));
  EXPECT_THAT(Cells(out_ + "07 Urząd skarbowy pracownika.xls"), Contains("2|4|T|1435"));
  EXPECT_THAT(Cells(out_ + "05 Podatki (koszty).xls"),
              IsSupersetOf({"2|3|T|JedenStosPracy", "2|4|N|1"}));
  // The multiplier 0 comes from p7 = "0" and is a numeric cell, while the yes/no columns are the
  // words true and false as text.
  EXPECT_THAT(Cells(out_ + "05 Podatki (ulga).xls"), IsSupersetOf({"2|3|N|0", "2|5|T|false"}));
  // The account number joins p26, p27 and p28 without their blanks: 2 + 8 + 16 = 26 digits. It has
  // to be a text cell, because a spreadsheet number keeps only about 15 digits.
  EXPECT_THAT(
      Cells(out_ + "06 Rachunki bankowe pracownika.xls"),
      IsSupersetOf({"1|6|T|Rachunki:Rachunek.Numer.PełnyNRB", "2|6|T|61109010140000071219812874"}));
}

TEST_F(SheetsOfficeTest, SecondPartSheetsBecomeWorkbooksAsTheImportReadsThem) {
  firm_.WriteRecords("pp", {{{"lpp", "000001"},
                             {"p114", "3"},
                             {"p66", Date::FromYmd(2022, 5, 10)},
                             {"p67", Date::FromYmd(2021, 11, 2)}}});
  // One absence from 7 to 11 March 2022, five days, filed under month 202203.
  firm_.WriteRecords("pn", {{{"lpp_p", "000001"},
                             {"rmc", "202203"},
                             {"od", Date::FromYmd(2022, 3, 7)},
                             {"do", Date::FromYmd(2022, 3, 11)},
                             {"dr", 5},
                             {"tzus", "331"},
                             {"procent", 70}}});
  firm_.WriteRecords("uz", {});
  // The other holder's record comes first on purpose: the wanted contract is then record 2, and
  // the Features.Id cell below can show that the number comes from the table and not from a count
  // of rows written.
  firm_.WriteRecords("um", {{{"lpp_up", "000101"}},  // another holder's, record 1
                            {{"lpp_up", "000102"},
                             {"p5", Date::FromYmd(2022, 3, 1)},
                             {"p20", "T"},
                             {"p34", 1500},
                             {"p10", "N"},
                             {"p18", "12"}}});
  // The person has both an employee key and a holder key, so the same list gives a row to the
  // employee sheets and to the civil contract sheet.
  const host::Array persons = test::Persons({{.nr = "0007", .lpp_p = "000001", .lpp_u = "000102"}});
  static const struct {
    const char* sheet;
    ColumnArray (*build)(const host::Array&);
  } kSheets[] = {
      {"13 Historia wykształcenia", MAKE_ENOVA_SZKOLA},
      {"16 Nieobecności", [](const host::Array& p) { return MAKE_ENOVA_ABSENCJA(p, ""); }},
      {"19 Umowy cywilnoprawne", MAKE_ENOVA_UMOWY_ZLECENIE},
      {"09 Badania", MAKE_ENOVA_BADANIA_LEKARSKIE},
      {"10 Szkolenia BHP", MAKE_ENOVA_BHP},
  };
  for (const auto& s : kSheets) ZAPISZ_XLS(s.build(persons), out_, s.sheet);
  ZAPISZ_XLS(std::nullopt, out_);

  // The code "3" without a leading zero must find the same school as "03", here SzkołaPolicealna.
  EXPECT_THAT(Cells(out_ + "13 Historia wykształcenia.xls"),
              IsSupersetOf({"1|10|T|Szkoła", "2|5|T|0007", "2|10|T|SzkołaPolicealna"}));
  EXPECT_THAT(Cells(out_ + "16 Nieobecności.xls"),
              IsSupersetOf({"1|1|T|Class", "2|1|T|NieobecnośćPracownika",
                            "2|5|D|2022-03-07|[$-415]yyyy\\-mm\\-dd", "2|12|T|True"}));
  // The start date is a real date cell and the amount 1500 a number, while the yes/no columns are
  // text. Column 17 holds 2, the record's position in "um".
  EXPECT_THAT(Cells(out_ + "19 Umowy cywilnoprawne.xls"),
              IsSupersetOf({"2|3|D|2022-03-01|[$-415]yyyy\\-mm\\-dd", "2|5|T|ZY", "2|9|N|1500",
                            "2|14|T|True", "2|15|T|False", "1|17|T|Features.Id", "2|17|N|2"}));
  // The examination date is p66 and the training date p67; they differ, so a mix-up of the two
  // fields would show here.
  EXPECT_THAT(Cells(out_ + "09 Badania.xls"),
              IsSupersetOf({"1|6|T|NastępneTermin", "2|4|D|2022-05-10|[$-415]yyyy\\-mm\\-dd"}));
  EXPECT_THAT(Cells(out_ + "10 Szkolenia BHP.xls"), Contains("2|3|T|Szkolenie BHP"));
}

}  // namespace
}  // namespace zyl::enova
