// The enova payroll lists over the demo firm's selection.
#include <gtest/gtest.h>

#include <string>

#include "app/demo/home.h"
#include "enova/payroll_csv_read.h"
#include "enova/ump_csv.h"
#include "enova/umz_csv.h"
#include "host/lib/files.h"
#include "host/runtime/qsys.h"
#include "host/runtime/runtime.h"
#include "host/runtime/settings.h"
#include "host/testing/dialogs_scripted.h"
#include "selection/kvo_prc.h"
#include "selection/selection.h"
#include "support/dbf_fixture.h"

namespace zyl::enova {
namespace {

using Lines = std::vector<std::vector<std::string>>;

// The fixture builds one demo home per test and the runtime over it. The members depend on their
// declaration order: dir_ gives the folder, home_ is filled inside it, runtime_ loads its settings
// from home_, and scope_ wraps runtime_. They are destroyed in reverse, so the folder outlives the
// runtime that works in it.
class PayrollListsDemoTest : public ::testing::Test {
 protected:
  // The comma expression in home_ writes the demo files first and then yields the path, so the
  // settings exist before runtime_ loads them.
  PayrollListsDemoTest()
      : home_((app::WriteDemoHome(dir_.path(), app::DemoOptions()), dir_.path())),
        runtime_(host::Settings::Load(home_), std::make_unique<host::ScriptedDialogs>()),
        scope_(runtime_) {
    // The selection is made in the body, after scope_ is in place, because the call is handed no
    // runtime of its own.
    persons_ = selection::USTAL_TABLICE_PRACOWNIKOW("190001", 1);
  }
  std::string Work(const std::string& name) {
    return runtime_.settings().NativePath(host::WorkFolder()) + name;
  }
  // The lines of every list file, headers left out.
  Lines Rows(int files) {
    Lines rows;
    // File numbers start at 1 and are padded to three digits, so files = 2 reads aa_001.csv and
    // aa_002.csv.
    for (int f = 1; f <= files; ++f) {
      char name[32];
      std::snprintf(name, sizeof name, "aa_%03d.csv", f);
      Lines lines = test::ReadPayrollList(Work(name));
      rows.insert(rows.end(), lines.begin() + 1, lines.end());
    }
    return rows;
  }

  test::TempDir dir_;
  std::string home_;
  host::Runtime runtime_;
  host::RuntimeScope scope_;
  host::ArrayRef persons_;
};

// Columns count from 1 here, so column 3 is r[2]. The text may stand anywhere in the cell, and one
// matching row is enough.
bool Any(const Lines& rows, int column, const std::string& text) {
  for (const auto& r : rows) {
    if (r[column - 1].find(text) != std::string::npos) return true;
  }
  return false;
}

TEST_F(PayrollListsDemoTest, TheCivilListReachesItsRules) {
  EXPECT_EQ(MAKE_ENOVA_UMZ_CSV(*persons_, ""), host::WorkFolder() + "aa.csv");
  const Lines lines = test::ReadPayrollList(Work("aa.csv"));
  // Stops the test on a short list, since the next line steps over the header and the rule checks
  // need a good number of rows.
  ASSERT_GT(lines.size(), 20u);
  const Lines rows(lines.begin() + 1, lines.end());
  // Different rows may satisfy different columns; each of the twelve columns needs just one cell
  // with ";;" in it.
  for (int column = 50; column <= 61; ++column) {
    EXPECT_TRUE(Any(rows, column, ";;")) << "no element in column " << column;
  }
  EXPECT_TRUE(Any(rows, 12, "0"));   // "AAA" of 0
  EXPECT_TRUE(Any(rows, 10, "-"));   // a negative correction
  EXPECT_TRUE(Any(rows, 3, "/01"));  // a January payout
  bool orphan = false, relief = false, under_26 = false;
  for (const auto& r : rows) {
    // These indexes count from 0, unlike Any: r[39] is column 40, and r[45] to r[47] are columns
    // 46 to 48.
    under_26 |= r[39] != "0";
    // Stricter than the loop above: a cell such as "a;;b" passes there, but only one that ends in
    // ";;" counts here.
    for (int column = 50; column <= 61; ++column) orphan |= r[column - 1].ends_with(";;");
    relief |= r[45] != "0" || r[46] != "0" || r[47] != "0";
  }
  EXPECT_TRUE(orphan);
  EXPECT_TRUE(under_26);
  EXPECT_TRUE(relief);
}

TEST_F(PayrollListsDemoTest, TheEmploymentListsReachTheirRules) {
  // The result is used as the number of list files, and Rows reads exactly that many.
  const int files = MAKE_ENOVA_UMP_CSV(*persons_, "", 1000);
  EXPECT_GE(files, 2);
  const Lines rows = Rows(files);
  EXPECT_TRUE(Any(rows, 9, ";1240"));      // maternity rows
  EXPECT_TRUE(Any(rows, 50, "#"));         // rest rows
  EXPECT_TRUE(Any(rows, 3, "LPE/2017/"));  // an archive year before 2018
  EXPECT_TRUE(Any(rows, 3, "LPE/2018/"));  // and one after
  EXPECT_TRUE(Any(rows, 76, ""));          // the additions' columns
  std::string gap_employee;
  // The demo gap is known by lpp_p, while the list's first column is compared with nr, so the
  // number has to be looked up first.
  for (const host::Value& item : *persons_) {
    const selection::Person person(item.object());
    if (person.lpp_p() == "000020") gap_employee = person.nr();
  }
  // With an empty number the gap check below would match no row and pass without testing anything.
  ASSERT_FALSE(gap_employee.empty());
  bool addition = false, archive_column = false;
  for (const auto& r : rows) {
    // An assertion and not an expectation, because the indexes below rely on the width: 75 + 5 + 3
    // = 83, which makes r[75] the first addition.
    ASSERT_EQ(r.size(), 83u);  // 75 columns, 5 additions, 3 deductions
    addition |= !r[75].empty();
    archive_column |= r[2].starts_with("LPE/2020") && !r[72].empty();
    // Employee 20 has no contract state in March and April 2021.
    EXPECT_FALSE(r[0] == gap_employee && (r[2] == "LPE/2021/03" || r[2] == "LPE/2021/04"));
  }
  EXPECT_TRUE(addition);
  EXPECT_TRUE(archive_column);
}

}  // namespace
}  // namespace zyl::enova
