// The tax-office list and the person's tax office over one small firm.
#include "enova/usy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enova/usy_pracownika.h"
#include "sheet_fixture.h"
#include "support/scripted_firm.h"

namespace zyl::enova {
namespace {

using test::Record;
using Rows = std::vector<std::vector<std::string>>;

// Each test hands persons_ to a builder, checks the size of the column array it returns and reads
// the rows back from the work folder with WorkRows. An office is reached in two steps: the
// person's record in pp or up gives a number (p22 or p32), and that number is the nr of a usa
// record.
class TaxOfficeTest : public ::testing::Test {
 protected:
  TaxOfficeTest() {
    // Records 0, 2 and 5 show up wrong turns in the person's table: 9999 would appear if number 0
    // were looked up, 0000 if that code were accepted, and 5555 if the person marked false were
    // read.
    firm_.WriteRecords(
        "usa", {
                   test::Record({{"nr", 0}, {"kod_us", "9999"}, {"us", "Urząd numer zero"}}),
                   test::Record({{"nr", 1},
                                 {"kod_us", "1471"},
                                 {"us", "Urząd Skarbowy Łódź-Bałuty"},
                                 {"us_m", "Łódź"},
                                 {"us_ul", "Limanowskiego"},
                                 {"us_nrd", "12a"},
                                 {"us_kod", "00-950"}}),
                   test::Record({{"nr", 2}, {"kod_us", "0000"}, {"us", "Urząd bez kodu"}}),
                   test::Record({{"nr", 3}, {"kod_us", "2206"}, {"us", "Urząd Gdańsk"}}),
                   test::Record({{"nr", 5}, {"kod_us", "5555"}}),
               });
    // Offices 1 and 2 are each named by two people, so the list has repeats to drop, while the
    // person's table must repeat 1471 for 0001 and 0003.
    firm_.WriteRecords("pp", {
                                 test::Record({{"lpp", "000001"}, {"p22", 1}}),
                                 test::Record({{"lpp", "000002"}, {"p22", 2}}),
                                 test::Record({{"lpp", "000003"}, {"p22", 1}}),
                                 test::Record({{"lpp", "000004"}, {"p22", 0}}),
                                 test::Record({{"lpp", "000005"}, {"p22", 7}}),  // not in usa
                                 test::Record({{"lpp", "000006"}, {"p22", 3}}),
                                 test::Record({{"lpp", "000007"}, {"p22", 0}}),
                                 test::Record({{"lpp", "000008"}, {"p22", 2}}),
                                 test::Record({{"lpp", "000009"}, {"p22", 5}}),
                             });
    // Person 0101 has no pp number, so his office comes from here. If up were read for the other
    // two, 0007 would gain 2206 and 0008 would gain 1471.
    firm_.WriteRecords("up", {
                                 test::Record({{"lpp", "000101"}, {"p32", 3}}),
                                 test::Record({{"lpp", "000107"}, {"p32", 3}}),
                                 test::Record({{"lpp", "000108"}, {"p32", 1}}),
                             });
    // With 0002 ahead of 0001 the offices are met as 2, 1, 3, so a list sorted by nr would fail
    // the comparison.
    persons_ = test::Persons({
        {"0002", "000002", ""},
        {"0001", "000001", ""},
        {"0003", "000003", ""},
        {"0101", "", "000101"},
        {"0004", "000004", ""},  // office 0, though usa holds a record 0
        {"0005", "000005", ""},  // an office usa lacks
        {"0006", "000006", ""},
        {"0007", "000007", "000107"},  // pp names no office: up is not asked
        {"0008", "000008", "000108"},  // pp's office, not up's
        {"0009", "000009", "", false},
        {"0010", "000099", ""},  // missing from pp
    });
  }

  test::ScriptedFirm firm_;
  host::Array persons_;
};

TEST_F(TaxOfficeTest, OfficeListInFirstMetOrderEachOnce) {
  EXPECT_EQ(MAKE_ENOVA_USY(persons_).size(), 8u);
  // Office 3 is first met through 0101 and again through 0006, which adds no row. The postal code
  // 00-950 comes out as the number 950, and an office without one gets an empty cell, not 0.
  EXPECT_EQ(test::WorkRows(firm_.work()),
            (Rows{
                {"0000", "Urząd bez kodu", "0000", "", "", "", "", ""},
                {"1471", "Urząd Skarbowy Łódź-Bałuty", "1471", "Łódź", "Limanowskiego", "12a",
                 "950", "Łódź"},
                {"2206", "Urząd Gdańsk", "2206", "", "", "", "", ""},
            }));
}

TEST_F(TaxOfficeTest, PersonsOfficeByCodeNeverOfficeZeroOr0000) {
  EXPECT_EQ(MAKE_ENOVA_USY_PRACOWNIKA(persons_).size(), 4u);
  // Rows keep the order of persons_, hence 0101 before 0006. 0002 and 0008 drop out because their
  // office 2 has the code 0000, although the list above does include that office.
  EXPECT_EQ(test::WorkRows(firm_.work()), (Rows{
                                              {"PracownikFirmy", "0001", "UrzadSkarbowy", "1471"},
                                              {"PracownikFirmy", "0003", "UrzadSkarbowy", "1471"},
                                              {"PracownikFirmy", "0101", "UrzadSkarbowy", "2206"},
                                              {"PracownikFirmy", "0006", "UrzadSkarbowy", "2206"},
                                          }));
}

TEST_F(TaxOfficeTest, NoSelectedPersonWithAnOfficeLeavesBothTablesEmpty) {
  // The two fail at different steps: 0004 has the number 0, and 0005 has 7, which finds no usa
  // record.
  const host::Array none = test::Persons({{"0004", "000004", ""}, {"0005", "000005", ""}});
  EXPECT_EQ(MAKE_ENOVA_USY(none).size(), 8u);
  EXPECT_TRUE(test::WorkRows(firm_.work()).empty());
  EXPECT_EQ(MAKE_ENOVA_USY_PRACOWNIKA(none).size(), 4u);
  EXPECT_TRUE(test::WorkRows(firm_.work()).empty());
}

// The dash falls away and the digits on both sides are read as one number, so 90-001 gives 90001.
// An empty code and a blank mask with its dash both give 0.
TEST(PostalCodeTest, ReadAsANumber) {
  static const struct {
    const char* code;
    double number;
  } cases[] = {{"00-950", 950}, {"90-001", 90001}, {"", 0}, {"  -   ", 0}, {"12345", 12345}};
  for (const auto& c : cases) EXPECT_EQ(PostalCodeNumber(c.code), c.number) << c.code;
}

}  // namespace
}  // namespace zyl::enova
