#include "symfonia/r2_dane_personalne.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/codepage.h"
#include "host/dates.h"
#include "host/error.h"
#include "host/runtime.h"
#include "selection/kvo_prc.h"
#include "symfonia/r2_driver.h"
#include "symfonia/r2_firm.h"

namespace zyl::symfonia {
namespace {

using host::Date;
using test::R2Firm;
using test::ReadBytes;

// Every case the file distinguishes, in one firm: a Polish employee with a
// linked contract holder and a double quote in his name; foreigners with a
// passport (3) and with a kind outside the list (5); an employee with kraj
// empty but a foreign kraj_kod; a leaver excluded by the cut-off month;
// holders, Polish and foreign; a holder linked to an employee number that
// pp lacks (a seek miss); blank fields, inner runs of blanks.
void WriteGoldenFirm(const R2Firm& f) {
  const Date none;
  test::WriteFirm(
      f.firm(),
      {{"pp",
        {
            {{"lpp", "000001"}, {"p6", "80010112340"}, {"nip", "123-456-32-18"},
             {"p7", "O\"CONNOR"}, {"p8", "JAN"}, {"p9", "PIOTR"}, {"p10", "ADAM"},
             {"p11", "EWA"}, {"p12", Date::FromYmd(1980, 1, 1)}, {"p13", "Łódź"},
             {"p36", "ABC 123456"}, {"p37", "M"}, {"p38", "O\"CONNOR"}},
            {{"lpp", "000002"}, {"p7", "MÜLLER"}, {"p8", "HANS"}, {"p9", "   "},
             {"p12", Date::FromYmd(1975, 4, 4)}, {"p13", "Berlin"}, {"p36", "P1234567"},
             {"p37", "M"}, {"kraj", "Niemcy"}, {"kraj_kod", "DE"}, {"obowiazek", "2"},
             {"rodz_id", "3"}, {"kraj_id", "DE"}, {"nr_id", "C01X00T47"}},
            {{"lpp", "000003"}, {"p6", "85020223453"}, {"p7", "KOWALSKA"}, {"p8", "ANNA"},
             {"p13", "Nowy    Sącz"}, {"p37", "K"}, {"kraj", ""}, {"kraj_kod", "UA"}},
            {{"lpp", "000004"}, {"p6", "90030334565"}, {"p7", "ODSZEDŁ"}, {"p8", "JAN"},
             {"p29", Date::FromYmd(2021, 6, 30)}},
            {{"lpp", "000005"}, {"p7", "PETRENKO"}, {"p8", "OLENA"},
             {"p12", Date::FromYmd(1992, 6, 6)}, {"p13", "Kijów"}, {"kraj", "Ukraina"},
             {"kraj_kod", "UA"}, {"obowiazek", "2"}, {"rodz_id", "5"}, {"kraj_id", "UA"},
             {"nr_id", "FX998877"}},
        }},
       {"up",
        {
            {{"lpp", "000101"}, {"lpp_p", "000001"}, {"p10", "80010112340"},
             {"p13", "O\"CONNOR"}, {"p15", "JAN"}},
            {{"lpp", "000102"}, {"p9", "M"}, {"p13", "SMITH"}, {"p15", "JOHN"},
             {"p19", Date::FromYmd(1990, 3, 3)}, {"p20", "London"}, {"nr_dok_t", "X9988"},
             {"obyw", "GB"}, {"obowiazek", "2"}, {"rodz_id", "3"}, {"kraj_id", "GB"},
             {"nr_id", "GB5544332"}},
            {{"lpp", "000103"}, {"p9", "K"}, {"p10", "75040445670"}, {"nip", "526-104-08-28"},
             {"p13", "NOWAK"}, {"p14", "WIŚNIEWSKA"}, {"p15", "ZOFIA"}, {"p16", "MARIA"},
             {"p17", "JÓZEF"}, {"p18", "HALINA"}, {"p19", Date::FromYmd(1975, 4, 4)},
             {"p20", "Gdańsk"}, {"nr_dok_t", "ABD 654321"}, {"obyw", "PL"}},
            {{"lpp", "000104"}, {"lpp_p", "000099"}, {"p10", "68050556780"},
             {"p13", "ZIELIŃSKI"}, {"p15", "PIOTR"}},
            {{"lpp", "000105"}, {"p10", "92060667893"}, {"p13", "WÓJCIK"}, {"p15", "ŁUCJA"},
             {"p19", Date::FromYmd(1992, 6, 6)}},
        }},
       // Open-ended contracts keep the holders active after the cut-off.
       {"um",
        {{{"lpp_up", "000102"}, {"p6", none}},
         {{"lpp_up", "000103"}, {"p6", none}},
         {{"lpp_up", "000104"}, {"p6", none}}}},
       {"uw", {{{"lpp_up", "000105"}, {"rmc", "202203"}}}}});
}

std::string Golden(const std::string& name) {
  return ReadBytes(std::string(ZYL_TEST_DATA) + "/r2/" + name);
}

TEST(R2DanePersonalneTest, FixtureFirmGivesTheGoldenFileByteForByte) {
  R2Firm f;
  WriteGoldenFirm(f);
  f.dialogs().ChooseFile(f.WriteConfig("DATA=2022.01.15\r\numz=tak\r\n\tUMP = TAK \r\n"));
  f.dialogs().Answer("Eksportuj");

  EXPECT_EQ(host::RunTool(f.runtime(), [] { return EKSPORTUJ_R2SYMFONIA(); }),
            host::ToolOutcome::kCompleted);
  EXPECT_EQ(ReadBytes(f.out() + kR2PersonalFile), Golden("dane_personalne.csv"));
  EXPECT_EQ(f.dialogs().Texts("2"), std::vector<std::string>{kDoneNotice});
  // Written aside and renamed: nothing else is left in the folder.
  EXPECT_EQ(test::Snapshot(f.out()).size(), 2u);
}

// Runs the writer alone over a hand-made list.
class WriterTest : public ::testing::Test {
 protected:
  void SetUp() override { WriteGoldenFirm(f_); }

  static host::Value Person(const char* nr, const char* lpp_p, const char* lpp_u, bool ok) {
    selection::Person p = selection::Person::New();
    p.set("nr", nr);
    p.set("nazwisko", "Nazwisko");
    p.set("imie", "Imię");
    p.set("lpp_p", lpp_p);
    p.set("lpp_u", lpp_u);
    p.set("ok", ok);
    return host::Value(p.record());
  }

  host::ToolOutcome Write(const host::Array& list) {
    return host::RunTool(f_.runtime(), [&] { return R2_DANE_PERSONALNE(list, f_.out()); });
  }

  R2Firm f_;
};

TEST_F(WriterTest, NobodyExportedGivesTheHeaderLineOnly) {
  ASSERT_EQ(Write({Person("0001", "000001", "", false)}), host::ToolOutcome::kCompleted);
  const std::string golden = Golden("dane_personalne.csv");
  EXPECT_EQ(ReadBytes(f_.out() + kR2PersonalFile), golden.substr(0, golden.find("\r\n") + 2));
}

TEST_F(WriterTest, NumberMatchesOnlyWhole) {
  // "00000" is a prefix of every number of pp, "0001" of none whole; both
  // are misses and give blank table fields, never another person's data.
  ASSERT_EQ(Write({Person("0001", "00000", "", true), Person("0002", "", "00010", true)}),
            host::ToolOutcome::kCompleted);
  const std::string blank = std::string(12, ';') + R"("Polska";"Polskie";;"kobieta";;"nie";;;;)";
  const std::string lines = R"("0001";"Nazwisko";"Imię")" + blank + "\r\n" +
                            R"("0002";"Nazwisko";"Imię")" + blank + "\r\n";
  const std::string golden = Golden("dane_personalne.csv");
  EXPECT_EQ(ReadBytes(f_.out() + kR2PersonalFile),
            golden.substr(0, golden.find("\r\n") + 2) + host::FromUtf8(lines, host::CodePage::k1250));
}

TEST_F(WriterTest, ErrorMidwayLeavesTheOlderFileAndNoPartialOne) {
  test::WriteBytes(f_.out() + kR2PersonalFile, "older export\r\n");
  // A person number that is no text fails after lines were written.
  host::Value bad = Person("0002", "000002", "", true);
  selection::Person(bad.object()).set("nr", 2);
  EXPECT_EQ(Write({Person("0001", "000001", "", true), bad}), host::ToolOutcome::kError);
  EXPECT_EQ(test::Snapshot(f_.out()),
            (std::map<std::string, std::string>{{kR2PersonalFile, "older export\r\n"}}));
}

TEST_F(WriterTest, TableWithoutAFieldFailsNamingIt) {
  // An up without obyw: the writer refuses before writing anything.
  std::filesystem::remove(f_.firm() + host::FindCatalogTable("up")->file);
  zyl::test::MakeTable(f_.firm() + host::FindCatalogTable("up")->file,
                       zyl::test::Fields("lpp C 6; p9 C 1"), {});
  EXPECT_EQ(Write({Person("0001", "000001", "", true)}), host::ToolOutcome::kError);
  const std::vector<std::string> errors = f_.dialogs().Texts("3");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("obyw"), std::string::npos) << errors[0];
  EXPECT_FALSE(std::filesystem::exists(f_.out() + kR2PersonalFile));
}

}  // namespace
}  // namespace zyl::symfonia
