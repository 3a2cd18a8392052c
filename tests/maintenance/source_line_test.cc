// The one-pass reading of a source line against a plain search of each word.
#include "maintenance/source_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>

namespace zyl::maintenance {
namespace {

// Derives every expected value with find alone. The words are looked for only before the comment
// mark, so "x := 1 // function b()" is commented and has no function. Two words are compared by
// position and two only by presence.
void ExpectAsPlainSearch(std::string_view line) {
  const size_t cut = line.find(kComment);
  const std::string_view code = line.substr(0, cut);
  const LineCode read = ReadCode(line);
  EXPECT_EQ(read.code, code) << line;
  EXPECT_EQ(read.commented, cut != std::string_view::npos) << line;
  EXPECT_EQ(read.function, code.find(kFunction)) << line;
  EXPECT_EQ(read.procedure, code.find(kProcedure)) << line;
  EXPECT_EQ(read.method, code.find(kMethod) != std::string_view::npos) << line;
  EXPECT_EQ(read.by_name, code.find(kByName) != std::string_view::npos) << line;
}

TEST(SourceLineTest, FindsWhatAPlainSearchOfEachWordFinds) {
  static const char* const lines[] = {
      "",
      "function a()",
      "x := 1 // function b()",
      "/",
      "a/b",
      "procedure p // method m",
      "fun_from_dll(\"x\")",
      "functio fun_from_dl method",
      "x function y function z",
      // Words and the comment mark across the sixteen-byte blocks.
      "0123456789abcde//x",
      "0123456789abcdef/",
      "0123456789abcdefunction x",
      "0123456789abcdef0123456789abprocedure y",
  };
  for (const char* line : lines) ExpectAsPlainSearch(line);

  // Lines of the words' pieces, of every length up to a few blocks.
  static const char* const pieces[] = {"function ", "procedure ", "method ", "fun_from_dll",
                                       "//",        "/",          "f",       "p",
                                       "m",         " ",          "x(",      "fun"};
  // The fixed seed gives the same lines on every run, so a failure can be repeated.
  std::mt19937 rng(11);
  for (int round = 0; round < 2000; ++round) {
    std::string line;
    // The length is a lower limit from 0 to 69: the last piece is added whole and may pass it, and
    // 0 gives the empty line.
    const size_t length = rng() % 70;
    while (line.size() < length) line += pieces[rng() % std::size(pieces)];
    ExpectAsPlainSearch(line);
  }
}

TEST(SourceLineTest, FindsTheFirstDefinitionWordAsAPlainSearchDoes) {
  static const char* const pieces[] = {"function ", "procedure ", "functio", "procedur", "fu",
                                       "pr",        "f",          "p",       " ",        "\n"};
  std::mt19937 rng(5);
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    const size_t length = rng() % 90;
    while (text.size() < length) text += pieces[rng() % std::size(pieces)];
    // The start may equal the text's length, where nothing is left to find.
    const size_t from = text.empty() ? 0 : rng() % (text.size() + 1);
    // npos is the largest size_t, so min picks the word that is present, and gives npos only when
    // both are absent.
    const size_t plain = std::min(text.find(kFunction, from), text.find(kProcedure, from));
    EXPECT_EQ(FindDefinitionWord(text, from), plain) << text << " from " << from;
  }
}

}  // namespace
}  // namespace zyl::maintenance
