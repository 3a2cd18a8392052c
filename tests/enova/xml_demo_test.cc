// The enova XML files over the demo firm's selection.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/demo/home.h"
#include "enova/czas_pracy_xml.h"
#include "enova/historia_etatu_xml.h"
#include "enova/norma_czasu_xml.h"
#include "host/lib/catalog.h"
#include "host/lib/dates.h"
#include "host/lib/files.h"
#include "host/lib/texts.h"
#include "host/runtime/qsys.h"
#include "host/runtime/runtime.h"
#include "host/runtime/settings.h"
#include "host/table/key_walk.h"
#include "host/testing/dialogs_scripted.h"
#include "selection/kvo_prc.h"
#include "selection/selection.h"
#include "support/dbf_fixture.h"
#include "support/test_files.h"
#include "support/xml_check.h"

namespace zyl::enova {
namespace {

// The person numbers of the file's "Pracownik" values.
std::set<std::string> WrittenPersons(const std::string& bytes) {
  // A person fills many elements, and the set reduces them to one entry so that it can be compared
  // with Selected.
  std::set<std::string> persons;
  const std::string open = "<Pracownik>";
  for (size_t pos = bytes.find(open); pos != std::string::npos; pos = bytes.find(open, pos)) {
    pos += open.size();
    // Reads up to the next tag. If none followed, find would give npos and substr would take the
    // rest of the text.
    persons.insert(bytes.substr(pos, bytes.find('<', pos) - pos));
  }
  return persons;
}

// Runs the builders on a complete demo home instead of hand-made records. What a file should
// contain is worked out with Selected from the open tables, then compared with the numbers
// WrittenPersons finds in it.
class XmlDemoTest : public ::testing::Test {
 protected:
  XmlDemoTest()
      : home_((app::WriteDemoHome(dir_.path(), app::DemoOptions()), dir_.path())),
        runtime_(host::Settings::Load(home_), std::make_unique<host::ScriptedDialogs>()),
        scope_(runtime_) {
    // The selection takes no argument and relies on the current runtime, so it has to run here,
    // after scope_ has been set up.
    persons_ = selection::USTAL_TABLICE_PRACOWNIKOW();
  }

  // The person numbers of the selected employees for whom has(lpp) holds.
  template <typename Test>
  std::set<std::string> Selected(Test has) {
    // The condition is given the lpp, while the result holds person numbers, the form in which the
    // files name people. Entries that are not ok or have no lpp_p are skipped before the condition
    // is asked.
    std::set<std::string> out;
    for (const host::Value& item : *persons_) {
      const selection::Person person(item.object());
      if (person.ok() && !person.lpp_p().empty() && has(person.lpp_p())) out.insert(person.nr());
    }
    return out;
  }

  // The order of these members matters: the home is written into dir_, runtime_ loads its settings
  // from home_, and scope_ needs runtime_. Destruction runs backwards, so the folder outlives the
  // runtime that uses it.
  test::TempDir dir_;
  std::string home_;
  host::Runtime runtime_;
  host::RuntimeScope scope_;
  host::ArrayRef persons_;
};

TEST_F(XmlDemoTest, EverySelectedEmployeeWithHistoryHasEtatElements) {
  const std::string path = MAKE_ENOVA_HISTORIA_ETATU_XML(*persons_);
  EXPECT_EQ(path, host::WorkFolder() + "etat.xml");
  const std::string file = host::NativePath(path);
  EXPECT_EQ(test::XmllintComplaint(file), "");

  host::Table& pa = host::OPEN_PA();
  // Set before the walks by lpp_p below, which follow the table's current order.
  pa.SetOrder("ppp");
  // A walk that is valid right after it is built has found at least one record for that lpp.
  const std::set<std::string> with_history =
      Selected([&](const std::string& lpp) { return host::KeyWalk(pa, "lpp_p", lpp).Valid(); });
  const std::set<std::string> without =
      Selected([&](const std::string& lpp) { return !host::KeyWalk(pa, "lpp_p", lpp).Valid(); });
  host::ZAMKNIJ("pa");
  // Two empty sets would be equal, so the comparison at the end needs somebody with history to
  // mean anything.
  ASSERT_FALSE(with_history.empty());
  EXPECT_FALSE(without.empty()) << "the demo keeps one employee without history";
  EXPECT_EQ(WrittenPersons(test::ReadBytes(file)), with_history);
}

TEST_F(XmlDemoTest, WorkingTimeFilesHoldEveryEmployeeTheirTestsLetThrough) {
  // Expected from the tables themselves: the employees with a contract
  // state in the settlement year that pass the norm file's test (not the
  // standard calendar, or a part-time state somewhere) or the worked-time
  // file's (a time sheet with hours).
  host::Table& pp = host::OPEN_P();
  host::Table& pa = host::OPEN_PA();
  pa.SetOrder("ppp");
  host::Table& pc = host::OPEN_C();
  pc.SetOrder("mcl");
  const host::Date year_start = host::FIRST_DAY(1), year_end = host::LAST_DAY(12);
  // True when some state overlaps the year: it begins by the last day and either has no end or
  // ends on the first day or later. For 2022, a state within 2015 fails on its end, and an open
  // one from 15 December 2022 passes.
  const auto works_in_year = [&](const std::string& lpp) {
    for (host::KeyWalk walk(pa, "lpp_p", lpp); walk.Valid(); walk.Next()) {
      const host::Date to = pa.DateOf("p6");
      if (pa.DateOf("p5") <= year_end && (to.empty() || to >= year_start)) return true;
    }
    return false;
  };
  const std::set<std::string> norm_test = Selected([&](const std::string& lpp) {
    if (!works_in_year(lpp)) return false;
    // Moves pp to this employee's record; without it typ_kal would be read from whichever record
    // was current.
    host::SeekWhole(pp, "lpp", lpp);
    if (host::Trim(pp.Text("typ_kal")) != "S") return true;
    // Looks at states of all years, since part time long ago also counts. 1/2 passes, 2/2 does
    // not, and a p19 of 0 is ruled out before the comparison.
    for (host::KeyWalk walk(pa, "lpp_p", lpp); walk.Valid(); walk.Next()) {
      if (pa.Number("p19") != 0 && pa.Number("p18") != pa.Number("p19")) return true;
    }
    return false;
  });
  // One time sheet with a positive total is enough, whatever its month or kind, provided the
  // employee has a state in the year.
  const std::set<std::string> with_hours = Selected([&](const std::string& lpp) {
    if (!works_in_year(lpp)) return false;
    for (host::KeyWalk walk(pc, "lpp_p", lpp); walk.Valid(); walk.Next()) {
      if (pc.Number("suma") > 0) return true;
    }
    return false;
  });
  // The expected sets are complete by now, so the tables can be closed before the builders open
  // their own. pp, pa, pc and the lambdas that use them must not be used after this.
  host::CLOSEALL();

  const std::string norm = host::NativePath(MAKE_ENOVA_NORMA_CZASU_XML(*persons_));
  const std::string worked = host::NativePath(MAKE_ENOVA_CZAS_PRACY_XML(*persons_));
  EXPECT_EQ(test::XmllintComplaint(norm), "");
  EXPECT_EQ(test::XmllintComplaint(worked), "");
  EXPECT_EQ(WrittenPersons(test::ReadBytes(norm)), norm_test);
  EXPECT_EQ(WrittenPersons(test::ReadBytes(worked)), with_hours);
  EXPECT_FALSE(with_hours.empty());
  // The strict comparison proves that the norm test turned somebody away; if the demo let everyone
  // through, the equality above would say nothing about exclusion.
  EXPECT_LT(norm_test.size(), Selected([](const std::string&) { return true; }).size())
      << "the standard calendar at full time leaves some out";
}

}  // namespace
}  // namespace zyl::enova
