/*
 * Fills a small payroll firm in memory, writes it out as tables and checks what PayrollSources
 * finds in them. A test may change the prepared data first; then Write must run before a
 * PayrollSources is constructed, since construction already opens tables and reads the headings.
 * The settlement year, the tax parameters and the open tables live in the current runtime, outside
 * the object, so the tests check them there. Lookups leave a position behind that later calls
 * read, which makes the order of calls matter.
 */
#include "enova/payroll_sources.h"

#include <gtest/gtest.h>

#include "enova/payroll_firm.h"
#include "host/runtime/qsys.h"
#include "host/runtime/runtime.h"
#include "support/test_files.h"

namespace zyl::enova {
namespace {

using host::Value;

// The constructor only prepares records. Writing is left to the tests, so that one of them can
// empty a table and another can remove a file or add one.
class PayrollSourcesTest : public ::testing::Test {
 protected:
  PayrollSourcesTest() {
    // The settlement year divides the data: months of 2022 are looked up in "ff", earlier years in
    // the archives.
    host::Qsys(host::qsys::kSettlementYear) = "2022";
    // The short number "7" and the trailing blanks of "Premia kwartalna  " are there to test how
    // headings are padded and trimmed.
    payroll_.tables["psd"] = {{{"nr", "S01"}, {"nazwa", "Dodatek stażowy"}},
                              {{"nr", "S02"}, {"nazwa", "Premia kwartalna  "}},
                              {{"nr", "7"}, {"nazwa", "Nagroda"}},
                              {{"nr", "S04"}, {"nazwa", "Dodatek nocny"}},
                              {{"nr", "S05"}, {"nazwa", "Ryczałt"}}};
    payroll_.tables["psm"] = {{{"nr", "M01"}, {"nazwa", "Zaliczka"}},
                              {{"nr", "M02"}, {"nazwa", "Pożyczka"}},
                              {{"nr", "M03"}, {"nazwa", "Składka związkowa"}}};
    // The second 2022 record holds nothing but nines, so taking the wrong one of the two shows up
    // at once in the values.
    payroll_.pul = {
        {{"rok", "2021"}, {"u1", 43.76}, {"k0", 111.25}, {"k1", 139.06}, {"ulga", 1}, {"pod", 17}},
        {{"rok", "2022"}, {"u1", 300}, {"k0", 250}, {"k1", 300}, {"ulga", 425}, {"pod", 12}},
        {{"rok", "2022"}, {"u1", 9}, {"k0", 9}, {"k1", 9}, {"ulga", 9}, {"pod", 9}}};
    payroll_.tables["ff"] = {{{"mc", "03"}, {"lpp_p", "000001"}, {"p53", 4000}},
                             {{"mc", "03"}, {"lpp_p", "000002"}, {"p53", 5000}}};
    payroll_.additions = {{"03", "000001", 10, 20, 30, 40, 50}};
    // Only the first record is of kind "M". The "X" record for month 04 carries sevens and must
    // not be reported as a deduction.
    payroll_.deductions = {{"M", "03", "000001", 1, Value(), "", 0, 100, 200, 300},
                           {"X", "04", "000001", 1, Value(), "", 0, 7, 7, 7}};
    // The archives cover 2021 and 2019. The hole at 2020 lets the tests tell a missing year from
    // the end of the list.
    payroll_.archives[2021] = {{{"mc", "05"}, {"lpp_p", "000001"}, {"p53", 3500}, {"p55", 1}}};
    payroll_.archives[2019] = {{{"mc", "05"}, {"lpp_p", "000001"}, {"p53", 3000}}};
    payroll_.tables["pzal"] = {{{"lpp_p", "000001"},
                                {"zmc", "202203"},
                                {"wmc", "202204"},
                                {"zal_22", 12.5},
                                {"zal_not", 3},
                                {"zal_zwr", 1}}};
    // Two rows for March 2022 stand between a February row and another employee's March row, so a
    // scan that starts too early or runs on too long yields extra amounts.
    payroll_.tables["pn"] = {
        {{"lpp_p", "000001"}, {"rmc", "202202"}, {"tzyl", "Wch"}},
        {{"lpp_p", "000001"}, {"rmc", "202203"}, {"tzyl", "Zmc"}, {"kwota", 100}},
        {{"lpp_p", "000001"}, {"rmc", "202203"}, {"tzyl", "Wch"}, {"kwota", 50}},
        {{"lpp_p", "000012"}, {"rmc", "202203"}, {"tzyl", "Wch"}}};
  }

  void Write() { payroll_.Write(firm_); }

  test::ScriptedFirm firm_;
  test::PayrollFirm payroll_;
};

TEST_F(PayrollSourcesTest, DictionariesHeadTheirColumns) {
  Write();
  PayrollSources sources;
  const ComponentHeaders& h = sources.headers();
  // The number takes three places and a blank follows, so "7" becomes "7   Nagroda" with three
  // spaces, while "S01" gets one.
  EXPECT_EQ(h.additions,
            (std::vector<std::string>{"S01 Dodatek stażowy", "S02 Premia kwartalna", "7   Nagroda",
                                      "S04 Dodatek nocny", "S05 Ryczałt"}));
  // Deduction headings carry P where the table has M: number "M01" with name "Zaliczka" gives "P01
  // Zaliczka".
  EXPECT_EQ(h.deductions,
            (std::vector<std::string>{"P01 Zaliczka", "P02 Pożyczka", "P03 Składka związkowa"}));
  EXPECT_EQ(host::Runtime::Current().tables().Find("psd"), nullptr);  // closed once read
  EXPECT_EQ(host::Runtime::Current().tables().Find("psm"), nullptr);
  EXPECT_EQ(host::Qsys(host::qsys::kRate), Value(7.75));
}

TEST_F(PayrollSourcesTest, ArchiveYearsAreThePastYearsPresent) {
  // Only years before the settlement year count. With 2020 as the settlement year, 2021 is on disk
  // but is not listed; with 2004, both archives lie in the future.
  static const struct {
    const char* year;
    std::vector<std::string> listed;
  } cases[] = {
      {"2004", {}},
      {"2022", {"2019", "2021"}},  // 2020 missing
      {"2020", {"2019"}},
  };
  Write();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    // The year is set before the object is built, because the list of archives is settled by then.
    // Each pass constructs a new PayrollSources, and the previous one is already destroyed.
    host::Qsys(host::qsys::kSettlementYear) = c.year;
    PayrollSources sources;
    std::vector<std::string> listed;
    for (const ArchiveYear& a : sources.archive_years()) {
      listed.push_back(a.year);
      // Alias and file names use the last two digits of the year: 2021 gives f21, p_f21.dbf and
      // p_f21.cdx.
      EXPECT_EQ(a.alias, "f" + a.year.substr(2));
      EXPECT_EQ(a.file, "p_f" + a.year.substr(2) + ".dbf");
      EXPECT_EQ(a.index, "p_f" + a.year.substr(2) + ".cdx");
      EXPECT_EQ(host::Runtime::Current().tables().Get(a.alias).order(), "lmc");
    }
    EXPECT_EQ(listed, c.listed);
  }
}

TEST_F(PayrollSourcesTest, TheComponentRecordOfAMonth) {
  // The first four digits of zmc choose the table and the last two the month: 202203 reads month
  // 03 of "ff", 202105 reads month 05 of the 2021 archive. The two flags are true only where the
  // month and the employee both have a record.
  static const struct {
    const char* zmc;
    const char* employee;
    ComponentSource source;
    double p53;
    bool additions, deductions;
  } cases[] = {
      {"202203", "000001", ComponentSource::kSettlementYear, 4000, true, true},
      {"202203", "000002", ComponentSource::kSettlementYear, 5000, false, false},
      {"202204", "000001", ComponentSource::kNone, 0, false, false},  // "X" is no month record
      {"202105", "000001", ComponentSource::kArchiveYear, 3500, false, false},
      {"201905", "000001", ComponentSource::kArchiveYear, 3000, false, false},
      {"202005", "000001", ComponentSource::kNone, 0, false, false},  // no archive table
      {"202305", "000001", ComponentSource::kNone, 0, false, false},  // a later year
      {"202203", "00000", ComponentSource::kNone, 0, false, false},   // a prefix finds nobody
  };
  Write();
  PayrollSources sources;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.zmc) + " " + c.employee);
    const PayrollSources::Component found = sources.FindComponent(c.employee, c.zmc);
    EXPECT_EQ(found.source, c.source);
    // For cases with source kNone the 0 under p53 is a filler, compared only if a table comes
    // back.
    if (found.table != nullptr) {
      EXPECT_EQ(found.table->Number("p53"), c.p53);
    }
    EXPECT_EQ(found.additions, c.additions);
    EXPECT_EQ(found.deductions, c.deductions);
  }
  // Addition and Deduction take just a field number and read the record of the last search. The
  // loop ended on a search that found nobody, so the employee has to be found again.
  sources.FindComponent("000001", "202203");
  EXPECT_EQ(sources.Addition(1), Value(10));
  EXPECT_EQ(sources.Addition(5), Value(50));
  EXPECT_EQ(sources.Addition(6), Value(""));  // past the last field
  EXPECT_EQ(sources.Deduction(1), Value(100));
  EXPECT_EQ(sources.Deduction(3), Value(300));
  EXPECT_EQ(sources.Deduction(4), Value(""));
}

TEST_F(PayrollSourcesTest, TaxParametersOfTheYearElseTheFirstRecord) {
  // The employee plays no part here: the year of zmc alone picks the record, so 202112 and any
  // other month of 2021 share one set.
  static const struct {
    const char* zmc;
    double u1, k0, k1, ulga, pod;
  } cases[] = {
      {"202203", 300, 250, 300, 425, 12},  // the first of the two 2022 records
      {"202112", 43.76, 111.25, 139.06, 1, 17},
      {"202001", 43.76, 111.25, 139.06, 1, 17},  // no 2020: the first record
  };
  Write();
  PayrollSources sources;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zmc);
    // The five values go to slots 71 to 75 in the order u1, k0, k1, ulga, pod.
    sources.WriteTaxParameters(c.zmc);
    EXPECT_EQ(host::Qsys(71), Value(c.u1));
    EXPECT_EQ(host::Qsys(72), Value(c.k0));
    EXPECT_EQ(host::Qsys(73), Value(c.k1));
    EXPECT_EQ(host::Qsys(74), Value(c.ulga));
    EXPECT_EQ(host::Qsys(75), Value(c.pod));
  }
}

TEST_F(PayrollSourcesTest, AnEmptyParameterTableWritesBlankValues) {
  // Cleared before Write, so the table exists on disk but has no first record to fall back on.
  payroll_.pul.clear();
  Write();
  PayrollSources sources;
  sources.WriteTaxParameters("202203");
  for (int i = 71; i <= 75; ++i) EXPECT_EQ(host::Qsys(i), Value(0)) << i;
}

TEST_F(PayrollSourcesTest, TaxAdvancesAndAbsencesByWholeKeys) {
  Write();
  PayrollSources sources;
  EXPECT_TRUE(sources.SeekTaxAdvance("000001", "202203", "202204"));
  EXPECT_EQ(sources.pzal().Number("zal_22"), 12.5);
  // The employee and the first month match, the second month does not. The failed search must also
  // leave the old record: zal_22 then reads 0 and not the 12.5 just found.
  EXPECT_FALSE(sources.SeekTaxAdvance("000001", "202203", "202203"));
  EXPECT_EQ(sources.pzal().Number("zal_22"), 0);  // the blank record

  std::vector<double> amounts;
  // The search stands on the first matching row, and the loop must test both ends: the end of the
  // table and the first row of another employee or month. Here it collects 100, then 50.
  for (host::Table& pn = sources.SeekAbsences("000001", "202203");
       !pn.Eof() && sources.AbsenceOfMonth("000001", "202203"); pn.Skip()) {
    amounts.push_back(pn.Number("kwota"));
  }
  EXPECT_EQ(amounts, (std::vector<double>{100, 50}));
}

TEST_F(PayrollSourcesTest, ClosesEveryTableAndLeavesTheFirmFolderAsItWas) {
  Write();
  // A file with the index name of the 2021 archive is already present. Its odd contents make any
  // overwriting or deletion visible in the comparison of snapshots.
  test::WriteBytes(firm_.firm() + "p_f21.cdx", "the host's own index");
  const auto before = test::Snapshot(firm_.firm());
  {
    PayrollSources sources;
    ASSERT_EQ(sources.archive_years().size(), 2u);
    // One search in each archive makes sure both have been used before they are closed.
    sources.FindComponent("000001", "202105");
    sources.FindComponent("000001", "201905");
    // Close is called while the object still lives, so the empty alias list is its work. The
    // destructor runs afterwards at the end of the block and has to cope with tables already
    // closed.
    sources.Close();
    EXPECT_TRUE(host::Runtime::Current().tables().Aliases().empty());
  }
  EXPECT_EQ(test::Snapshot(firm_.firm()), before);
}

TEST_F(PayrollSourcesTest, AMissingTableClosesWhatWasOpened) {
  Write();
  std::remove((firm_.firm() + "p_zal.dbf").c_str());
  // C++ runs no destructor for an object whose constructor threw, so the tables opened before the
  // failure must be released on the way out of the constructor.
  EXPECT_THROW(PayrollSources sources, host::HostError);
  EXPECT_TRUE(host::Runtime::Current().tables().Aliases().empty());
}

}  // namespace
}  // namespace zyl::enova
