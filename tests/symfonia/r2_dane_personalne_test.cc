/*
 * Tests the export of personal data, a semicolon-separated file in code page 1250 with CRLF line
 * ends. Some tests run the whole export with scripted dialogs, others give the writer alone a
 * hand-made person list; both go through RunTool, which reports a failure as an outcome. Each test
 * first puts its tables into the firm folder, then runs the tool and reads the result back from
 * the output folder.
 */
#include "symfonia/r2_dane_personalne.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "host/base/codepage.h"
#include "host/base/error.h"
#include "host/lib/dates.h"
#include "host/runtime/runtime.h"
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
  // The file choice and the answer are queued before the run, because the tool asks for them while
  // it runs.
  f.dialogs().QueueFile(f.WriteConfig("DATA=2022.01.15\r\numz=tak\r\n\tUMP = TAK \r\n"));
  f.dialogs().Answer("Eksportuj");

  EXPECT_EQ(host::RunTool(f.runtime(), [] { return EKSPORTUJ_R2SYMFONIA(); }),
            host::ToolOutcome::kCompleted);
  // Compared as raw bytes, so the code page and the line ends count as well.
  EXPECT_EQ(ReadBytes(f.out() + kR2PersonalFile), Golden("dane_personalne.csv"));
  EXPECT_EQ(f.dialogs().Texts("2"), std::vector<std::string>{kDoneNotice});
  // Written aside and renamed: nothing else is left in the folder.
  EXPECT_EQ(test::Snapshot(f.out()).size(), 2u);
}

// Runs the writer alone over a hand-made list.
class WriterTest : public ::testing::Test {
 protected:
  // The persons of the lists below are looked up in the golden firm's tables.
  void SetUp() override { WriteGoldenFirm(f_); }

  // An employee gives lpp_p and leaves lpp_u blank, a holder the other way round. The name is the
  // same for everyone and is written from this record, not from the table, so it appears even when
  // the number finds nobody.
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

  // The list can be captured by reference because the tool has finished when RunTool returns its
  // outcome.
  host::ToolOutcome Write(const host::Array& list) {
    return host::RunTool(f_.runtime(), [&] { return R2_DANE_PERSONALNE(list, f_.out()); });
  }

  // gtest makes a new fixture object for each test, so no test sees the files of another.
  R2Firm f_;
};

TEST_F(WriterTest, NobodyExportedGivesTheHeaderLineOnly) {
  // ok = false keeps the person out of the file, but the run still completes.
  ASSERT_EQ(Write({Person("0001", "000001", "", false)}), host::ToolOutcome::kCompleted);
  const std::string golden = Golden("dane_personalne.csv");
  EXPECT_EQ(ReadBytes(f_.out() + kR2PersonalFile), golden.substr(0, golden.find("\r\n") + 2));
}

TEST_F(WriterTest, NumberMatchesOnlyWhole) {
  // "00000" is a prefix of every number of pp, "0001" of none whole; both
  // are misses and give blank table fields, never another person's data.
  ASSERT_EQ(Write({Person("0001", "00000", "", true), Person("0002", "", "00010", true)}),
            host::ToolOutcome::kCompleted);
  // Twelve semicolons after the third column lead to column 15, "Polska"; the columns from 4 to 14
  // are empty. The constant values that follow are written even without a table record, up to the
  // empty column 24.
  const std::string blank = std::string(12, ';') + R"("Polska";"Polskie";;"kobieta";;"nie";;;;)";
  const std::string lines = R"("0001";"Nazwisko";"Imię")" + blank + "\r\n" +
                            R"("0002";"Nazwisko";"Imię")" + blank + "\r\n";
  const std::string golden = Golden("dane_personalne.csv");
  // The expected lines are UTF-8 in this source, so they are converted to the file's code page
  // before comparing.
  EXPECT_EQ(
      ReadBytes(f_.out() + kR2PersonalFile),
      golden.substr(0, golden.find("\r\n") + 2) + host::FromUtf8(lines, host::CodePage::k1250));
}

// A person whose number is blank is still written from his own record: a
// blank key finds nobody, so the record is reached where the selection
// read it. Two such holders and an employee, among persons with numbers.
TEST(R2DanePersonalneTest, PersonWithoutANumberIsWrittenFromHisOwnRecord) {
  R2Firm f;
  // Three records have a blank number: an employee and two holders, one of them with two spaces
  // instead of an empty text. The towns and the identity numbers all differ, so a line filled from
  // the wrong record shows.
  test::WriteFirm(f.firm(), {{"pp",
                              {{{"lpp", "000001"},
                                {"p6", "70010112341"},
                                {"p7", "NOWAK"},
                                {"p8", "JAN"},
                                {"p13", "Kraków"},
                                {"p37", "M"}},
                               {{"lpp", ""},
                                {"p6", "71020212346"},
                                {"p7", "BEZNUMERU"},
                                {"p8", "ADAM"},
                                {"p13", "Gdańsk"},
                                {"p37", "M"}}}},
                             {"up",
                              {{{"lpp", "000101"},
                                {"p10", "72030312341"},
                                {"p13", "ZIELIŃSKA"},
                                {"p15", "EWA"},
                                {"p20", "Radom"}},
                               {{"lpp", "  "},
                                {"p9", "M"},
                                {"p10", "73040412346"},
                                {"p13", "WIŚNIEWSKI"},
                                {"p15", "PIOTR"},
                                {"p19", Date::FromYmd(1973, 4, 4)},
                                {"p20", "Opole"}},
                               {{"lpp", ""},
                                {"p10", "80010112340"},
                                {"p13", "LIS"},
                                {"p15", "ANNA"},
                                {"p20", "Płock"}}}}});
  f.dialogs().QueueFile(f.WriteConfig("UMZ=TAK\r\nUMP=TAK\r\n"));
  f.dialogs().Answer("Eksportuj");
  ASSERT_EQ(host::RunTool(f.runtime(), [] { return EKSPORTUJ_R2SYMFONIA(); }),
            host::ToolOutcome::kCompleted);

  const std::string text =
      host::ToUtf8(ReadBytes(f.out() + kR2PersonalFile), host::CodePage::k1250);
  // Employees come before holders, each group in table order, and nr counts through both. The
  // texts are only the start of each line, up to the semicolon after column 12. Names stored in
  // capitals come out with only the first letter large, and the date in column 9 has no quotes.
  const std::vector<std::string> expected = {
      R"("0001";"Nowak";"Jan";;;;;;;"Kraków";;"70010112341";)",
      R"("0002";"Beznumeru";"Adam";;;;;;;"Gdańsk";;"71020212346";)",
      R"("0003";"Zielińska";"Ewa";;;;;;;"Radom";;"72030312341";)",
      R"("0004";"Wiśniewski";"Piotr";;;;;;1973-04-04;"Opole";;"73040412346";)",
      R"("0005";"Lis";"Anna";;;;;;;"Płock";;"80010112340";)",
  };
  std::vector<std::string> lines;
  // Starts behind the header line; end + 2 steps over each CRLF.
  for (size_t pos = text.find("\r\n") + 2; pos < text.size();) {
    const size_t end = text.find("\r\n", pos);
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 2;
  }
  // Must stop the test on a mismatch, since the loop indexes expected by line and a check below
  // reads lines[3].
  ASSERT_EQ(lines.size(), expected.size()) << text;
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_TRUE(lines[i].starts_with(expected[i])) << lines[i];
  }
  // The sex lies beyond the compared starts. This is the holder whose p9 is "M"; he has a blank
  // number, so the value can only come from his own record.
  EXPECT_NE(lines[3].find(R"("mężczyzna")"), std::string::npos) << lines[3];
}

TEST_F(WriterTest, ErrorMidwayLeavesTheOlderFileAndNoPartialOne) {
  // An export from before the run, which the failing run must not touch.
  test::WriteBytes(f_.out() + kR2PersonalFile, "older export\r\n");
  // A person number that is no text fails after lines were written.
  host::Value bad = Person("0002", "000002", "", true);
  // This Person works on the object inside bad, so the number 2 replaces the text "0002" in the
  // very value that goes into the list.
  selection::Person(bad.object()).set("nr", 2);
  EXPECT_EQ(Write({Person("0001", "000001", "", true), bad}), host::ToolOutcome::kError);
  // Comparing the whole folder covers both halves: the older bytes are unchanged and no
  // half-written file lies beside them.
  EXPECT_EQ(test::Snapshot(f_.out()),
            (std::map<std::string, std::string>{{kR2PersonalFile, "older export\r\n"}}));
}

TEST_F(WriterTest, TableWithoutAFieldFailsNamingIt) {
  // An up without obyw: nothing is written.
  const host::CatalogTable& up = *host::FindCatalogTable("up");
  // The table made from these fields takes the place of the up that SetUp wrote. The only person
  // listed is an employee, so the run fails on the missing field even with no holder to export.
  std::vector<host::FieldSpec> fields = host::FieldSpecs(up);
  std::erase_if(fields, [](const host::FieldSpec& field) { return field.name == "obyw"; });
  zyl::test::MakeTable(f_.firm() + up.file, fields, {});
  EXPECT_EQ(Write({Person("0001", "000001", "", true)}), host::ToolOutcome::kError);
  // Texts("3") picks the error messages, as Texts("2") picks the closing notice in the first test.
  const std::vector<std::string> errors = f_.dialogs().Texts("3");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("obyw"), std::string::npos) << errors[0];
  EXPECT_FALSE(std::filesystem::exists(f_.out() + kR2PersonalFile));
}

// Who is a Pole, the document kinds and the sexes: one person per case,
// the columns that depend on them (from 1) as written.
struct ColumnCase {
  const char* name;
  const char* alias;  // the register the person is read from
  // Given without lpp, which the test adds from the case's position.
  test::Record fields;
  // Only the columns named here are compared. The text is as in the file, quotes included, and ""
  // stands for an empty field.
  std::map<int, std::string> columns;
};

// Columns 21 to 23 stay empty for a Pole even when the record has nr_id, kraj_id and rodz_id.
// Column 13 is left out because it depends on the case; With adds it.
const std::map<int, std::string> kPoleColumns = {
    {15, "\"Polska\""}, {16, "\"Polskie\""}, {20, "\"nie\""}, {21, ""}, {22, ""}, {23, ""}};

// Both arguments carry their own quotes, or are "" for an empty field. N1 and XX are the values of
// kForeignId, so a case that uses this must have those fields in its record. Column 13 is empty
// even if the record holds a document number such as "AB 1".
std::map<int, std::string> Foreigner(const char* nationality, const char* kind) {
  return {
      {13, ""},       {15, nationality}, {16, nationality}, {20, "\"karta tymczasowego pobytu\""},
      {21, "\"N1\""}, {22, kind},        {23, "\"XX\""}};
}

// An entry of more replaces the one for the same column or adds a new one; columns is a copy, so
// the shared constant stays as it is.
std::map<int, std::string> With(std::map<int, std::string> columns,
                                const std::map<int, std::string>& more) {
  for (const auto& [column, text] : more) columns[column] = text;
  return columns;
}

// Poles get these fields too, and their columns 21 and 23 must still be empty.
const test::Record kForeignId = {{"nr_id", "N1"}, {"kraj_id", "XX"}};

test::Record Fields(test::Record fields, const test::Record& more = kForeignId) {
  fields.insert(fields.end(), more.begin(), more.end());
  return fields;
}

// An employee is a Pole when kraj is empty or kraj_kod is "PL", a holder when obyw is empty or
// exactly "PL". For the sex only a capital "M" gives a man; "m", "K" and an empty field give a
// woman. The constants and helpers used here must stay above the array, as globals of one file are
// initialised in order.
const ColumnCase kColumnCases[] = {
    {"employee, kraj empty: a Pole whatever kraj_kod", "pp",
     Fields({{"kraj_kod", "DE"}, {"p36", "AB 1"}, {"rodz_id", "3"}}),
     With(kPoleColumns, {{13, "\"AB 1\""}})},
    {"employee, kraj_kod PL: a Pole whatever kraj", "pp",
     Fields({{"kraj", "Polska"}, {"kraj_kod", "PL"}, {"rodz_id", "1"}}), kPoleColumns},
    {"employee, kraj set and kraj_kod empty: a foreigner", "pp",
     Fields({{"kraj", "Polska"}, {"p36", "AB 1"}, {"rodz_id", "1"}}), Foreigner("", "\"TIN\"")},
    {"kind 2", "pp", Fields({{"kraj", "X"}, {"kraj_kod", "DE"}, {"rodz_id", "2"}}),
     Foreigner("\"DE\"", "\"numer ubezpieczenia\"")},
    {"kind 4", "pp", Fields({{"kraj", "X"}, {"kraj_kod", "DE"}, {"rodz_id", "4"}}),
     Foreigner("\"DE\"", "\"urzędowy dowód tożsamości\"")},
    {"kind 8", "pp", Fields({{"kraj", "X"}, {"kraj_kod", "DE"}, {"rodz_id", "8"}}),
     Foreigner("\"DE\"", "\"inny rodzaj identyfikacji podatkowej\"")},
    {"kind 9", "pp", Fields({{"kraj", "X"}, {"kraj_kod", "DE"}, {"rodz_id", "9"}}),
     Foreigner("\"DE\"", "\"inny dokument tożsamości\"")},
    {"kind empty", "pp", Fields({{"kraj", "X"}, {"kraj_kod", "DE"}}), Foreigner("\"DE\"", "")},
    {"holder, obyw empty: a Pole", "up", Fields({{"nr_dok_t", "CD 2"}, {"rodz_id", "3"}}),
     With(kPoleColumns, {{13, "\"CD 2\""}})},
    {"holder, obyw PL: a Pole", "up", Fields({{"obyw", "PL"}, {"rodz_id", "3"}}), kPoleColumns},
    {"holder, obyw pl is not PL", "up", Fields({{"obyw", "pl"}, {"rodz_id", "1"}}),
     Foreigner("\"pl\"", "\"TIN\"")},
    {"holder, foreign obyw", "up", Fields({{"obyw", "UA"}, {"nr_dok_t", "CD 2"}, {"rodz_id", "4"}}),
     Foreigner("\"UA\"", "\"urzędowy dowód tożsamości\"")},
    {"employee sex M", "pp", {{"p37", "M"}}, {{18, "\"mężczyzna\""}}},
    {"employee sex m", "pp", {{"p37", "m"}}, {{18, "\"kobieta\""}}},
    {"employee sex K", "pp", {{"p37", "K"}}, {{18, "\"kobieta\""}}},
    {"employee sex empty", "pp", {}, {{18, "\"kobieta\""}}},
    {"holder sex M", "up", {{"p9", "M"}}, {{18, "\"mężczyzna\""}}},
    {"holder sex empty", "up", {}, {{18, "\"kobieta\""}}},
};

// Starts with one field, so an empty last one counts: "a;" gives "a" and "". Quotes are not
// interpreted, so the values in the cases must hold no semicolon.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> fields(1);
  for (char c : line) {
    if (c == ';') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

TEST(R2ColumnsTest, PolesForeignersDocumentKindsAndSexes) {
  R2Firm f;
  std::map<std::string, std::vector<test::Record>> records;
  host::Array list;
  for (size_t i = 0; i < std::size(kColumnCases); ++i) {
    const ColumnCase& c = kColumnCases[i];
    // Room for six digits and the closing null: the first case gets "000001", and substr(2) below
    // makes its nr "0001".
    char number[8];
    std::snprintf(number, sizeof number, "%06zu", i + 1);
    test::Record fields = c.fields;
    fields.push_back({"lpp", number});
    // Numbers run through both registers together, so no number occurs twice and each table holds
    // only its own cases.
    records[c.alias].push_back(fields);
    selection::Person p = selection::Person::New();
    p.set("nr", std::string(number).substr(2));
    // The register decides which of the two numbers is set; the other stays as New left it.
    p.set(std::string(c.alias) == "pp" ? "lpp_p" : "lpp_u", number);
    p.set("ok", true);
    list.push_back(host::Value(p.record()));
  }
  // The tables must be on disk before the writer runs, as it reads the columns under test from
  // them.
  test::WriteFirm(f.firm(), records);
  ASSERT_EQ(host::RunTool(f.runtime(), [&] { return R2_DANE_PERSONALNE(list, f.out()); }),
            host::ToolOutcome::kCompleted);

  const std::string text =
      host::ToUtf8(ReadBytes(f.out() + kR2PersonalFile), host::CodePage::k1250);
  std::vector<std::string> lines;
  for (size_t pos = text.find("\r\n") + 2; pos < text.size();) {
    const size_t end = text.find("\r\n", pos);
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 2;
  }
  // Lines and cases are paired by position. That works because every person has ok set and the
  // writer keeps the order of the list.
  ASSERT_EQ(lines.size(), std::size(kColumnCases));
  for (size_t i = 0; i < lines.size(); ++i) {
    const ColumnCase& c = kColumnCases[i];
    const std::vector<std::string> fields = Split(lines[i]);
    // Stops the test on a wrong count, since the lookup below indexes up to column 23.
    ASSERT_EQ(fields.size(), 24u) << c.name;
    for (const auto& [column, want] : c.columns) {
      // Columns count from 1 and the vector from 0, so column 15 is fields[14].
      EXPECT_EQ(fields[column - 1], want) << c.name << ", column " << column;
    }
  }
}

}  // namespace
}  // namespace zyl::symfonia
