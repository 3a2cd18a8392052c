/*
 * Checks how a command line, given as a list of words, becomes a Command: which kind of run it
 * selects, which options land in which field, and which lists are refused. Two tests walk tables
 * with a fresh Command for each row; the other two pass one Command through several parses. A
 * refusal means a false return together with a fragment of the Polish message, so the rest of the
 * wording may change freely.
 */
#include "app/args.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zyl::app {
namespace {

TEST(ParseArgumentsTest, RunsAToolWithItsOptions) {
  static const struct {
    std::vector<std::string> args;
    std::string tool;
    std::string home;
    // The null pointer stands for an absent option, while "" stands for one given with an empty
    // value. The row with --choose "" must therefore yield an optional that holds an empty string,
    // not an empty optional.
    const char* choose;  // nullptr: not given
    bool yes;
    std::vector<std::string> answers;
    std::vector<std::string> tool_args;
    // Last and defaulted, so that only rows using --month have to spell it out.
    std::vector<std::string> months = {};
  } cases[] = {
      {{"MOXEL1"}, "MOXEL1", "", nullptr, false, {}, {}},
      {{"r2"}, "r2", "", nullptr, false, {}, {}},
      {{"--home", "/h", "--yes", "Enova"}, "Enova", "/h", nullptr, true, {}, {}},
      {{"--home=/h", "--choose=/e/R2_konfiguracja.txt", "r2"},
       "r2",
       "/h",
       "/e/R2_konfiguracja.txt",
       false,
       {},
       {}},
      {{"--answer", "Eksportuj", "--answer=Rezygnuje", "--answer", "2", "enova"},
       "enova",
       "",
       nullptr,
       false,
       {"Eksportuj", "Rezygnuje", "2"},
       {}},
      {{"--choose", "", "r2"}, "r2", "", "", false, {}, {}},
      // Everything after the tool belongs to it, options included.
      {{"PODZIEL_PLIK", "we.txt", "--yes", "wy"},
       "PODZIEL_PLIK",
       "",
       nullptr,
       false,
       {},
       {"we.txt", "--yes", "wy"}},
      // A later --home replaces an earlier one; every --month is kept, in order.
      {{"--month", "202203", "--home", "/a", "--month=202212", "--home=/h", "faktury"},
       "faktury",
       "/h",
       nullptr,
       false,
       {},
       {},
       {"202203", "202212"}},
  };
  for (const auto& c : cases) {
    Command command;
    std::string error;
    // Streaming args[0] needs at least one word in each row; the empty list belongs to the table
    // of refusals, which prints the whole list instead.
    ASSERT_TRUE(ParseArguments(c.args, &command, &error)) << c.args[0] << ": " << error;
    EXPECT_EQ(command.kind, CommandKind::kRun);
    EXPECT_EQ(command.tool, c.tool);
    EXPECT_EQ(command.home, c.home);
    EXPECT_EQ(command.choose.has_value(), c.choose != nullptr) << c.tool;
    // A mismatch has already been reported above; the second half of the condition keeps the
    // dereference away from an empty optional.
    if (c.choose != nullptr && command.choose) {
      EXPECT_EQ(*command.choose, c.choose);
    }
    EXPECT_EQ(command.yes, c.yes);
    EXPECT_EQ(command.answers, c.answers);
    EXPECT_EQ(command.tool_args, c.tool_args);
    EXPECT_EQ(command.months, c.months);
  }
}

TEST(ParseArgumentsTest, DemoListAndHelp) {
  // The same Command goes through every parse here, so each call must set the kind anew: it still
  // holds kDemo when "list" is parsed.
  Command command;
  std::string error;
  ASSERT_TRUE(ParseArguments({"demo", "/tmp/d"}, &command, &error)) << error;
  EXPECT_EQ(command.kind, CommandKind::kDemo);
  EXPECT_EQ(command.demo_dir, "/tmp/d");
  // Taken from a default DemoOptions, so that this check follows a change of the default firm
  // size.
  EXPECT_EQ(command.demo.employees, DemoOptions().employees);
  EXPECT_EQ(command.demo.seed, 1u);

  // Options may stand on either side of the folder, with the value joined by "=" or given as the
  // next word. The seed is 2^64 - 1, the largest 64-bit unsigned value; one more is refused in the
  // table of bad arguments.
  ASSERT_TRUE(ParseArguments({"demo", "--employees", "100", "/tmp/d", "--holders=30", "--years",
                              "5", "--seed", "18446744073709551615"},
                             &command, &error))
      << error;
  EXPECT_EQ(command.demo.employees, 100);
  EXPECT_EQ(command.demo.holders, 30);
  EXPECT_EQ(command.demo.years, 5);
  EXPECT_EQ(command.demo.seed, 18446744073709551615u);

  // The largest firm the demo makes.
  ASSERT_TRUE(ParseArguments({"demo", "/tmp/d", "--employees", "50000", "--holders", "50000"},
                             &command, &error))
      << error;
  EXPECT_EQ(command.demo.employees, 50000);
  EXPECT_EQ(command.demo.holders, 50000);

  ASSERT_TRUE(ParseArguments({"list"}, &command, &error));
  EXPECT_EQ(command.kind, CommandKind::kList);
  // The tool options may stand before list: it does not use them.
  ASSERT_TRUE(ParseArguments({"--home", "/h", "--yes", "list"}, &command, &error)) << error;
  EXPECT_EQ(command.kind, CommandKind::kList);
  ASSERT_TRUE(ParseArguments({"--help"}, &command, &error));
  EXPECT_EQ(command.kind, CommandKind::kHelp);
  ASSERT_TRUE(ParseArguments({"--version"}, &command, &error));
  EXPECT_EQ(command.kind, CommandKind::kVersion);
}

TEST(ParseArgumentsTest, MonthsAnswerTheMonthPickersInOrder) {
  Command command;
  std::string error;
  ASSERT_TRUE(ParseArguments({"--month", "202203", "--month=202212", "faktury"}, &command, &error))
      << error;
  EXPECT_EQ(command.tool, "faktury");
  // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(command.months, (std::vector<std::string>{"202203", "202212"}));
  // Each value fails in its own way: "2022" is too short, "202213" and "202200" have months
  // outside 01 to 12, and "20220a" has a letter in the month.
  for (const char* bad : {"2022", "202213", "20220a", "202200"}) {
    EXPECT_FALSE(ParseArguments({"--month", bad, "faktury"}, &command, &error)) << bad;
    EXPECT_NE(error.find("--month"), std::string::npos) << bad << ": " << error;
  }
}

TEST(ParseArgumentsTest, BadArgumentsAreRefusedWithAMessage) {
  static const struct {
    std::vector<std::string> args;
    // Looked for anywhere in the message. For a number out of range the option's name is enough,
    // as with --holders 50001; a missing value is told apart by the words "wymaga wartości".
    const char* message_part;
  } cases[] = {
      {{}, "narzędzie"},
      {{"--yes"}, "nazwę narzędzia"},
      {{"--home"}, "--home wymaga wartości"},
      {{"--answer"}, "--answer wymaga wartości"},
      {{"--bogus", "r2"}, "Nieznana opcja: --bogus"},
      {{"--yes=tak", "r2"}, "Nieznana opcja"},
      {{"demo"}, "katalog"},
      {{"demo", "a", "b"}, "Nadmiarowy argument: b"},
      {{"demo", "d", "--employees", "abc"}, "--employees"},
      {{"demo", "d", "--employees", "5"}, "--employees"},  // fewer than the fixed cases
      {{"demo", "d", "--employees", "50001"}, "--employees"},
      {{"demo", "d", "--holders", "50001"}, "--holders"},
      {{"demo", "d", "--years", "0"}, "--years"},
      {{"demo", "d", "--seed", "-1"}, "--seed"},
      {{"demo", "d", "--seed", "18446744073709551616"}, "--seed"},
      {{"demo", "d", "--holders"}, "--holders wymaga wartości"},
      {{"demo", "d", "--colour", "1"}, "Nieznana opcja"},
      {{"list", "x"}, "Nadmiarowy argument"},
      {{"list", "--bogus"}, "Nieznana opcja: --bogus"},
      {{"--help", "r2"}, "Nadmiarowy argument: r2"},
      {{"--version", "x"}, "Nadmiarowy argument: x"},
      {{"--version=1"}, "Nieznana opcja: --version=1"},
      {{"--month"}, "--month wymaga wartości"},
      {{"--month", "202213", "faktury"}, "--month: oczekiwano miesiąca RRRRMM"},
      {{"--month", "2022-03", "faktury"}, "--month: oczekiwano miesiąca RRRRMM"},
      {{"--yes", "demo", "d"}, "--yes nie dotyczy polecenia demo"},
      {{"--", "r2"}, "Nieznana opcja: --"},
  };
  for (const auto& c : cases) {
    Command command;
    std::string error;
    EXPECT_FALSE(ParseArguments(c.args, &command, &error)) << testing::PrintToString(c.args);
    EXPECT_NE(error.find(c.message_part), std::string::npos)
        << testing::PrintToString(c.args) << ": " << error;
  }
}

}  // namespace
}  // namespace zyl::app
