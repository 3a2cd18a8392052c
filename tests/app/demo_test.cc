/*
 * Builds demo homes in temporary folders and checks them from three sides: the files as a whole,
 * the contents of the tables, and what an outside Python reader makes of them. The content tests
 * turn each table into text maps with ReadRows, count the rows that show a given rule, and mostly
 * ask for a minimum count, so the generator may add cases but must not lose one.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/demo/home.h"
#include "app/demo/people.h"
#include "app_test_util.h"
#include "host/base/error.h"
#include "host/lib/catalog.h"
#include "host/lib/checks.h"
#include "host/lib/texts.h"
#include "host/office/office.h"
#include "host/runtime/runtime.h"
#include "host/runtime/settings.h"
#include "host/table/workspace.h"
#include "host/testing/dialogs_scripted.h"
#include "host/testing/office_recording.h"
#include "support/xls_read.h"

namespace zyl::app {
namespace {

namespace fs = std::filesystem;

// The homes have different parents and different names, so a path written into a file that is
// compared by bytes would show up as a difference.
TEST(DemoHomeTest, TheSameSeedGivesTheSameBytesAndAnotherSeedOthers) {
  TempDir a, b, c;
  DemoOptions options;
  WriteDemoHome(a / "home", options);
  WriteDemoHome(b / "elsewhere", options);
  options.seed = 2;
  WriteDemoHome(c / "home", options);

  const auto first = Snapshot(a / "home");
  const auto second = Snapshot(b / "elsewhere");
  ASSERT_FALSE(first.empty());
  ASSERT_EQ(first.size(), second.size());
  // Equal sizes, and every name of the first home found in the second, together mean that both
  // hold the same set of files.
  for (const auto& [name, bytes] : first) {
    ASSERT_TRUE(second.count(name)) << name;
    // A workbook's bytes carry the office's save time: the cells must match.
    if (name.ends_with(".xls") || name.ends_with(".xlsx")) {
      // The / binds before the +, so TempDir names the folder and the file's relative name is
      // appended to that path.
      EXPECT_EQ(test::WorkbookCells(b / "elsewhere/" + name),
                test::WorkbookCells(a / "home/" + name))
          << name;
      continue;
    }
    // On failure this prints only the file's name; EXPECT_EQ would dump the contents of both
    // files.
    EXPECT_TRUE(second.at(name) == bytes) << name << " differs";
  }
  // The loop would pass just as well with no workbook in either home, so their presence is checked
  // separately. This test therefore needs an office that can start.
  EXPECT_TRUE(first.contains("a/3/osoby.xls"));
  EXPECT_TRUE(first.contains("a/3/dane.xlsx"));
  const auto other = Snapshot(c / "home");
  // The seed has to reach both person tables, the employees' and the holders'.
  EXPECT_NE(other.at("h/zyl22/firma1/p_p.dbf"), first.at("h/zyl22/firma1/p_p.dbf"));
  EXPECT_NE(other.at("h/zyl22/firma1/p_up.dbf"), first.at("h/zyl22/firma1/p_up.dbf"));
}

// A recording office told to fail at its start plays the machine without one. The rest of the home
// must still be written, and the report tells the caller that the workbooks are absent.
TEST(DemoHomeTest, WithoutAnOfficeTheDunoFolderStaysEmpty) {
  TempDir dir;
  auto shared = std::make_shared<host::Recording>();
  shared->fail_start = true;
  const DemoHomeReport report =
      WriteDemoHome(dir / "home", DemoOptions(), host::RecordingFactory(shared));
  EXPECT_FALSE(report.duno_workbooks);
  EXPECT_TRUE(fs::is_directory(dir / "home/a/3"));
  EXPECT_TRUE(fs::is_empty(dir / "home/a/3"));
  EXPECT_TRUE(fs::exists(dir / "home/zyl.toml"));
}

TEST(DemoHomeTest, WritesOnlyIntoAMissingOrEmptyFolder) {
  TempDir dir;
  WriteDemoHome(dir.path(), DemoOptions());  // empty: fine
  const std::string settings = ReadBytes(dir / "zyl.toml");
  EXPECT_THROW(WriteDemoHome(dir.path(), DemoOptions()), host::HostError);
  EXPECT_EQ(ReadBytes(dir / "zyl.toml"), settings);
}

TEST(DemoHomeTest, TheHomeOpensWithTheFirmChosenAndEveryCatalogueTable) {
  TempDir dir;
  WriteDemoHome(dir / "home", DemoOptions());
  host::Runtime runtime(host::Settings::Load(dir / "home"),
                        std::make_unique<host::ScriptedDialogs>());
  // OPEN_INS and OpenCatalogTable take no runtime argument and depend on this scope to find it.
  // Declared after the runtime, the scope is also destroyed before it.
  host::RuntimeScope scope(runtime);
  EXPECT_EQ(runtime.settings().Qsys(34).NumberOr(), 1);
  EXPECT_EQ(runtime.settings().Qsys(24).TextOr(), "2022");
  // Setting 1 holds the firm's folder, which NativePath must turn into a path inside this home,
  // trailing slash included.
  EXPECT_EQ(runtime.settings().NativePath(runtime.settings().Qsys(1).TextOr()),
            dir / "home/h/zyl22/firma1/");
  for (const host::CatalogTable& table : host::CatalogTables()) {
    EXPECT_NO_THROW(host::OpenCatalogTable(table.alias)) << table.alias;
  }
  host::Table& ins = host::OPEN_INS();
  ins.GoTop();
  EXPECT_EQ(host::Trim(ins.Text("firma")), "Przedsiębiorstwo Handlowe \"Łąka\" Sp. z o.o.");
  runtime.tables().CloseAll();
  EXPECT_TRUE(fs::exists(dir / "home/eksport/R2_konfiguracja.txt"));
  // The 17 bytes are the 15 characters of the DATA line plus carriage return and line feed, so the
  // line ending is checked too.
  EXPECT_EQ(ReadBytes(dir / "home/eksport/R2_konfiguracja.txt").substr(0, 17),
            "DATA=2022.03.31\r\n");
  EXPECT_NE(ReadBytes(dir / "home/eksport/enova_konfiguracja.txt").find("ILOSC_WIERSZY="),
            std::string::npos);
}

// Reads a table of the demo firm whole: one map of field to trimmed text
// (dates as YYYYMMDD) per record.
using Rows = std::vector<std::map<std::string, std::string>>;
// Everything is copied out as text because the workspace, and the table with it, ends with this
// function. Callers look fields up with at(), so a misspelt field name throws instead of reading
// as blank.
Rows ReadRows(const std::string& path) {
  host::Workspace tables;
  host::Table& t = tables.Open(path, "t", host::OpenMode::kReadOnly);
  Rows rows;
  for (t.GoTop(); !t.Eof(); t.Skip()) {
    std::map<std::string, std::string> row;
    // Field numbers start at 1, so the last one equals FieldCount().
    for (int i = 1; i <= t.FieldCount(); ++i) {
      const host::FieldSpec& f = t.Field(i);
      const host::Value v = t.Get(i);
      // Any kind other than C and D is read as a number. Trimming turns a blank text or date into
      // "", which the callers test with empty().
      row[f.name] = f.kind == 'C'   ? host::Trim(v.text())
                    : f.kind == 'D' ? host::Trim(v.date().Dtos())
                                    : host::SL(v.number());
    }
    rows.push_back(row);
  }
  return rows;
}

// A person counts as identified by a valid PESEL, a valid NIP, or a foreign document, which needs
// obowiazek "2" together with both a number and a country. The PESEL field is a parameter because
// employees keep it in p6 and holders in p10.
bool HasValidId(const std::map<std::string, std::string>& r, const char* pesel_field) {
  const bool foreign =
      r.at("obowiazek") == "2" && !r.at("nr_id").empty() && !r.at("kraj_id").empty();
  return host::PESEL_OK(r.at(pesel_field)) || host::NIP_OK(r.at("nip")) || foreign;
}

// Counts the cases of the selection's rules in the tables of one demo firm.
void ExpectEveryRuleOfTheSelection(const DemoOptions& options) {
  TempDir dir;
  WriteDemoHome(dir.path(), options);
  const std::string firm = dir / "h/zyl22/firma1/";
  const Rows pp = ReadRows(firm + "p_p.dbf");
  const Rows up = ReadRows(firm + "p_up.dbf");
  EXPECT_EQ(pp.size(), static_cast<size_t>(options.employees));
  EXPECT_EQ(up.size(), static_cast<size_t>(options.holders));
  // Months are compared as YYYYMM text, whose order is also the order in time: "202203" <
  // "202212".
  const std::string cutoff = kDemoCutoffMonth;

  std::map<std::string, int> employee_pesels;
  std::set<std::string> employee_numbers;
  std::set<std::string> rodz_ids;
  int invalid_employees = 0, valid_pesels = 0, leavers_before = 0, leavers_in = 0,
      leavers_after = 0, quoted = 0, code_only = 0, blanks = 0;
  for (const auto& r : pp) {
    employee_numbers.insert(r.at("lpp"));
    // The comma puts both increments under the one if, so the map counts valid numbers only.
    if (host::PESEL_OK(r.at("p6"))) ++valid_pesels, ++employee_pesels[r.at("p6")];
    if (!HasValidId(r, "p6")) ++invalid_employees;
    // The kinds are gathered from employees here and from holders below; the check further down is
    // on the union, so either table may supply a kind.
    if (r.at("obowiazek") == "2" && !r.at("kraj_id").empty()) rodz_ids.insert(r.at("rodz_id"));
    // A date such as "20220315" becomes "202203", ready to compare with the cut-off. An empty one
    // means the person has not left and is counted in none of the three groups.
    const std::string left = r.at("p29").substr(0, std::min<size_t>(6, r.at("p29").size()));
    if (!left.empty()) {
      if (left < cutoff) ++leavers_before;
      if (left == cutoff) ++leavers_in;
      if (left > cutoff) ++leavers_after;
    }
    if (r.at("p7").find('"') != std::string::npos) ++quoted;
    if (r.at("p9").empty() && r.at("p10").empty() && r.at("p11").empty() && r.at("p12").empty() &&
        r.at("p13").empty() && r.at("p36").empty() && r.at("p38").empty()) {
      ++blanks;
    }
    if (r.at("kraj").empty() && !r.at("kraj_kod").empty() && r.at("kraj_kod") != "PL") {
      ++code_only;
    }
  }
  int duplicates = 0;
  // Adds one for each number that is shared, however many share it: counts of 3, 1 and 2 give 2.
  for (const auto& [pesel, count] : employee_pesels) duplicates += count > 1;
  EXPECT_GE(duplicates, 1);
  // At least half of the employees need a valid PESEL: 20 of 40, for example.
  EXPECT_GE(valid_pesels * 2, static_cast<int>(pp.size()));  // mostly Poles
  EXPECT_GE(invalid_employees, 1);
  EXPECT_GE(leavers_before, 1);
  EXPECT_GE(leavers_in, 1);
  EXPECT_GE(leavers_after, 1);
  EXPECT_GE(quoted, 1);
  EXPECT_GE(code_only, 1);
  EXPECT_GE(blanks, 1);

  std::map<std::string, int> links, unlinked_pesels;
  std::set<std::string> citizenships;
  int invalid_holders = 0, same_as_employee = 0;
  for (const auto& r : up) {
    // A holder linked to an employee is counted by the link alone. Only unlinked holders with a
    // valid PESEL can show the two other cases: several holders with one number, and a holder with
    // an employee's number.
    if (!r.at("lpp_p").empty()) {
      EXPECT_TRUE(employee_numbers.count(r.at("lpp_p"))) << r.at("lpp_p");
      ++links[r.at("lpp_p")];
    } else if (host::PESEL_OK(r.at("p10"))) {
      ++unlinked_pesels[r.at("p10")];
      same_as_employee += employee_pesels.count(r.at("p10"));
    }
    if (!HasValidId(r, "p10")) ++invalid_holders;
    if (r.at("obowiazek") == "2" && !r.at("kraj_id").empty()) rodz_ids.insert(r.at("rodz_id"));
    citizenships.insert(r.at("obyw"));
  }
  int linked_twice = 0, merged = 0;
  for (const auto& [lpp, count] : links) linked_twice += count > 1;
  for (const auto& [pesel, count] : unlinked_pesels) merged += count > 1;
  EXPECT_GE(links.size(), 2u);
  EXPECT_GE(linked_twice, 1);
  EXPECT_GE(merged, 1);
  EXPECT_GE(same_as_employee, 1);
  EXPECT_GE(invalid_holders, 1);
  for (const char* kind : {"1", "2", "3", "4", "8", "9", "5"}) {
    EXPECT_TRUE(rodz_ids.count(kind)) << "rodz_id " << kind;
  }
  EXPECT_TRUE(citizenships.count(""));
  EXPECT_TRUE(citizenships.count("PL"));
  EXPECT_TRUE(citizenships.count("UA"));

  // Each activity table alone keeps some holder active after the cut-off.
  std::map<std::string, std::set<std::string>> active;  // holder -> tables
  // Indexing alone enters each holder with an empty set, so that holders whom no table keeps
  // active still appear and can form the {} case checked below.
  for (const auto& r : up) active[r.at("lpp")];
  static const struct {
    const char* file;
    const char* field;
  } kActivity[] = {{"p_uw.dbf", "rmc"}, {"p_ug.dbf", "wrmc"}, {"p_uz.dbf", "wrmc"}};
  for (const auto& a : kActivity) {
    for (const auto& r : ReadRows(firm + a.file)) {
      // The comparison is strict: a month equal to the cut-off does not keep the holder active.
      if (r.at(a.field) > cutoff) active[r.at("lpp_up")].insert(a.file);
    }
  }
  int open_ended = 0;
  for (const auto& r : ReadRows(firm + "p_um.dbf")) {
    if (r.at("p6").empty()) ++open_ended;
    // A record without an end date is still running and keeps its holder active; otherwise the
    // month of its end must be later than the cut-off.
    if (r.at("p6").empty() || r.at("p6").substr(0, 6) > cutoff) {
      active[r.at("lpp_up")].insert("p_um.dbf");
    }
  }
  EXPECT_GE(open_ended, 1);
  // The distinct combinations of tables found among the holders. With {p_uw}, {p_uw, p_ug} and {},
  // p_uw occurs alone but p_ug does not, since it is seen only beside another table.
  std::set<std::set<std::string>> alone;
  for (const auto& [lpp, tables] : active) alone.insert(tables);
  for (const char* table : {"p_uw.dbf", "p_ug.dbf", "p_uz.dbf", "p_um.dbf"}) {
    EXPECT_TRUE(alone.count({table})) << table << " alone";
  }
  EXPECT_TRUE(alone.count({})) << "a holder active before the cut-off only";

  // Payroll history of every year, for employees only; one employee is also
  // paid in 2017 and 2018 (archive years on both sides of a rule of the
  // employment payroll lists), whatever the history's length.
  std::set<std::string> years;
  for (const auto& r : ReadRows(firm + "p_h.dbf")) {
    EXPECT_TRUE(employee_numbers.count(r.at("lpp_p")));
    years.insert(r.at("wmc").substr(0, 4));
  }
  std::set<std::string> expected_years;
  // With years = 1 this runs once, for the last year. The two archive years are added in every
  // case, and the set absorbs them if the range already covers them.
  for (int y = kDemoLastYear - options.years + 1; y <= kDemoLastYear; ++y) {
    expected_years.insert(std::to_string(y));
  }
  expected_years.insert({"2017", "2018"});
  // Equality, not inclusion: a year outside the expected ones is an error as well.
  EXPECT_EQ(years, expected_years);
}

TEST(DemoFirmTest, ThePersonsShowEveryRuleOfTheSelection) {
  // The last case is the hardest: every rule has to show in the fewest rows allowed and with a
  // single year of history.
  static const DemoOptions kCases[] = {
      {},
      {.seed = 99},
      {.employees = kMinDemoEmployees, .holders = kMinDemoHolders, .years = 1, .seed = 3},
  };
  for (const DemoOptions& options : kCases) {
    SCOPED_TRACE("seed " + std::to_string(options.seed));
    ExpectEveryRuleOfTheSelection(options);
  }
}

TEST(DemoFirmTest, GarnishmentsShowTheAccountAndAmountRules) {
  TempDir dir;
  WriteDemoHome(dir.path(), DemoOptions());
  const std::string firm = dir / "h/zyl22/firma1/";
  int blanks = 0, dashes = 0, empty = 0;
  for (const auto& r : ReadRows(firm + "p_alk.dbf")) {
    blanks += r.at("konto").find(' ') != std::string::npos;
    dashes += r.at("konto").find('-') != std::string::npos;
    empty += r.at("konto").empty();
    if (!r.at("konto").empty()) {
      // ONLY_NUM drops the blanks and dashes, so however the account is written, the 26 digits of
      // a Polish account number must remain.
      EXPECT_EQ(host::ONLY_NUM(r.at("konto")).size(), 26u);
    }
  }
  EXPECT_GE(blanks, 1);
  EXPECT_GE(dashes, 1);
  EXPECT_GE(empty, 1);
  std::set<std::string> creditors, employees;
  for (const auto& r : ReadRows(firm + "p_alk.dbf")) creditors.insert(r.at("lpp"));
  for (const auto& r : ReadRows(firm + "p_p.dbf")) employees.insert(r.at("lpp"));
  int maintenance = 0, others = 0, overpaid = 0, unknown_creditor = 0;
  for (const auto& r : ReadRows(firm + "p_alu.dbf")) {
    (r.at("typ") == "1" ? maintenance : others)++;
    // Converted to numbers first, because as text "900" would rank above "1000".
    overpaid += std::stod(r.at("suma")) > std::stod(r.at("kwota"));
    unknown_creditor += creditors.count(r.at("lpp_alk")) == 0;
    EXPECT_TRUE(employees.count(r.at("lpp_p"))) << r.at("lpp_p");
  }
  EXPECT_GE(maintenance, 1);
  EXPECT_GE(others, 1);
  EXPECT_GE(overpaid, 1);
  // Exact where the others are minimums: one row refers to a creditor that p_alk lacks, and all
  // the remaining rows must find theirs.
  EXPECT_EQ(unknown_creditor, 1);
}

// An independent reader sees the tables whole, Polish letters intact.
TEST(DemoFirmTest, DbfreadReadsTheTablesInCodePage852) {
  TempDir dir;
  WriteDemoHome(dir.path(), DemoOptions());
  const std::string script = dir / "read.py";
  {
    std::FILE* f = std::fopen(script.c_str(), "w");
    ASSERT_NE(f, nullptr);
    // The script prints the path and row count of each table, then the firm's name, then each
    // Polish letter met in the employees' names once. The checks below search this output.
    std::fputs(
        "import sys, glob, os\n"
        "from dbfread import DBF\n"
        "root = sys.argv[1]\n"
        "for path in sorted(glob.glob(root + '/h/zyl22/**/*.dbf', recursive=True)):\n"
        "    rows = list(DBF(path, encoding='cp852', char_decode_errors='strict'))\n"
        "    print(os.path.relpath(path, root), len(rows))\n"
        "print('FIRMA', list(DBF(root + '/h/zyl22/ins.dbf', encoding='cp852'))[0]['FIRMA'])\n"
        "names = ' '.join(r['P7'] + ' ' + r['P8'] for r in DBF(root + "
        "'/h/zyl22/firma1/p_p.dbf', encoding='cp852'))\n"
        "print('LETTERS', ''.join(sorted(set(c for c in names if c in "
        "'ąćęłńóśźżĄĆĘŁŃÓŚŹŻ'))))\n",
        f);
    // Closing flushes the buffer, so the whole script is on disk before Python opens it.
    std::fclose(f);
  }
  // Standard error is merged in, so that a Python traceback, say for a missing dbfread, appears in
  // the failure message.
  const std::string command = "/usr/bin/python3 " + script + " " + dir.path() + " 2>&1";
  std::FILE* p = popen(command.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, p)) out.append(buffer, n);
  // The result is a wait status, zero only if the script ran to its end and exited with 0.
  ASSERT_EQ(pclose(p), 0) << out;
  // The row counts are those of a default DemoOptions and have to change with it. The newline
  // keeps 40 from matching 400.
  EXPECT_NE(out.find("h/zyl22/firma1/p_p.dbf 40\n"), std::string::npos) << out;
  EXPECT_NE(out.find("h/zyl22/firma1/p_up.dbf 25\n"), std::string::npos) << out;
  EXPECT_NE(out.find("FIRMA Przedsiębiorstwo Handlowe \"Łąka\" Sp. z o.o."), std::string::npos)
      << out;
  const size_t letters = out.find("LETTERS ");
  ASSERT_NE(letters, std::string::npos) << out;
  // Most of the Polish letters occur in the employees' names.
  EXPECT_GE(host::Utf8Length(out.substr(letters + 8, out.find('\n', letters) - letters - 8)), 8)
      << out;
}

}  // namespace
}  // namespace zyl::app
