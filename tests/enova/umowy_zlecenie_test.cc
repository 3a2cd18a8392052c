// The civil contracts sheet: element names, titles, periods, the contract id.
#include "enova/umowy_zlecenie.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/lib/catalog.h"
#include "sheet_fixture.h"
#include "support/dbf_fixture.h"
#include "support/scripted_firm.h"

namespace zyl::enova {
namespace {

using host::Date;
using Rows = std::vector<std::vector<std::string>>;

// Code 13 is the one whose name hangs on the cost percentage: 20 gives the 20% title, while 40 and
// 50 both give the 50% title. The odd rows fix how a code is compared: " 11 " counts as 11, so
// blanks around it are dropped, but "09" is not 9 and falls to the IFT-1.9 name, as an empty code
// does.
TEST(ContractElementTest, CodeListsInOrderCodesAsTexts) {
  static const struct {
    const char* p10;
    const char* code;
    double cost;
    const char* name;
  } cases[] = {
      {"N", "9", 0, "PIT-11.5.Udział w organach stanowiących"},
      {"N", "10", 0, "PIT-11.5.Udział w organach stanowiących"},
      {"N", " 11 ", 0, "PIT-11.5.Udział w organach stanowiących"},
      {"N", "12", 0, "PIT-11.6.Umowa zlecenia (20% k.u.)"},
      {"N", "13", 20, "PIT-11.5.Umowa o dzieło (20% k.u.)"},
      {"N", "13", 40, "PIT-11.5.Umowa o dzieło (50% k.u.)"},
      {"N", "13", 50, "PIT-11.5.Umowa o dzieło (50% k.u.)"},
      {"N", "14", 0, "PIT-11.5.Kontrakt menedżerski"},
      {"N", "15", 0, "PIT-11.8.Prawa autorskie i inne prawa"},
      {"N", "09", 0, "IFT-1.9.Inne dochody"},
      {"N", "1", 0, "IFT-1.9.Inne dochody"},
      {"N", "", 0, "IFT-1.9.Inne dochody"},
      {"", "1", 0, "PIT-8A.02.Wygrane w konkursach, grach"},
      {"T", "2", 0, "PIT-8A.03.Świadczenia pieniężne,zapomogi"},
      {"", "6", 0, "PIT-8A.12.Odsetki od pożyczek"},
      {"", "8", 0, "PIT-8A.15.Dywidendy, inne przychody"},
      {"", "", 0, "PIT-8A.26.Inne należności"},
      {"", "12", 0, "PIT-8A.26.Inne należności"},
  };
  for (const auto& c : cases) {
    // p10 "N" reads the PIT-11 code, any other the PIT-8A code.
    const bool pit11 = std::string(c.p10) == "N";
    // The argument that p10 does not select gets "77", a code outside both lists. Were the wrong
    // one read, a row such as N with 9 would get a fallback name instead of its own.
    EXPECT_EQ(ContractElementName(c.p10, pit11 ? c.code : "77", pit11 ? "77" : c.code, c.cost),
              c.name)
        << c.p10 << " " << c.code << " " << c.cost;
  }
}

TEST(CivilContractsSheetTest, EveryContractOfEveryHolderNumberInTuOrder) {
  test::ScriptedFirm firm;
  const Date start = Date::FromYmd(2022, 3, 1), end = Date::FromYmd(2022, 5, 31);
  const Date signed_on = Date::FromYmd(2022, 2, 20);
  const host::CatalogTable& um = *host::FindCatalogTable("um");
  // A record's position here, counted from 1, is the contract id in the last column, so a record
  // inserted in front shifts the expected ids. Record 3 ends before it starts, record 4 has no
  // dates, and record 5 belongs to a holder number that the first person's tu does not list.
  const std::vector<test::Record> records = {
      {{"lpp_up", "000101"}, {"p4", "Umowa o dzieło"}},  // 1, deleted
      {{"lpp_up", "000102"},
       {"p4", "  Sprzątanie  "},
       {"p5", start},
       {"p6", end},
       {"p7", " Biuro "},
       {"p8", ""},
       {"p9", "piętro 2"},
       {"p10", "N"},
       {"p18", "13"},
       {"p14", 50},
       {"p20", "T"},
       {"p21", "T"},
       {"p23", "T"},
       {"p34", 1234.5},
       {"p35", "041100"},
       {"p41", signed_on}},  // 2
      {{"lpp_up", "000101"}, {"p5", start}, {"p6", Date::FromYmd(2022, 1, 31)}, {"p21", "T"}},
      {{"lpp_up", "000101"}, {"p24", "T"}, {"p19", "1"}},                       // 4: no dates
      {{"lpp_up", "000103"}, {"p6", end}, {"p10", "N"}, {"p18", "09"}},         // 5: not in tu
      {{"lpp_up", "000101"}, {"p4", "Zlecenie"}, {"p5", start}, {"p19", "8"}},  // 6
  };
  std::vector<std::vector<host::Value>> rows;
  for (const test::Record& r : records) rows.push_back(test::RowOf(um, r));
  // The closing {1} marks record 1 deleted. It gives no row but keeps its number, so the ids seen
  // start at 2.
  test::MakeTable(firm.firm() + um.file, host::FieldSpecs(um), rows, {1});

  // Only the first person yields rows: the second has no holder number and the third is not ok,
  // although record 5 is his. The tu order decides the row order, so 000102 comes before 000101,
  // and 000109 without contracts adds nothing. The result's size, 17, equals the number of columns
  // in a row.
  EXPECT_EQ(MAKE_ENOVA_UMOWY_ZLECENIE(
                test::Persons({
                    {.nr = "0001",
                     .lpp_p = "000001",  // also an employee: his holder numbers all the same
                     .lpp_u = "000101",
                     .tu = std::vector<std::string>{"000102", "000101", "000109"}},
                    {.nr = "0002", .lpp_p = "000001"},  // no holder number
                    {.nr = "0003", .lpp_u = "000103", .ok = false},
                }))
                .size(),
            17u);
  // The place text joins p7, p8 and p9 with a blank between them, so an empty p8 leaves two blanks
  // in "Biuro  piętro 2". Record 3 has no p41, so its start date stands in for it, and its end of
  // 2022-01-31 is raised to the start. Without a p4 title, p21 or p24 supplies the insurance text.
  // Of p35 "041100" the first four characters stay.
  EXPECT_EQ(test::WorkRows(firm.work()),
            (Rows{
                {"Umowa", "0001", "2022-02-20", "FIRMA", "ZY", "Biuro  piętro 2", "Sprzątanie",
                 "2022-03-01..2022-05-31", "1234.5", "PIT-11.5.Umowa o dzieło (50% k.u.)",
                 "StawkaZaOkres", "0411", "2022-03-01", "True", "True", "True", "2"},
                {"Umowa", "0001", "2022-03-01", "FIRMA", "ZY", "", "WSZYSTKIE UBEZPIECZENIA",
                 "2022-03-01..2022-03-01", "", "PIT-8A.26.Inne należności", "StawkaZaOkres", "",
                 "2022-03-01", "False", "True", "False", "3"},
                {"Umowa", "0001", "", "FIRMA", "ZY", "", "TYLKO ZDROWOTNA", "..", "",
                 "PIT-8A.02.Wygrane w konkursach, grach", "StawkaZaOkres", "", "", "False", "False",
                 "False", "4"},
                {"Umowa", "0001", "2022-03-01", "FIRMA", "ZY", "", "Zlecenie", "2022-03-01..", "",
                 "PIT-8A.15.Dywidendy, inne przychody", "StawkaZaOkres", "", "2022-03-01", "False",
                 "False", "False", "6"},
            }));
}

TEST(CivilContractsSheetTest, PeriodAndTitleTexts) {
  test::ScriptedFirm firm;
  firm.WriteRecords("um", {
                              {{"lpp_up", "000101"}, {"p6", Date::FromYmd(2022, 1, 31)}},
                              {{"lpp_up", "000101"}},
                          });
  // With no tu list given, the person's lpp_u alone finds the contracts.
  MAKE_ENOVA_UMOWY_ZLECENIE(test::Persons({{.nr = "0001", .lpp_u = "000101"}}));
  const Rows rows = test::WorkRows(firm.work());
  // Stops the test here on a wrong count, since the checks below index both rows.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][7], "..2022-01-31");
  EXPECT_EQ(rows[1][7], "..");
  // Neither p4 nor an insurance flag is set in the second record, which leaves this last title.
  EXPECT_EQ(rows[1][6], "BRAK UBEZPIECZEŃ");
  EXPECT_EQ(rows[1][5], "") << "three empty lines leave only blanks";
}

}  // namespace
}  // namespace zyl::enova
