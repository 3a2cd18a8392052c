/*
 * Checks how the export names, clears and delivers its files, using real temporary folders. One
 * folder stands for the work folder, where builders leave files under short names, the other for
 * the output folder, where they get their final names. The tests compare complete folder listings,
 * so a file wrongly left behind fails as surely as one wrongly removed.
 */
#include "enova/enova_files.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/dbf_fixture.h"
#include "support/test_files.h"

namespace zyl::enova {
namespace {

// Keeps only the names of the snapshot; as a set, the result does not depend on the order in which
// files were created.
std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& [name, bytes] : test::Snapshot(folder)) names.insert(name);
  return names;
}

// Numbers are padded to three digits but never cut: 12 becomes 012, and 1000 keeps all four, so it
// cannot collide with a shorter number.
TEST(EnovaFilesTest, NumberedNamesKeepEveryDigit) {
  EXPECT_EQ(PayrollListName(1), "22 Listy płac - etaty_001.csv");
  EXPECT_EQ(PayrollListName(999), "22 Listy płac - etaty_999.csv");
  EXPECT_EQ(PayrollListName(1000), "22 Listy płac - etaty_1000.csv");
  EXPECT_EQ(PayrollWorkName(12), "aa_012.csv");
}

// The export clears what it delivers and nothing else: a firm's table, a
// foreign pair or workbook kept beside the configuration file stays.
TEST(EnovaFilesTest, RemovesOnlyTheExportsOwnFiles) {
  test::TempDir out, work;
  const std::set<std::string> own_output = {"02 kadry.xls",
                                            "16 Nieobecności.dbf",
                                            "16 Nieobecności.nag",
                                            "!09 Badania.txt",
                                            "01 komornik.xls",
                                            "20 Listy płac - umowy cywilnoprawne.csv",
                                            "!21 Historia etatu.xml",
                                            "24 Czas pracy.xml",
                                            "22 Listy płac - etaty_004.csv",
                                            "22 Listy płac - etaty_1000.csv"};
  // The last two names begin like the export's own, so matching by prefix would delete them: after
  // "etaty_" only digits mark a payroll list.
  const std::set<std::string> foreign_output = {"notatki.dbf",
                                                "x.nag",
                                                "x.dbf",
                                                "wyniki.xlsx",
                                                "enova_konfiguracja.txt",
                                                "22 Listy płac - etaty_stare.csv",
                                                "02 kadry kopia.xls"};
  const std::set<std::string> own_work = {"aa.csv", "aa_001.csv", "etat.xml", "xls.dbf",
                                          "xlsa.ntx"};
  // aa_x.csv differs from the export's aa_001.csv only in having no number.
  const std::set<std::string> foreign_work = {"inne.csv", "aa_x.csv"};
  for (const auto* set : {&own_output, &foreign_output}) {
    for (const std::string& name : *set) test::WriteBytes(out.path() + "/" + name, "x");
  }
  for (const auto* set : {&own_work, &foreign_work}) {
    for (const std::string& name : *set) test::WriteBytes(work.path() + "/" + name, "x");
  }

  RemoveEnovaFiles(out.path() + "/", work.path() + "/");

  EXPECT_EQ(Names(out.path()), foreign_output);
  EXPECT_EQ(Names(work.path()), foreign_work);
}

// The "!" is a mark on the returned path, not part of the name on disk: the work file is aa.csv in
// both cases, and the mark moves to the front of the delivered name.
TEST(EnovaFilesTest, DeliveryFollowsTheEmptyFileMark) {
  struct Case {
    const char* returned;  // relative to the work folder
    const char* delivered;
  } cases[] = {
      {"aa.csv", "20 Listy płac - umowy cywilnoprawne.csv"},
      {"!aa.csv", "!20 Listy płac - umowy cywilnoprawne.csv"},
  };
  for (const Case& c : cases) {
    // New folders for each case keep the first delivery out of the second listing.
    test::TempDir out, work;
    test::WriteBytes(work.path() + "/aa.csv", "naglowek\r\n");
    DeliverWorkFile(work.path() + "/" + c.returned, out.path() + "/", kCivilList);
    EXPECT_EQ(Names(out.path()), std::set<std::string>{c.delivered}) << c.returned;
    EXPECT_EQ(test::ReadBytes(out.path() + "/" + c.delivered), "naglowek\r\n");
    // Delivery moves the file: nothing may remain under the work name.
    EXPECT_TRUE(Names(work.path()).empty()) << c.returned;
  }
}

TEST(EnovaFilesTest, PayrollListsDeliveredUnderTheirNumbers) {
  test::TempDir out, work;
  // Numbering starts at 1, and the count passed below is also the last number.
  for (int i = 1; i <= 3; ++i) test::WriteBytes(work.path() + "/" + PayrollWorkName(i), "l");
  DeliverPayrollLists(3, work.path() + "/", out.path() + "/");
  EXPECT_EQ(Names(out.path()),
            (std::set<std::string>{PayrollListName(1), PayrollListName(2), PayrollListName(3)}));
  EXPECT_TRUE(Names(work.path()).empty());
}

}  // namespace
}  // namespace zyl::enova
