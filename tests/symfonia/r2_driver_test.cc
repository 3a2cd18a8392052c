/*
 * Runs the R2 export in process over a small firm on disk and checks what it returns, shows and
 * writes. The tests share one path: prepare the firm, queue replies in the scripted dialogs, run
 * the tool, then compare the recorded boxes and the bytes in the folders. Replies have to be
 * queued before the run, because the tool takes them while it is running. Boxes are told apart by
 * kind: "4" is the counts question, "3" an error or refusal, "2" the notice of completion.
 */
#include "symfonia/r2_driver.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/base/codepage.h"
#include "host/runtime/runtime.h"
#include "host/testing/dialogs_scripted.h"
#include "symfonia/r2_dane_personalne.h"
#include "symfonia/r2_firm.h"

namespace zyl::symfonia {
namespace {

using host::ToolOutcome;
using test::R2Firm;
using test::ReadBytes;
using test::Snapshot;

constexpr const char kBothKinds[] = "DATA=2022.01.15\nUMZ=TAK\nUMP=TAK\n";

host::ToolOutcome RunExport(R2Firm& f) {
  return host::RunTool(f.runtime(), [] { return EKSPORTUJ_R2SYMFONIA(); });
}

// Files no run may touch: an older export, a firm's table and another
// export's file beside the configuration file, a work file.
void WriteBystanders(const R2Firm& f) {
  // This bystander bears the export's own file name, so an early end must leave it alone while a
  // completed run replaces it.
  test::WriteBytes(f.out() + kR2PersonalFile, "older export\r\n");
  test::WriteBytes(f.out() + "p_p.dbf", "not a table of this export");
  test::WriteBytes(f.out() + "02 kadry.csv", "enova");
  test::WriteBytes(f.work() + "aa.csv", "work");
}

struct EarlyEnd {
  const char* name;
  bool firm_chosen;
  bool persons;                       // the firm has persons at all
  std::optional<const char*> config;  // nullopt: the chooser is cancelled
  std::optional<const char*> answer;  // nullopt: the question is closed
  // Compared as a whole list, so an empty one demands that no such notice appeared.
  std::vector<std::string> errors;    // the kind "3" notices
  bool asked;                         // the counts question was shown
};

// Cases that must stop before the question still queue "Eksportuj": if the question came up after
// all, the export would be written and the snapshot would differ. An empty person list ends
// silently, whereas filters that leave nobody bring kNobodyNotice. T and TAKE resemble TAK but do
// not switch a kind on.
const EarlyEnd kEarlyEnds[] = {
    {"no firm", false, true, kBothKinds, "Eksportuj", {kNoFirmNotice}, false},
    {"chooser cancelled", true, true, std::nullopt, "Eksportuj", {}, false},
    {"empty person list", true, false, kBothKinds, "Eksportuj", {}, false},
    {"neither kind", true, true, "umz=nie\nUMP = Nie\n", "Eksportuj", {kNobodyNotice}, false},
    {"no kind given as TAK", true, true, "UMZ=T\nUMP=TAKE\n", "Eksportuj", {kNobodyNotice}, false},
    {"declined", true, true, kBothKinds, "Rezygnuje", {}, true},
    {"question closed", true, true, kBothKinds, std::nullopt, {}, true},
};

TEST(R2DriverTest, EveryEarlyEndLeavesEveryFolderAsItWas) {
  for (const EarlyEnd& c : kEarlyEnds) {
    R2Firm f;
    if (c.persons) {
      test::WriteGoldenFirm(f);
    } else {
      test::WriteFirm(f.firm(), {});
    }
    // The persons stay on disk, so the early end can only come from the missing choice of firm.
    if (!c.firm_chosen) f.runtime().settings().Qsys(34) = 0;
    if (c.config) {
      f.dialogs().QueueFile(f.WriteConfig(*c.config));
    } else {
      // A usable configuration lies under the name the chooser proposes, so a run that fell back
      // on it after the cancel would be noticed.
      f.WriteConfig(kBothKinds);
      f.dialogs().QueueFile(std::nullopt);
    }
    if (c.answer) f.dialogs().Answer(*c.answer);
    WriteBystanders(f);
    // Taken after the last write of the setup; anything written later would count as a change made
    // by the run.
    const auto before = Snapshot(f.root());

    EXPECT_EQ(RunExport(f), ToolOutcome::kEndedEarly) << c.name;
    EXPECT_EQ(Snapshot(f.root()), before) << c.name;
    EXPECT_EQ(f.dialogs().Texts("3"), c.errors) << c.name;
    for (const host::AlarmBox& box : f.dialogs().Boxes("3")) {
      EXPECT_EQ(box.icon, "B") << c.name;
      EXPECT_EQ(box.width, 200) << c.name;
    }
    EXPECT_EQ(f.dialogs().Texts("4").size(), c.asked ? 1u : 0u) << c.name;
    EXPECT_TRUE(f.dialogs().Texts("2").empty()) << c.name;
  }
}

TEST(R2DriverTest, ChooserAndQuestionAsTheOperatorSeesThem) {
  R2Firm f;
  test::WriteGoldenFirm(f);
  f.dialogs().QueueFile(f.WriteConfig(kBothKinds));
  // Declining is enough here, since both dialogs have been shown by then.
  f.dialogs().Answer("Rezygnuje");
  ASSERT_EQ(RunExport(f), ToolOutcome::kEndedEarly);

  const auto requests = f.dialogs().Of(host::DialogEvent::Type::kFileRequest);
  ASSERT_EQ(requests.size(), 1u);
  const host::FileRequest& request = requests[0].file;
  EXPECT_EQ(request.key, "SVurdo");
  EXPECT_EQ(request.title, "Konfiguracja eksportu do R2");
  EXPECT_EQ(request.proposed, "R2_konfiguracja.txt");
  EXPECT_EQ(
      request.filters,
      (std::vector<std::pair<std::string, std::string>>{{"Plik R2_konfiguracja.txt", "*.txt"}}));
  EXPECT_EQ(request.extension, ".txt");

  // The counts follow from the golden firm: of five pp rows the leaver of 2021 drops out, and of
  // the other four only 000001 has a linked holder, which gives 3 and 1. Holder 000104, linked to
  // a number pp lacks, raises the middle count to 2. Holders 000102, 000103 and 000105 make the
  // last 3.
  const std::vector<host::AlarmBox> questions = f.dialogs().Boxes("4");
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].icon, "I");
  EXPECT_EQ(questions[0].buttons, (std::vector<std::string>{"Eksportuj", "Rezygnuje"}));
  // Five employees (two with civil contracts) and three holders only.
  EXPECT_EQ(questions[0].text,
            "\\L   3 -> Ilość pracowników tylko na umowę o pracę;"
            "   2 -> Ilość pracowników na umowę o pracę + zlecenie;"
            "   3 -> Ilość pracowników tylko na umowę zlecenie");
}

// The golden file's lines by person number.
std::map<std::string, std::string> GoldenLines() {
  const std::string bytes = ReadBytes(std::string(ZYL_TEST_DATA) + "/r2/dane_personalne.csv");
  std::map<std::string, std::string> lines;
  // Starts behind the header row. Every line, the last included, must end in CRLF: a failed find
  // plus 2 wraps to 1 and the walk would begin again without end.
  size_t pos = bytes.find("\r\n") + 2;
  while (pos < bytes.size()) {
    const size_t end = bytes.find("\r\n", pos) + 2;
    // The key is the four digits after the line's first character, such as 0005; the value keeps
    // its CRLF so that lines can be joined as they are.
    lines[bytes.substr(pos + 1, 4)] = bytes.substr(pos, end - pos);
    pos = end;
  }
  return lines;
}

struct KindCase {
  // Holds the kind lines only; the test puts the DATA line in front.
  const char* config;
  const char* question;
  std::vector<std::string> numbers;  // the lines written, numbers kept from the selection
};

// Persons with both contracts go with UMP: UMP=nie zeroes the first two counts, UMZ=nie only the
// third. Numbers are not closed up after filtering, hence the gap between 0006 and 0008.
const KindCase kKindCases[] = {
    {"UMP=nie\nUMZ=tak\n",
     "\\L   0 -> Ilość pracowników tylko na umowę o pracę;"
     "   0 -> Ilość pracowników na umowę o pracę + zlecenie;"
     "   3 -> Ilość pracowników tylko na umowę zlecenie",
     {"0005", "0006", "0008"}},
    {"UMP=tak\nUMZ=nie\n",
     "\\L   3 -> Ilość pracowników tylko na umowę o pracę;"
     "   2 -> Ilość pracowników na umowę o pracę + zlecenie;"
     "   0 -> Ilość pracowników tylko na umowę zlecenie",
     {"0001", "0002", "0003", "0004", "0007"}},
};

TEST(R2DriverTest, ContractKindFilters) {
  const std::map<std::string, std::string> golden = GoldenLines();
  const std::string all = ReadBytes(std::string(ZYL_TEST_DATA) + "/r2/dane_personalne.csv");
  for (const KindCase& c : kKindCases) {
    R2Firm f;
    test::WriteGoldenFirm(f);
    f.dialogs().QueueFile(f.WriteConfig(std::string("DATA=2022.01.15\n") + c.config));
    f.dialogs().Answer("Eksportuj");
    ASSERT_EQ(RunExport(f), ToolOutcome::kCompleted) << c.config;
    EXPECT_EQ(f.dialogs().Texts("4"), std::vector<std::string>{c.question}) << c.config;
    std::string expected = all.substr(0, all.find("\r\n") + 2);
    // at() throws for a number the golden file lacks, so a wrong table entry fails the test.
    for (const std::string& nr : c.numbers) expected += golden.at(nr);
    EXPECT_EQ(ReadBytes(f.out() + kR2PersonalFile), expected) << c.config;
  }
}

TEST(R2DriverTest, ConfirmedRunReplacesOnlyItsOwnFile) {
  R2Firm f;
  test::WriteGoldenFirm(f);
  f.dialogs().QueueFile(f.WriteConfig(kBothKinds));
  f.dialogs().Answer("Eksportuj");
  WriteBystanders(f);
  // The state before the run with one entry exchanged below, so equality also rules out files
  // added, removed or altered elsewhere.
  auto expected = Snapshot(f.root());
  ASSERT_EQ(RunExport(f), ToolOutcome::kCompleted);
  expected["out/" + std::string(kR2PersonalFile)] =
      ReadBytes(std::string(ZYL_TEST_DATA) + "/r2/dane_personalne.csv");
  EXPECT_EQ(Snapshot(f.root()), expected);
  const std::vector<host::AlarmBox> done = f.dialogs().Boxes("2");
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].text, kDoneNotice);
  EXPECT_EQ(done[0].icon, "I");
  EXPECT_EQ(done[0].width, 200);
}

TEST(R2DriverTest, UnreadableConfigurationIsAnErrorNamingIt) {
  R2Firm f;
  test::WriteGoldenFirm(f);
  // No such file is ever created, so the chooser returns a path that cannot be read.
  f.dialogs().QueueFile(f.out() + "brak.txt");
  EXPECT_EQ(RunExport(f), ToolOutcome::kError);
  const std::vector<std::string> errors = f.dialogs().Texts("3");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("brak.txt"), std::string::npos) << errors[0];
  EXPECT_FALSE(std::filesystem::exists(f.out() + kR2PersonalFile));
}

// A mistyped cut-off ends the run before anything is asked or written; the
// operator's forms of a date are read as dates.
TEST(R2DriverTest, CutoffDateAsTheOperatorWritesIt) {
  {
    R2Firm f;
    test::WriteGoldenFirm(f);
    // DATA stands on the third line so that the reported "wiersz 3" must be a real position.
    // Without the trailing x the date would be valid.
    const std::string config = f.WriteConfig("UMZ=TAK\nUMP=TAK\nDATA=2022.3.31x\n");
    f.dialogs().QueueFile(config);
    f.dialogs().Answer("Eksportuj");
    WriteBystanders(f);
    const auto before = Snapshot(f.root());
    EXPECT_EQ(RunExport(f), ToolOutcome::kError);
    EXPECT_EQ(Snapshot(f.root()), before);
    const std::vector<std::string> errors = f.dialogs().Texts("3");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(config), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("wiersz 3"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("DATA=2022.3.31x"), std::string::npos) << errors[0];
    EXPECT_TRUE(f.dialogs().Texts("4").empty());
  }
  {
    // 2022.1.15 is the golden run's cut-off: the leaver of 2021 stays out.
    R2Firm f;
    test::WriteGoldenFirm(f);
    // A month without its leading zero must give the same bytes as 2022.01.15.
    f.dialogs().QueueFile(f.WriteConfig("DATA=2022.1.15\nUMZ=TAK\nUMP=TAK\n"));
    f.dialogs().Answer("Eksportuj");
    ASSERT_EQ(RunExport(f), ToolOutcome::kCompleted);
    EXPECT_EQ(ReadBytes(f.out() + kR2PersonalFile),
              ReadBytes(std::string(ZYL_TEST_DATA) + "/r2/dane_personalne.csv"));
  }
}

}  // namespace
}  // namespace zyl::symfonia
