// The source usage report over a few tiny sources built in the test.
#include "maintenance/check_funkcje.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "host/runtime/runtime.h"
#include "support/scripted_firm.h"
#include "support/test_files.h"

namespace zyl::maintenance {
namespace {

namespace fs = std::filesystem;

// One source line per row, in file order, with the rule it shows.
struct SourceLine {
  const char* file;
  const char* line;
  // For the reader only: the code never uses this field.
  const char* rule;
};

// Rows of one file must stay in order, as the report lists functions by file and then by line. A
// function counts as used when its lower-case name with the opening bracket occurs anywhere in a
// line read as code, which is why budget( uses get(. Definition lines are no uses, or each
// function would use itself. A row added or removed here can change both the count and the list in
// kReport.
const SourceLine kSources[] = {
    {"a.prg", "FUNCTION Uzywana(x)", "collected in lower case, used in b.prg"},
    {"a.prg", "function nieuzywana()", "used nowhere: reported"},
    {"a.prg", "  PROCEDURE  Proc1", "a procedure, trimmed, no bracket: proc1( reported"},
    {"a.prg", "function zachowana() //*zachowaj", "kept: not collected"},
    {"a.prg", "* function gwiazdka()", "a comment line: not collected"},
    {"a.prg", "// function komentarz()", "nothing before //: not collected"},
    {"a.prg", "x := 1 // function wkomentarzu()", "a definition after //: not collected"},
    {"a.prg", "function get(a)", "used inside budget( in b.prg"},
    {"a.prg", "function wolana_w_komentarzu()", "called only after //: reported"},
    {"a.prg", "function wolana_gwiazdka()", "called only on a * line: reported"},
    {"a.prg", "function wolana_spacja()", "called on a line of blanks and then *: used"},
    {"a.prg", "function w_definicji()", "called only on a method line: reported"},
    {"a.prg", "function przez_nazwe()", "called by name through fun_from_dll: used"},
    {"a.prg", "function dwa()", "defined twice: two entries, both reported"},
    {"a.prg", "function uzywana_w_moxel()", "called only in moxel1.prg: used"},
    {"a.prg", "function\tz_tabem()", "a tab is no keyword blank: not collected"},
    {"a.prg", "Function Zap\xC1\xDA\xC0\xDB()", "bytes above ASCII are no letters: kept"},
    {"a.prg", "function ()", "no name: held as a bracket, used by any line with one"},
    {"b.prg", "function dwa()", "the second definition"},
    {"b.prg", "x := uzywana(1) + uzywana_w_moxel", "the use of uzywana("},
    {"b.prg", "y := budget(2)", "get( stands inside budget("},
    {"b.prg", "// wolana_w_komentarzu()", "a commented-out call"},
    {"b.prg", "z := 1 // wolana_w_komentarzu()", "a call after //"},
    {"b.prg", "* wolana_gwiazdka()", "a call on a * line"},
    {"b.prg", "   * wolana_spacja()", "blanks and then *: read as code"},
    {"b.prg", "method m() w_definicji()", "a call on a method line"},
    {"b.prg", "fun_from_dll(\"PRZEZ_NAZWE\")", "by name, without a bracket"},
    {"b.prg", "Procedure Druga", "reported"},
    {"getsys.prg", "procedure z_getsys", "not collected"},
    {"moxel1.prg", "function w_moxel()", "not collected"},
    {"moxel1.prg", "a := uzywana_w_moxel()", "a call in moxel1.prg counts"},
    {"UPPER.PRG", "FUNCTION Wielka()", "an upper-case file name: read, reported"},
};

// Sixteen definitions are collected and ten are reported. The other six have a use: uzywana, get,
// wolana_spacja, przez_nazwe, uzywana_w_moxel and the nameless bracket. dwa is counted twice
// because each definition is an entry of its own. Names come out in lower case, but bytes above
// ASCII stay as they were.
constexpr const char kReport[] =
    "Raport: (ilosc zbadanych funkcji=16)\r\n"
    "nieuzywana()\r\n"
    "proc1()\r\n"
    "wolana_w_komentarzu()\r\n"
    "wolana_gwiazdka()\r\n"
    "w_definicji()\r\n"
    "dwa()\r\n"
    "zap\xC1\xDA\xC0\xDB()\r\n"
    "dwa()\r\n"
    "druga()\r\n"
    "wielka()\r\n";

class CheckFunkcjeTest : public testing::Test {
 protected:
  void SetUp() override {
    // sources_ ends with a slash and report_ does not, and the tests join names to them
    // accordingly. Only the source folder is made here, so the tool has to create the report
    // folder itself.
    sources_ = firm_.root() + "/zrodla/";
    report_ = firm_.root() + "/raport/Funkcje";
    fs::create_directories(sources_);
    firm_.runtime().settings().tools()["funkcje_zrodla"] = sources_;
    firm_.runtime().settings().tools()["funkcje_raport"] = report_;
    std::map<std::string, std::string> files;
    // Rows are gathered by file name, so each file gets its rows in table order, each ended with
    // CRLF.
    for (const SourceLine& s : kSources) files[s.file] += std::string(s.line) + "\r\n";
    for (const auto& [name, bytes] : files) test::WriteBytes(sources_ + name, bytes);
  }
  host::ToolOutcome Run() {
    return host::RunTool(firm_.runtime(), [] {
      CHECK_FUNKCJE();
      return true;
    });
  }
  std::string Report() const { return test::ReadBytes(report_ + "/Raport.txt"); }

  test::ScriptedFirm firm_;
  std::string sources_;
  std::string report_;
};

TEST_F(CheckFunkcjeTest, ReportsTheFunctionsNoLineUses) {
  ASSERT_EQ(Run(), host::ToolOutcome::kCompleted);
  EXPECT_EQ(Report(), kReport);
  // The sources are copied beside the report; the source folder is as it was.
  EXPECT_EQ(test::Snapshot(report_).size(), 6u);
  // The copy keeps the upper-case name, though the progress text below shows it in lower case.
  EXPECT_EQ(test::ReadBytes(report_ + "/UPPER.PRG"), test::ReadBytes(sources_ + "UPPER.PRG"));

  std::vector<std::string> progress;
  for (const auto& e : firm_.dialogs().events()) {
    // Brackets mark the start of a progress display, so one list shows both the two passes and the
    // files within each. Each pass names five files, even getsys.prg, whose definitions are not
    // collected.
    if (e.type == host::DialogEvent::Type::kProgressStart) progress.push_back("[" + e.text + "]");
    if (e.type == host::DialogEvent::Type::kProgressStep) progress.push_back(e.text);
  }
  const std::vector<std::string> files = {"a.prg...", "b.prg...", "getsys.prg...", "moxel1.prg...",
                                          "upper.prg..."};
  std::vector<std::string> expected = {"[Obliczam....]"};
  expected.insert(expected.end(), files.begin(), files.end());
  expected.push_back("[Sprawdzam wystepowanie...]");
  expected.insert(expected.end(), files.begin(), files.end());
  EXPECT_EQ(progress, expected);
  EXPECT_FALSE(firm_.dialogs().progress_open());
  EXPECT_TRUE(firm_.dialogs().Texts("2").empty());
}

TEST_F(CheckFunkcjeTest, AStaleCopyInTheReportFolderIsNotRead) {
  fs::create_directories(report_);
  // An earlier run's copy of a source since removed: its definition and
  // its call must change nothing.
  test::WriteBytes(report_ + "/stara.prg", "function stara()\r\nx := nieuzywana()\r\n");
  ASSERT_EQ(Run(), host::ToolOutcome::kCompleted);
  // Had the stale copy been read, stara would raise the count to 17 and the call would take
  // nieuzywana off the list.
  EXPECT_EQ(Report(), kReport);
  EXPECT_TRUE(fs::exists(report_ + "/stara.prg"));  // nothing is deleted
}

// A copy already holding its source's bytes is left; one that differs, in
// bytes alone or in size too, is made anew before it is read.
TEST_F(CheckFunkcjeTest, ACopyThatDiffersFromItsSourceIsMadeAnew) {
  ASSERT_EQ(Run(), host::ToolOutcome::kCompleted);
  const std::string source = test::ReadBytes(sources_ + "a.prg");
  // The first earlier copy has the size of the source, so comparing sizes alone would leave it
  // wrong; the second is shorter. Each is planted after a good run, and the report must come out
  // the same.
  for (const std::string& earlier :
       {std::string(source.size(), 'x'), std::string("function x()")}) {
    test::WriteBytes(report_ + "/a.prg", earlier);
    ASSERT_EQ(Run(), host::ToolOutcome::kCompleted);
    EXPECT_EQ(test::ReadBytes(report_ + "/a.prg"), source);
    EXPECT_EQ(Report(), kReport);
  }
}

// Lines end with LF as well as CRLF, and a last line without an end is a
// line: definitions in either are collected whole.
TEST_F(CheckFunkcjeTest, LinesEndAsTheTextFileReadsThem) {
  test::WriteBytes(sources_ + "c.prg", "function po_lf()\nx := 1\r\nfunction ostatnia()");
  ASSERT_EQ(Run(), host::ToolOutcome::kCompleted);
  const std::string report = Report();
  // c.prg comes after b.prg in file order, and its two definitions stand together, as x := 1
  // defines nothing. They raise the 16 to 18.
  EXPECT_NE(report.find("\r\npo_lf()\r\nostatnia()\r\n"), std::string::npos) << report;
  EXPECT_NE(report.find("funkcji=18)"), std::string::npos) << report;
}

TEST_F(CheckFunkcjeTest, ASourceThatCannotBeReadGivesNoReport) {
  static const struct {
    const char* name;
    bool missing_folder;  // else: a source that cannot be read
    const char* named;
  } cases[] = {
      {"missing source folder", true, "zrodla_brak"},
      {"unreadable source", false, "zly.prg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::create_directories(report_);
    // An old report is planted to show that a failed run leaves it as it was and does not write
    // half a new one.
    test::WriteBytes(report_ + "/Raport.txt", "Raport: stary\r\n");
    if (c.missing_folder) {
      firm_.runtime().settings().tools()["funkcje_zrodla"] = firm_.root() + "/zrodla_brak/";
    } else {
      // The first case pointed the setting at a missing folder, so it is set back here.
      firm_.runtime().settings().tools()["funkcje_zrodla"] = sources_;
      // The link opens like a file, but a read from its start fails because address 0 of the
      // process is not mapped.
      fs::create_symlink("/proc/self/mem", sources_ + "zly.prg");  // reading it fails
    }
    // Messages pile up over the cases, so the count before the run tells whether this run added
    // exactly one.
    const size_t boxes = firm_.dialogs().Texts("3").size();
    EXPECT_EQ(Run(), host::ToolOutcome::kError);
    const auto errors = firm_.dialogs().Texts("3");
    ASSERT_EQ(errors.size(), boxes + 1);
    EXPECT_NE(errors.back().find(c.named), std::string::npos) << errors.back();
    EXPECT_EQ(Report(), "Raport: stary\r\n");
  }
}

}  // namespace
}  // namespace zyl::maintenance
