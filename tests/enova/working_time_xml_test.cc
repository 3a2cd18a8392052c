// The working-time norm and worked-time files over small firms.
#include "enova/working_time_xml.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "enova/czas_pracy_xml.h"
#include "enova/month_walk.h"
#include "enova/norma_czasu_xml.h"
#include "host/base/error.h"
#include "host/lib/catalog.h"
#include "host/runtime/qsys.h"
#include "host/runtime/runtime.h"
#include "support/firm_records.h"
#include "support/person_list.h"
#include "support/scripted_firm.h"
#include "support/test_files.h"
#include "support/xml_check.h"

namespace zyl::enova {
namespace {

using host::Date;
using host::Value;

Date D(int y, int m, int d) { return Date::FromYmd(y, m, d); }

// Moves on by one character after a match, which is enough here because the tags searched for
// cannot overlap themselves.
size_t Count(const std::string& bytes, const std::string& what) {
  size_t n = 0;
  for (size_t pos = bytes.find(what); pos != std::string::npos; pos = bytes.find(what, pos + 1)) {
    ++n;
  }
  return n;
}

// Tests gather records in the vectors through Employee, State or a direct push_back, and nothing
// reaches the firm's folder until Write is called. A builder therefore has to run after Write,
// with persons_ holding the same employees as pp_.
class WorkingTimeXmlTest : public ::testing::Test {
 protected:
  WorkingTimeXmlTest() {
    firm_.runtime().settings().Qsys(host::qsys::kSettlementYear) = "2022";
    // One record of weekday norms. Saturday and Sunday have no field here, so hours on a Saturday
    // have to come from an individual calendar in kal_.
    hour_ = {{{"pn", 8.0}, {"wt", 8.0}, {"sr", 8.0}, {"cz", 8.0}, {"pt", 8.0}}};
  }
  // Adds the pp record and the matching person together. The person number is built from what
  // follows the fourth character, so "000001" gives "0001". An lpp shorter than four characters
  // makes substr throw, and two that share those last characters would share a person number.
  void Employee(const std::string& lpp, const char* typ_kal, const char* lpp_kal = "") {
    pp_.push_back({{"lpp", lpp}, {"typ_kal", typ_kal}, {"lpp_kal", lpp_kal}});
    test::PersonSpec spec;
    spec.nr = "00" + lpp.substr(4);
    spec.lpp_p = lpp;
    persons_.push_back(test::MakePerson(spec));
  }
  // An empty "to" is stored as an empty value and stands for a state that has not ended. p18 over
  // p19 is the fraction of full time: 1 and 2 mean half time. The running size of pa_ gives each
  // state its own number in the sort key, even when two begin on the same day.
  void State(const std::string& lpp, Date from, Date to, double p18 = 1, double p19 = 1) {
    pa_.push_back({{"lpp_p", lpp},
                   {"sort", host::PaSortKey(from, static_cast<int>(pa_.size()))},
                   {"p42", from},
                   {"p5", from},
                   {"p6", to.empty() ? Value() : Value(to)},
                   {"p18", p18},
                   {"p19", p19}});
  }
  // Writes all six tables, the empty ones included, because a builder throws when a table is
  // missing but accepts one without records.
  void Write() {
    firm_.WriteRecords("pp", pp_);
    firm_.WriteRecords("pa", pa_);
    firm_.WriteRecords("pc", pc_);
    firm_.WriteRecords("pn", pn_);
    firm_.WriteRecords("hour", hour_);
    firm_.WriteRecords("kal", kal_);
  }
  std::string Work(const char* name) const { return test::ReadBytes(firm_.work() + name); }
  // With ZYL_UPDATE_GOLDEN set, the golden file is replaced before the comparison, so the bytes
  // then match by construction and the XML check is what can still fail.
  void ExpectGolden(const char* name) {
    const std::string golden = std::string(ZYL_TEST_DATA) + "/enova/" + name;
    if (std::getenv("ZYL_UPDATE_GOLDEN") != nullptr) test::WriteBytes(golden, Work(name));
    EXPECT_EQ(Work(name), test::ReadBytes(golden)) << name;
    EXPECT_EQ(test::XmllintComplaint(firm_.work() + name), "") << name;
  }

  test::ScriptedFirm firm_;
  std::vector<test::Record> pp_, pa_, pc_, pn_, hour_, kal_;
  host::Array persons_;
};

// December 2022: a Saturday the 3rd and the 24th, a Sunday the 25th, a
// holiday on Monday the 26th.
TEST_F(WorkingTimeXmlTest, GoldenFiles) {
  Employee("000001", "G", "000007");  // individual calendar: a Saturday with hours
  State("000001", D(2022, 12, 1), Date());
  // Days are the fields d1, d2 and so on. The 3rd is the Saturday given hours, and days left out,
  // such as Sunday the 4th, have no field.
  kal_.push_back({{"nr", "000007"},
                  {"rok", "2022"},
                  {"mc", "12"},
                  {"d1", 8.0},
                  {"d2", 8.0},
                  {"d3", 6.30},
                  {"d5", 8.0}});
  // The hours of a day go into p with the day's number, and suma carries the month's total, which
  // is what decides whether the employee enters the worked-time file.
  pc_.push_back({{"lpp_p", "000001"}, {"rodz", "1"}, {"mc", "12"}, {"p1", 1.0}, {"suma", 1.0}});
  pn_.push_back({{"lpp_p", "000001"},
                 {"rmc", "202212"},
                 {"od", D(2022, 12, 2)},
                 {"do", D(2022, 12, 2)},
                 {"godz", 8.0},
                 {"tzyl", "U"}});
  Employee("000002", "S");  // half time from the 15th
  State("000002", D(2022, 12, 15), Date(), 1, 2);
  Employee("000003", "S");  // full time; time sheets without hours
  State("000003", D(2022, 1, 1), Date());
  // A total of 0 keeps him out of the worked-time file, and full time on calendar S keeps him out
  // of the norm file.
  pc_.push_back({{"lpp_p", "000003"}, {"rodz", "1"}, {"mc", "12"}, {"p5", 0.0}, {"suma", 0.0}});
  Write();

  EXPECT_EQ(MAKE_ENOVA_NORMA_CZASU_XML(persons_), firm_.work() + "czas_nom.xml");
  ExpectGolden("czas_nom.xml");
  EXPECT_EQ(MAKE_ENOVA_CZAS_PRACY_XML(persons_), firm_.work() + "czas_pracy.xml");
  ExpectGolden("czas_pracy.xml");
}

TEST_F(WorkingTimeXmlTest, OneElementPerDayOfEachComputedMonth) {
  Employee("000001", "");  // empty calendar type: the standard norms, written
  // The state ends on 30 November, which limits the year to a single month in both files.
  State("000001", D(2022, 11, 1), D(2022, 11, 30));
  pc_.push_back({{"lpp_p", "000001"}, {"rodz", "3"}, {"mc", "12"}, {"p31", 2.0}, {"suma", 2.0}});
  Write();
  MAKE_ENOVA_NORMA_CZASU_XML(persons_);
  EXPECT_EQ(Count(Work("czas_nom.xml"), "<DzienPlanu>"), 30u) << "November only";
  // The display step leaves November's table shown in tl.
  const host::Array& tl = host::Runtime::Current().tl();
  // Cells are numbered from one: kNorm + 5 is the cell of the 5th, and the final - 1 turns it into
  // an index. The 5th, 7th and 31st show the three cases of a free day, a working day and a day
  // the month lacks.
  EXPECT_EQ(tl[day_cells::kNorm + 5 - 1].text(), "wolne") << "a Saturday";
  EXPECT_EQ(tl[day_cells::kWorked + 5 - 1].text(), "  -");
  EXPECT_EQ(tl[day_cells::kNorm + 31 - 1].text(), "") << "November has 30 days";
  EXPECT_EQ(tl[day_cells::kNorm + 7 - 1].number(), 8.0);

  // Takes part through kind 3 of December alone; December is passed over.
  MAKE_ENOVA_CZAS_PRACY_XML(persons_);
  EXPECT_EQ(Count(Work("czas_pracy.xml"), "<DzienPracy>"), 30u);
  // November 2022 has 30 days, 8 of them on weekends and 2 weekday holidays, which leaves 20.
  EXPECT_EQ(Count(Work("czas_pracy.xml"), "<Czas>8:00</Czas>"), 20u)
      << "November's working days: 1 and 11 November are holidays";
}

TEST_F(WorkingTimeXmlTest, NobodyPassesThePersonTest) {
  Employee("000001", "S");
  State("000001", D(2022, 1, 1), Date());  // full time
  Employee("000002", "S");                 // no history at all
  Employee("000003", "S");                 // a zero denominator is no part time
  // 1 differs from 0, so comparing p18 with p19 alone would take this for part time; the zero has
  // to be ruled out first.
  State("000003", D(2022, 1, 1), Date(), 1, 0);
  Write();
  // The "!" in the returned name tells the caller that nobody passed. The document itself is read
  // below under the plain name and is complete, with an empty list inside.
  EXPECT_EQ(MAKE_ENOVA_NORMA_CZASU_XML(persons_), firm_.work() + "!czas_nom.xml");
  EXPECT_EQ(MAKE_ENOVA_CZAS_PRACY_XML(persons_), firm_.work() + "!czas_pracy.xml");
  const std::string head =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<Root xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n";
  EXPECT_EQ(Work("czas_nom.xml"), head + "  <DniPlanu>\n  </DniPlanu>\n</Root>\n");
  EXPECT_EQ(Work("czas_pracy.xml"), head + "  <CzasPracy>\n  </CzasPracy>\n</Root>\n");
}

TEST_F(WorkingTimeXmlTest, PartTimeInAnyYearLetsTheStandardCalendarThrough) {
  Employee("000001", "S");
  // The 2015 state opens the norm file to him but adds no days of its own: the 31 elements below
  // are those of December 2022.
  State("000001", D(2015, 1, 1), D(2015, 12, 31), 1, 2);  // an earlier year
  State("000001", D(2022, 12, 1), Date());
  Write();
  EXPECT_EQ(MAKE_ENOVA_NORMA_CZASU_XML(persons_), firm_.work() + "czas_nom.xml");
  EXPECT_EQ(Count(Work("czas_nom.xml"), "<DzienPlanu>"), 31u);
}

// One walk for both files: each file as its own builder writes it, and tl
// as the two builders one after the other leave it, here the worked-time
// file's last employee (B) although the norm file's (C) comes after him.
TEST_F(WorkingTimeXmlTest, OneWalkForBothFilesGivesEachBuildersFileAndTable) {
  Employee("000001", "G", "000007");  // both files
  State("000001", D(2022, 1, 1), Date());
  kal_.push_back({{"nr", "000007"}, {"rok", "2022"}, {"mc", "12"}, {"d2", 8.0}, {"d3", 6.30}});
  pc_.push_back({{"lpp_p", "000001"}, {"rodz", "1"}, {"mc", "12"}, {"p3", 1.0}, {"suma", 1.0}});
  Employee("000002", "S");  // worked time only: full time on the standard calendar
  State("000002", D(2022, 3, 1), D(2022, 10, 31));
  pc_.push_back({{"lpp_p", "000002"}, {"rodz", "3"}, {"mc", "10"}, {"p1", 4.0}, {"suma", 4.0}});
  pn_.push_back({{"lpp_p", "000002"},
                 {"rmc", "202210"},
                 {"od", D(2022, 10, 3)},
                 {"do", D(2022, 10, 4)},
                 {"godz", 12.0},
                 {"tzyl", "U"}});
  Employee("000003", "");  // norm only: no time sheet with hours
  State("000003", D(2022, 6, 15), Date(), 3, 4);
  Write();
  host::Array& tl = host::Runtime::Current().tl();
  // A filler in each cell makes the comparison below also cover the cells a builder leaves alone,
  // since those must still hold "x".
  const host::Array untouched(tl.size(), Value("x"));

  tl = untouched;
  const std::string norm_path = MAKE_ENOVA_NORMA_CZASU_XML(persons_);
  const std::string norm = Work("czas_nom.xml");
  const std::string worked_path = MAKE_ENOVA_CZAS_PRACY_XML(persons_);
  const std::string worked = Work("czas_pracy.xml");
  // tl refers to the runtime's own table, which the next walk overwrites, so the result is copied
  // here. The two files are kept as strings for the same reason.
  const host::Array after_builders = tl;
  // 245 is the sum of the days from March to October. The 214 below counts June in full although
  // the state begins on the 15th. Both are asserted so that the later comparisons cannot pass on
  // files without these people.
  ASSERT_EQ(Count(worked, "<Pracownik>0002</Pracownik>"), 245u) << "March to October";
  ASSERT_EQ(Count(norm, "<Pracownik>0003</Pracownik>"), 214u) << "June to December";

  // The table is refilled so that the joint walk starts from the same state as the separate
  // builders did.
  tl = untouched;
  const WorkingTimeFiles both = WriteWorkingTimeFiles(persons_);
  EXPECT_EQ(both.norm, norm_path);
  EXPECT_EQ(both.worked, worked_path);
  EXPECT_EQ(Work("czas_nom.xml"), norm);
  EXPECT_EQ(Work("czas_pracy.xml"), worked);
  for (size_t cell = 0; cell < tl.size(); ++cell) {
    EXPECT_TRUE(tl[cell] == after_builders[cell]) << "cell " << cell + 1;
  }
  // C's state is 3/4 and would leave 3 in this cell.
  EXPECT_EQ(tl[day_cells::kFractionNumerator - 1].number(), 1) << "B's December state";
  // No table may stay open once the walk is over.
  EXPECT_TRUE(host::Runtime::Current().tables().Aliases().empty());
}

TEST_F(WorkingTimeXmlTest, AMissingTableLeavesNoFile) {
  Employee("000001", "G");
  State("000001", D(2022, 1, 1), Date());
  // Write is bypassed because it would create the very tables that have to be missing.
  firm_.WriteRecords("pp", pp_);
  firm_.WriteRecords("pa", pa_);  // no time sheets, absences or hour settings
  // An old file is planted so that the check shows a failed run removes it, not merely that it
  // writes nothing new.
  test::WriteBytes(firm_.work() + "czas_nom.xml", "old");
  EXPECT_THROW(MAKE_ENOVA_NORMA_CZASU_XML(persons_), host::HostError);
  EXPECT_FALSE(std::filesystem::exists(firm_.work() + "czas_nom.xml"));
  EXPECT_TRUE(host::Runtime::Current().tables().Aliases().empty());
  test::WriteBytes(firm_.work() + "czas_pracy.xml", "old");
  EXPECT_THROW(WriteWorkingTimeFiles(persons_), host::HostError);
  // The norm file was already gone before this call, so this checks that the joint walk leaves no
  // half-finished one behind.
  EXPECT_FALSE(std::filesystem::exists(firm_.work() + "czas_nom.xml"));
  EXPECT_FALSE(std::filesystem::exists(firm_.work() + "czas_pracy.xml"));
  EXPECT_TRUE(host::Runtime::Current().tables().Aliases().empty());
}

}  // namespace
}  // namespace zyl::enova
