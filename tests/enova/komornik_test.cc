// The garnishment workbook's rules, on the recording office.
#include "enova/komornik.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/testing/office_recording.h"
#include "selection/kvo_prc.h"
#include "support/dbf_fixture.h"
#include "support/office_fixture.h"
#include "support/scripted_firm.h"

namespace zyl::enova {
namespace {

using host::Date;
using host::Value;

// Checks how a creditor's code and account text are formed, then how the code reaches both sheets
// of the workbook. The first two tests call CreditorCode and AccountForm directly. The fixture
// test runs the whole export on a recording office, so the stored document can be read by row and
// column without an office program.
TEST(KomornikRulesTest, CreditorCodeHasAtLeastThreeDigits) {
  static const struct {
    uint32_t recno;
    const char* code;
  } cases[] = {
      {1, "K001"}, {7, "K007"}, {999, "K999"}, {1000, "K1000"}, {123456, "K123456"},
  };
  for (const auto& c : cases) EXPECT_EQ(CreditorCode(c.recno), c.code) << c.recno;
}

// The first two digits are set apart by dashes and PL is put in front, so letters already in the
// account, as in PL61, are not doubled. No digits at all give an empty text, not a bare prefix.
TEST(KomornikRulesTest, AccountFormKeepsOnlyTheDigits) {
  static const struct {
    const char* konto;
    const char* form;
  } cases[] = {
      {"", ""},
      {"  -  - ", ""},
      {"12 3456-7890 1234 5678 9012 3456", "PL-12-345678901234567890123456"},
      {"PL61 1090 1014 0000 0712 1981 2874", "PL-61-109010140000071219812874"},
      {"12", "PL-12-"},
  };
  for (const auto& c : cases) EXPECT_EQ(AccountForm(c.konto), c.form) << c.konto;
}

class KomornikTest : public ::testing::Test {
 protected:
  KomornikTest() : out_(out_dir_.path() + "/") {}

  test::ScriptedFirm firm_;
  test::TempDir out_dir_;
  std::string out_;
  test::RecordingOffice office_;
};

TEST_F(KomornikTest, CreditorPastRecord999GetsAWiderCodeInBothSheets) {
  std::vector<std::vector<Value>> creditors;
  // The code follows the record number, so it takes 1000 real records to reach four digits. The
  // last key, 001000, is the one palu refers to.
  for (int i = 1; i <= 1000; ++i) {
    char key[8];
    std::snprintf(key, sizeof key, "%06d", i);
    creditors.push_back({key, "Wierzyciel"});
  }
  firm_.MakeFirmTable("palk", creditors);
  firm_.MakeFirmTable("palu",
                      {{"000001", "001000", Date::FromYmd(2024, 1, 2), "Km 1/24", "1", 10.0}});
  selection::Person person = selection::Person::New();
  person.set("ok", true);
  person.set("lpp_p", "000001");
  person.set("nr", "0001");
  auto persons = Value::NewArray({Value(person.record())});

  ASSERT_TRUE(MAKE_ENOVA_KOMORNIK(*persons.array(), out_));
  host::RecordedDocument book = host::ReadStored(out_ + "01 komornik.xls");
  ASSERT_EQ(book.sheets.size(), 2u) << "the office's one default sheet and one more";
  EXPECT_EQ(book.sheets[0].name, "Komornik");
  EXPECT_EQ(book.sheets[1].name, "Zajęcia wynagrodzenia");
  // Record n is in row n + 1, so rows 1000 and 1001 hold the creditors on either side of the
  // change in width.
  EXPECT_EQ(book.sheets[0].cells.at({1000, 1}).text(), "K999");
  EXPECT_EQ(book.sheets[0].cells.at({1001, 1}).text(), "K1000");
  EXPECT_EQ(book.sheets[1].cells.at({2, 4}).text(), "K1000");
}

}  // namespace
}  // namespace zyl::enova
