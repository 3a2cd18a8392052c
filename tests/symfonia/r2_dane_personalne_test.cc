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
using test::WriteGoldenFirm;

std::string Golden(const std::string& name) {
  return ReadBytes(std::string(ZYL_TEST_DATA) + "/r2/" + name);
}

TEST(R2DanePersonalneTest, FixtureFirmGivesTheGoldenFileByteForByte) {
  R2Firm f;
  WriteGoldenFirm(f);
  f.dialogs().QueueFile(f.WriteConfig("DATA=2022.01.15\r\numz=tak\r\n\tUMP = TAK \r\n"));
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
  EXPECT_EQ(
      ReadBytes(f_.out() + kR2PersonalFile),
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
  // An up without obyw: nothing is written.
  const host::CatalogTable& up = *host::FindCatalogTable("up");
  std::vector<host::FieldSpec> fields = host::FieldSpecs(up);
  std::erase_if(fields, [](const host::FieldSpec& field) { return field.name == "obyw"; });
  zyl::test::MakeTable(f_.firm() + up.file, fields, {});
  EXPECT_EQ(Write({Person("0001", "000001", "", true)}), host::ToolOutcome::kError);
  const std::vector<std::string> errors = f_.dialogs().Texts("3");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("obyw"), std::string::npos) << errors[0];
  EXPECT_FALSE(std::filesystem::exists(f_.out() + kR2PersonalFile));
}

}  // namespace
}  // namespace zyl::symfonia
