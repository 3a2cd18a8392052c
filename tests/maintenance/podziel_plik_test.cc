// The file splitter on small files built in the test.
#include "maintenance/podziel_plik.h"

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
using Lines = std::vector<std::string>;

// Every line gets its CR LF, the last one included, so an empty list gives no bytes at all and
// Crlf({"h"}) gives "h\r\n".
std::string Crlf(const Lines& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// Data lines "w1".."wN" after the header "h".
Lines Numbered(int from, int to) {
  Lines lines;
  // Both bounds are inclusive: Numbered(6, 7) gives w6 and w7, and from > to gives an empty list.
  for (int i = from; i <= to; ++i) lines.push_back("w" + std::to_string(i));
  return lines;
}

// The data comes by value, so the header goes into a copy and the caller's list stays as it was.
Lines WithHeader(Lines data) {
  data.insert(data.begin(), "h");
  return data;
}

// Each test has its own scripted firm, so files and recorded dialogs never pass from one test to
// the next. Within a test they pile up, which is why the loops below clear the folder or compare
// box counts.
class PodzielPlikTest : public testing::Test {
 protected:
  // The tool runs inside RunTool, which turns its end into an outcome: an error arrives here as
  // kError with a recorded box instead of an exception in the test. The line limit stays a
  // host::Value so that numbers, text and nil can all be tried.
  host::ToolOutcome Split(const std::string& input, const std::string& base, host::Value lines) {
    return host::RunTool(firm_.runtime(),
                         [&] { return PODZIEL_PLIK(input, host::Value("-"), base, lines); });
  }
  // The path ends with a slash, so tests append a file name or the base of the part names
  // directly.
  std::string Dir() const { return firm_.root() + "/out/"; }
  void SetUp() override { fs::create_directories(Dir()); }

  test::ScriptedFirm firm_;
};

// The cases follow one rule: with d data lines and a limit of n there are d / n + 1 parts, in
// whole division, each opened by the header. Ten lines by 5 give 10 / 5 + 1 = 3 parts, the third
// with the header alone, while 7 by 5 give 2. Limits of 0 and -1 act as 1. Whatever the line ends
// of the input, the parts have CR LF, but a further CR before a CR LF stays in the line's text, as
// in "w3\r".
TEST_F(PodzielPlikTest, SplitsIntoPartsWithTheHeader) {
  static const struct {
    const char* name;
    std::string input;  // bytes
    const char* input_name;
    host::Value lines;
    std::vector<Lines> parts;  // part 1, 2, ... as lines
  } cases[] = {
      {"10 by 5",
       Crlf(WithHeader(Numbered(1, 10))),
       "a.csv",
       5,
       {WithHeader(Numbered(1, 5)), WithHeader(Numbered(6, 10)), {"h"}}},
      {"7 by 5",
       Crlf(WithHeader(Numbered(1, 7))),
       "a.csv",
       5,
       {WithHeader(Numbered(1, 5)), WithHeader(Numbered(6, 7))}},
      {"header only", "h\r\n", "a.csv", 5, {{"h"}}},
      {"n = 1", Crlf(WithHeader(Numbered(1, 2))), "a.csv", 1, {{"h", "w1"}, {"h", "w2"}, {"h"}}},
      {"n = 0", Crlf(WithHeader(Numbered(1, 2))), "a.csv", 0, {{"h", "w1"}, {"h", "w2"}, {"h"}}},
      {"n = -1", Crlf(WithHeader(Numbered(1, 2))), "a.csv", -1, {{"h", "w1"}, {"h", "w2"}, {"h"}}},
      {"n as text",
       Crlf(WithHeader(Numbered(1, 3))),
       "a.csv",
       "2",
       {{"h", "w1", "w2"}, {"h", "w3"}}},
      {".txt input", "h\r\nw1\r\n", "a.txt", 5, {{"h", "w1"}}},
      {"a limit past what a count holds: one part",
       Crlf(WithHeader(Numbered(1, 3))),
       "a.csv",
       "99999999999999999999999",
       {WithHeader(Numbered(1, 3))}},
      {"a whole number written with a point",
       Crlf(WithHeader(Numbered(1, 3))),
       "a.csv",
       "2.0",
       {{"h", "w1", "w2"}, {"h", "w3"}}},
      {"LF input", "h\nw1\nw2\n", "a.csv", 5, {{"h", "w1", "w2"}}},
      {"mixed line ends",
       "h\r\nw1\nw2\r\nw3\r\r\nw4\r\nw5",
       "a.csv",
       3,
       {{"h", "w1", "w2", "w3\r"}, {"h", "w4", "w5"}}},
      {"last line without its end", "h\r\nw1\r\nw2", "a.csv", 5, {{"h", "w1", "w2"}}},
      {"empty lines kept", "h\r\n\r\nw2\r\n", "a.csv", 5, {{"h", "", "w2"}}},
      {"code page 852 bytes",
       "Nazwisko;Imi\xa9\r\n\xa3\xa5ka;\xbd\xa6\r\n",
       "a.csv",
       5,
       {{"Nazwisko;Imi\xa9", "\xa3\xa5ka;\xbd\xa6"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Parts of the previous case would otherwise show up in the snapshot, and the tool would
    // report those past its last part in a box, failing the check for no dialogs.
    fs::remove_all(Dir());
    fs::create_directories(Dir());
    test::WriteBytes(Dir() + c.input_name, c.input);
    ASSERT_EQ(Split(Dir() + c.input_name, Dir() + "czesc", c.lines), host::ToolOutcome::kCompleted);
    std::vector<std::string> expected_files = {c.input_name};
    for (size_t i = 0; i < c.parts.size(); ++i) {
      // PartName counts parts from 1 while i counts from 0. It is not given the input's name, so
      // the .txt case expects the same part names as the others.
      const std::string name = fs::path(PartName(Dir() + "czesc", long(i + 1))).filename();
      expected_files.push_back(name);
      EXPECT_EQ(test::ReadBytes(Dir() + name), Crlf(c.parts[i])) << name;
    }
    std::vector<std::string> files;
    for (const auto& [name, bytes] : test::Snapshot(Dir())) files.push_back(name);
    // Snapshot walks the files in name order, so the expected names are sorted to match. Comparing
    // the whole lists also catches an extra part or a temporary file left behind.
    std::sort(expected_files.begin(), expected_files.end());
    EXPECT_EQ(files, expected_files);
    EXPECT_TRUE(firm_.dialogs().events().empty());
  }
}

TEST_F(PodzielPlikTest, PartsPast999HaveAsManyDigitsAsTheyNeed) {
  test::WriteBytes(Dir() + "a.csv", Crlf(WithHeader(Numbered(1, 1000))));
  ASSERT_EQ(Split(Dir() + "a.csv", Dir() + "p", 1), host::ToolOutcome::kCompleted);
  const auto files = test::Snapshot(Dir());
  // One line per part gives 1000 / 1 + 1 = 1001 parts, the last with only the header; the other
  // file is the input.
  EXPECT_EQ(files.size(), 1 + 1001u);
  EXPECT_EQ(files.at("p000.csv"), "h\r\nw1\r\n");
  EXPECT_EQ(files.at("p_002.csv"), "h\r\nw2\r\n");
  EXPECT_EQ(files.at("p_999.csv"), "h\r\nw999\r\n");
  EXPECT_EQ(files.at("p_1000.csv"), "h\r\nw1000\r\n");
  EXPECT_EQ(files.at("p_1001.csv"), "h\r\n");
  // Part 1 is p000.csv, with no underscore and the number 000, so the name p_001.csv is never
  // used.
  EXPECT_EQ(files.count("p_001.csv"), 0u);
}

// Six lines by 5 need two parts, lista000.csv and lista_002.csv, and each in turn is the input.
// Writing the part would destroy the file being read. In the second case the clash is with part 2,
// so it has to be found before part 1 is written.
TEST_F(PodzielPlikTest, AnInputThatWouldBeAPartIsRefusedWithNothingWritten) {
  for (const char* input : {"lista000.csv", "lista_002.csv"}) {
    SCOPED_TRACE(input);
    fs::remove_all(Dir());
    fs::create_directories(Dir());
    test::WriteBytes(Dir() + input, Crlf(WithHeader(Numbered(1, 6))));
    const auto before = test::Snapshot(Dir());
    EXPECT_EQ(Split(Dir() + input, Dir() + "lista", 5), host::ToolOutcome::kError);
    EXPECT_EQ(test::Snapshot(Dir()), before);
    // Error boxes accumulate over both rounds, so the newest one is examined.
    const auto errors = firm_.dialogs().Texts("3");
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find(std::string(input) + " byłby częścią"), std::string::npos)
        << errors.back();
  }
}

TEST_F(PodzielPlikTest, BadInputsWriteNoPart) {
  test::WriteBytes(Dir() + "empty.csv", "");
  test::WriteBytes(Dir() + "a.csv", "h\r\nw1\r\n");
  // An empty file ends the run early without a box, unlike a file with just a header, which gives
  // one part. A fraction is refused both as text and as a number, although the text "2.0" passes
  // in the test of the parts above.
  static const struct {
    const char* name;
    const char* input;
    host::Value lines;
    host::ToolOutcome outcome;
    const char* box;  // part of the error box, "" for none
  } cases[] = {
      {"missing input", "brak.csv", 5, host::ToolOutcome::kError, "brak.csv"},
      {"empty input", "empty.csv", 5, host::ToolOutcome::kEndedEarly, ""},
      {"lines missing", "a.csv", host::Value(), host::ToolOutcome::kError, "Użycie: PODZIEL_PLIK"},
      {"lines not a number", "a.csv", "pięć", host::ToolOutcome::kError, "Nie podano liczby"},
      {"lines a fraction", "a.csv", "2.5", host::ToolOutcome::kError,
       "musi być liczbą całkowitą (podano 2.5)"},
      {"lines a fractional number", "a.csv", 2.5, host::ToolOutcome::kError,
       "musi być liczbą całkowitą"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto before = test::Snapshot(Dir());
    // The cases share one dialog record, so each compares with the count before its own run:
    // unchanged when no box is expected, one more otherwise.
    const size_t boxes = firm_.dialogs().Texts("3").size();
    EXPECT_EQ(Split(Dir() + c.input, Dir() + "czesc", c.lines), c.outcome);
    EXPECT_EQ(test::Snapshot(Dir()), before);
    const auto errors = firm_.dialogs().Texts("3");
    if (*c.box == '\0') {
      EXPECT_EQ(errors.size(), boxes);
    } else {
      ASSERT_EQ(errors.size(), boxes + 1);
      EXPECT_NE(errors.back().find(c.box), std::string::npos) << errors.back();
    }
  }
}

// Parts 4-13 of an earlier split of 13 stay beside the 3 of this one, and
// importing them all would double rows: they are left, and named.
TEST_F(PodzielPlikTest, PartsOfAnEarlierSplitPastTheLastAreLeftAndNamed) {
  // Thirteen lines by 1 give 14 parts, the last with only the header.
  test::WriteBytes(Dir() + "a.csv", Crlf(WithHeader(Numbered(1, 13))));
  ASSERT_EQ(Split(Dir() + "a.csv", Dir() + "czesc", 1), host::ToolOutcome::kCompleted);
  EXPECT_TRUE(firm_.dialogs().events().empty());  // nothing stale: no box
  // Part 40 would be czesc_040.csv, since numbers are padded to three digits and no further. The
  // name with four digits therefore belongs to no part and must not be named in the notice.
  test::WriteBytes(Dir() + "czesc_0040.csv", "not a part of ours");
  const auto earlier = test::Snapshot(Dir());
  test::WriteBytes(Dir() + "a.csv", Crlf(WithHeader(Numbered(1, 2))));
  ASSERT_EQ(Split(Dir() + "a.csv", Dir() + "czesc", 1), host::ToolOutcome::kCompleted);
  const auto files = test::Snapshot(Dir());
  // The first split left "h" and "w3" here. Finding the header alone shows that the second split
  // replaced the part.
  EXPECT_EQ(files.at("czesc_003.csv"), "h\r\n");
  for (int n = 5; n <= 14; ++n) {
    const std::string name = fs::path(PartName("czesc", n)).filename();
    EXPECT_EQ(files.at(name), earlier.at(name)) << name;
  }
  const auto notices = firm_.dialogs().Texts("2");
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("Zapisano części 1-3."), std::string::npos) << notices[0];
  // The second split has 2 / 1 + 1 = 3 parts, so parts 4 to 14 of the first one are stale: 14 - 3
  // = 11.
  EXPECT_NE(notices[0].find("(11)"), std::string::npos) << notices[0];
  EXPECT_NE(notices[0].find("czesc_004.csv, czesc_005.csv"), std::string::npos) << notices[0];
  EXPECT_NE(notices[0].find("czesc_012.csv, ... (2 dalszych), czesc_014.csv"), std::string::npos)
      << notices[0];
  EXPECT_EQ(notices[0].find("czesc_0040"), std::string::npos) << notices[0];
}

// The name of a part is taken by a folder: its file cannot take its name.
// The parts are renamed behind the writing, so later parts may be written
// by then: none of them is left, under its name or a temporary one.
TEST_F(PodzielPlikTest, AFailedWriteLeavesNoPartialPart) {
  static const struct {
    int lines;
    int per_part;
    int failing;  // the part whose name is a folder
  } cases[] = {
      {12, 5, 2}, {300, 1, 3},  // many parts written behind the failing one
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lines << " by " << c.per_part);
    fs::remove_all(Dir());
    fs::create_directories(Dir());
    const size_t errors_before = firm_.dialogs().Texts("3").size();
    test::WriteBytes(Dir() + "a.csv", Crlf(WithHeader(Numbered(1, c.lines))));
    const std::string failing = PartName(Dir() + "czesc", c.failing);
    fs::create_directories(failing);
    EXPECT_EQ(Split(Dir() + "a.csv", Dir() + "czesc", c.per_part), host::ToolOutcome::kError);
    const auto errors = firm_.dialogs().Texts("3");
    ASSERT_EQ(errors.size(), errors_before + 1);
    // A position of 0 means the message begins with this text, so the part is named with its full
    // path.
    EXPECT_EQ(errors.back().find("Nie zapisano części " + failing + ": Błąd zapisu pliku"), 0u)
        << errors.back();
    std::map<std::string, std::string> expected = {{"a.csv", test::ReadBytes(Dir() + "a.csv")}};
    // Only the parts before the failing one remain, each whole. For 12 by 5 with part 2 failing
    // that is part 1 with w1 to w5; for 300 by 1 with part 3 failing, parts 1 and 2 with one line
    // each.
    for (int n = 1; n < c.failing; ++n) {
      expected[fs::path(PartName(Dir() + "czesc", n)).filename().string()] =
          Crlf(WithHeader(Numbered((n - 1) * c.per_part + 1, n * c.per_part)));
    }
    // The equality covers the whole folder, so a later part or a temporary file fails it as an
    // unexpected key. The blocking folder is not among the snapshot's files and is checked
    // separately.
    EXPECT_EQ(test::Snapshot(Dir()), expected);
    EXPECT_TRUE(fs::is_directory(failing));
  }
}

}  // namespace
}  // namespace zyl::maintenance
