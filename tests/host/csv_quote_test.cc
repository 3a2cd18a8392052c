/*
 * Checks that CsvQuoted strips blanks and tabs at both ends, gives an empty field without quotes
 * when nothing remains, and otherwise quotes the text; a lone quote becomes four.
 */
#include "host/base/csv_quote.h"

#include <gtest/gtest.h>

namespace zyl::host {
namespace {

TEST(CsvQuotedTest, TrimsQuotesAndDoublesInnerQuotes) {
  static const struct {
    const char* text;
    const char* field;
  } cases[] = {
      {"", ""},
      {"   ", ""},
      {" \t ", ""},
      {"Kowalski", "\"Kowalski\""},
      {"  Jan Maria \t", "\"Jan Maria\""},
      {"Firma \"Zyl\" S.A.", "\"Firma \"\"Zyl\"\" S.A.\""},
      {"\"", "\"\"\"\""},
      {"a;b", "\"a;b\""},
      {"Łódź", "\"Łódź\""},
  };
  for (const auto& c : cases) EXPECT_EQ(CsvQuoted(c.text), c.field) << c.text;
}

}  // namespace
}  // namespace zyl::host
