/*
 * Runs the export of contract payouts to one CSV file and compares it byte for byte with a stored
 * list. The fixture writes the contracts for every test, while the payouts are written only by
 * tests that call WritePayouts, so one test can run without that table. Payouts lead to their
 * contract through its key, and the contract's codes, cost percentage and relief digits shape the
 * line. The tests also check the returned path, which differs from the file's real name when no
 * payout was taken, and that the tables are closed on success and on failure.
 */
#include "enova/umz_csv.h"

#include <gtest/gtest.h>

#include "host/base/codepage.h"
#include "host/base/error.h"
#include "host/lib/catalog.h"
#include "host/runtime/runtime.h"
#include "support/firm_records.h"
#include "support/person_list.h"
#include "support/scripted_firm.h"
#include "support/test_files.h"

namespace zyl::enova {
namespace {

using host::Value;

// Contracts 1-17 (lpp C00001...), the record number being the contract id.
struct ContractSpec {
  // Chooses the code that counts: N takes p18, T takes p19. Contract 15 has T with a p18 of 14 and
  // an empty p19, and so comes out as the other kind of PIT-8A.
  const char* p10;
  const char* p18;  // PIT-11 code
  const char* p19;  // PIT-8A code
  int p14;          // cost percentage
  int pr_bas_z;     // relief flag digits
};
// Position is identity: contract n is entry n - 1, with the key ContractKey(n) and the record
// number n. Add new contracts at the end, since one put in the middle renumbers the rest and
// breaks both the payouts and the golden file.
constexpr ContractSpec kContracts[] = {
    {"N", "9", "", 20, 0},    {"N", "10", "", 20, 0},   {"N", "11", "", 20, 0},
    {"N", "1", "", 20, 0},    {"N", "16", "", 20, 100}, {"N", "13", "", 40, 0},
    {"N", "13", "", 20, 0},   {"N", "14", "", 20, 0},   {"N", "12", "", 20, 0},
    {"N", "15", "", 20, 0},   {"T", "", "1", 20, 0},    {"T", "", "2", 20, 0},
    {"T", "", "6", 20, 0},    {"T", "", "8", 20, 0},    {"T", "14", "", 20, 10},
    {"N", "12", "", 20, 110}, {"N", "13", "", 50, 1},
};

std::string ContractKey(int n) {
  // Gives "C00017" for 17. More than five digits would wrap the unsigned subtraction and throw.
  std::string digits = std::to_string(n);
  return "C" + std::string(5 - digits.size(), '0') + digits;
}

class UmzCsvTest : public ::testing::Test {
 protected:
  UmzCsvTest() {
    std::vector<test::Record> um;
    for (size_t i = 0; i < std::size(kContracts); ++i) {
      const ContractSpec& c = kContracts[i];
      // All contracts name holder 000001, yet the payouts of other holders refer to them too,
      // because the payout's lpp_um is matched with lpp and not with the holder.
      um.push_back({{"lpp_up", "000001"},
                    {"lpp", ContractKey(static_cast<int>(i) + 1)},
                    {"p10", c.p10},
                    {"p14", c.p14},
                    {"p18", c.p18},
                    {"p19", c.p19},
                    {"pr_bas_z", c.pr_bas_z}});
    }
    firm_.WriteRecords("um", um);
  }

  // A payout of holder on contract, with a plain set of amounts; more
  // replaces or adds fields.
  static test::Record Payout(const char* holder, const char* rmc, const std::string& contract,
                             const test::Record& more = {}) {
    // In this base record p11 is the sum of p25, p26 and p27, 97.6 + 15 + 24.5 = 137.1. Overriding
    // one of them does not adjust the others.
    test::Record record = {
        {"lpp_up", holder}, {"rmc", rmc},  {"lpp_um", contract}, {"p6", "2022-01-10"},
        {"p8", 1000},       {"p10", 200},  {"p11", 137.1},       {"p13", 24.5},
        {"p19", 86.4},      {"p20", 77.6}, {"p21", 77.6},        {"p23", 8.5},
        {"p24", 690.3},     {"p25", 97.6}, {"p26", 15},          {"p27", 24.5},
        {"p28", 16.7},      {"p29", 24.5}, {"p30", 1},           {"p32", 97.6},
        {"p33", 65},        {"p34", 1000}, {"p35", 1000},        {"p37", "041100"}};
    record.insert(record.end(), more.begin(), more.end());  // later fields win
    return record;
  }

  // uw with p25 and p32 held to 7 decimals: a firm's table may keep finer
  // amounts than the catalogue's N(12,2).
  void WritePayouts(const std::vector<test::Record>& records) {
    const host::CatalogTable& uw = *host::FindCatalogTable("uw");
    std::vector<host::FieldSpec> fields = host::FieldSpecs(uw);
    for (host::FieldSpec& f : fields) {
      // With two decimals the -0.0000005 of the golden test would be stored as zero; seven
      // decimals are just enough to keep it. The comma makes one statement of both assignments, so
      // both depend on the condition.
      if (f.name == "p25" || f.name == "p32") f.width = 14, f.decimals = 7;
    }
    std::vector<std::vector<Value>> rows;
    for (const test::Record& r : records) rows.push_back(test::RowOf(uw, r));
    test::MakeTable(firm_.firm() + "p_uw.dbf", fields, rows);
  }

  test::ScriptedFirm firm_;
};

// Lines come out by person, then by tu, whatever the record order. Four things drop out: the
// payout of 202112, before the first month; person 0002, who has no holder number; person 0004,
// who is not ok; and nothing else, so the payout on the unknown contract C00099 still gets its
// line. The quotation marks in Nowak's surname exercise the quoting of a text field.
TEST_F(UmzCsvTest, WritesTheGoldenList) {
  WritePayouts({
      // Record order mixes holders: lines follow the person list and tu.
      Payout("000003", "202201", ContractKey(4)),  // code 1: IFT-1
      Payout("000001", "202201", ContractKey(1),   // January, code 9
             {{"p6", "2022-02-05"}}),
      Payout("000001", "202112", ContractKey(2)),  // before the first month
      Payout("000002", "202203", ContractKey(2),   // code 10; under 26 and 152 both
             {{"is_26l", "T"}, {"is_152", "T"}}),
      Payout("000001", "202202", ContractKey(6),  // 13 with 40%; AAA with p8 0
             {{"p41", "AAA"}, {"p8", 0}}),
      Payout("000002", "202203", ContractKey(17),  // contract 17; -0.0000005, -5
             {{"p25", -0.0000005}, {"p32", -5}, {"p24", -5}}),
      Payout("000002", "202203", "C00099",  // no such contract
             {{"is_152", "T"}, {"p8", 1234.5}}),
      Payout("000003", "202201", ContractKey(5),  // code 16; 152 with 100
             {{"is_152", "T"}}),
      Payout("000003", "202202", ContractKey(15),  // PIT-8A other; 152 with 010
             {{"is_152", "T"}}),
      Payout("000003", "202202", ContractKey(16),  // 152 with 110
             {{"is_152", "T"}}),
      Payout("000003", "202203", ContractKey(3)),   // code 11
      Payout("000004", "202203", ContractKey(1)),   // person not to export
      Payout("000003", "202203", ContractKey(11)),  // PIT-8A 1
      // The rest of both code tables, one line each.
      Payout("000003", "202203", ContractKey(7)),
      Payout("000003", "202203", ContractKey(8)),
      Payout("000003", "202203", ContractKey(9)),
      Payout("000003", "202203", ContractKey(10)),
      Payout("000003", "202203", ContractKey(12)),
      Payout("000003", "202203", ContractKey(13)),
      Payout("000003", "202203", ContractKey(14)),
  });
  using Holders = std::vector<std::string>;
  const host::Array persons = test::PersonList({
      {.nr = "0001",
       .lpp_u = "000001",
       .nazwisko = "Żółkiewska",
       .imie = "Anna",
       .tu = Holders{"000001", "000002"}},
      {.nr = "0002", .lpp_p = "000007", .nazwisko = "Employee", .imie = "Only"},
      {.nr = "0003",
       .lpp_p = "000005",
       .lpp_u = "000003",
       .nazwisko = "Nowak \"Junior\"",
       .imie = "Jan"},
      {.nr = "0004", .lpp_u = "000004", .ok = false, .nazwisko = "Pominięty", .imie = "Adam"},
  });
  // Plants a leftover sheet under the name the export has to clear away. ReadBytes gives an empty
  // text for a file that is gone, which is what the check further down relies on.
  test::WriteBytes(firm_.work() + "xls.dbf", "old sheet");

  const std::string path = MAKE_ENOVA_UMZ_CSV(persons, "202201");

  EXPECT_EQ(path, firm_.work() + "aa.csv");
  EXPECT_EQ(test::ReadBytes(path), test::ReadBytes(ZYL_TEST_DATA "/enova/umz_aa.csv"));
  EXPECT_EQ(test::ReadBytes(firm_.work() + "xls.dbf"), "");  // deleted
  EXPECT_EQ(host::Runtime::Current().tables().Find("um"), nullptr);
  EXPECT_EQ(host::Runtime::Current().tables().Find("uw"), nullptr);
}

// The single payout, of December 2022, lies before 202301. The exclamation mark is only in the
// returned path, as a signal to the caller: on disk the file is still aa.csv, which is why it is
// read under that name.
TEST_F(UmzCsvTest, NoPayoutFromTheFirstMonthOnMarksTheFileEmpty) {
  WritePayouts({Payout("000001", "202212", ContractKey(1))});
  const host::Array persons = test::PersonList({{.nr = "0001", .lpp_u = "000001"}});
  const std::string path = MAKE_ENOVA_UMZ_CSV(persons, "202301");
  EXPECT_EQ(path, firm_.work() + "!aa.csv");
  const std::string bytes = test::ReadBytes(firm_.work() + "aa.csv");
  // The first line break is also the last two bytes, which proves that no second line follows.
  EXPECT_EQ(bytes.find("\r\n"), bytes.size() - 2);  // the header line alone
  EXPECT_EQ(bytes.substr(0, 6), "\"Kod\";");
  // With no first month the same payout is taken.
  EXPECT_EQ(MAKE_ENOVA_UMZ_CSV(persons, ""), firm_.work() + "aa.csv");
}

// WritePayouts is not called, so um exists and uw does not. The error must reach the caller, with
// um no longer open and no text left in aa.csv.
TEST_F(UmzCsvTest, AMissingPayoutTableEndsWithTheTablesClosed) {
  const host::Array persons = test::PersonList({{.nr = "0001", .lpp_u = "000001"}});
  EXPECT_THROW(MAKE_ENOVA_UMZ_CSV(persons, ""), host::HostError);
  EXPECT_EQ(host::Runtime::Current().tables().Find("um"), nullptr);
  EXPECT_EQ(test::ReadBytes(firm_.work() + "aa.csv"), "");
}

}  // namespace
}  // namespace zyl::enova
