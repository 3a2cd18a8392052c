#include "host/table/number_field.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "host/base/error.h"
#include "host/table/dbf_file.h"
#include "host/table/table.h"
#include "host/table/workspace.h"
#include "support/dbf_fixture.h"
#include "support/test_files.h"

namespace zyl::host {
namespace {

using ::testing::HasSubstr;

struct Read {
  bool number;
  uint64_t bits;  // of the double, so that -0 and 0 differ
};

// The field's text read both ways: as the engine reads it (the fast road,
// else the general parse), in a buffer with other bytes before the field
// as a record has; and by the general parse alone.
Read Fast(const std::string& text, int decimals) {
  std::string buffer(16, '7');
  buffer += text;
  const char* field = buffer.data() + 16;
  double v = -1;
  const number_form::Form* form = StrFormOf(static_cast<int>(text.size()), decimals);
  const bool number =
      (form != nullptr && ParseStrForm(field, *form, &v)) || ParseNumber(field, text.size(), &v);
  return {number, std::bit_cast<uint64_t>(v)};
}

Read General(const std::string& text) {
  double v = -1;
  const bool number = ParseNumber(text.data(), text.size(), &v);
  return {number, std::bit_cast<uint64_t>(v)};
}

void ExpectSameRead(const std::string& text, int decimals) {
  SCOPED_TRACE("\"" + text + "\" decimals " + std::to_string(decimals));
  const Read fast = Fast(text, decimals);
  const Read general = General(text);
  EXPECT_EQ(fast.number, general.number);
  EXPECT_EQ(fast.bits, general.bits)
      << std::bit_cast<double>(fast.bits) << " against " << std::bit_cast<double>(general.bits);
}

// Numbers as the engine writes them for every width and decimals the
// catalogue uses, and the ones around them: the fast road takes them, and
// reads what the general parse reads, bit for bit.
TEST(NumberFieldTest, WrittenFormsReadAsTheGeneralParseReadsThem) {
  const double values[] = {
      0,      -0.0,    1,          -1,         0.01,         -0.01,        0.5,     12.5,
      -12.5,  1234.56, -1234.56,   0.1,        0.3,          2.675,        99.99,   -99.59,
      999.59, 100000,  1e9 + 0.07, 4503599.63, 123456789.12, 999999999.99, 1e15 - 1};
  for (int width = 1; width <= 16; ++width) {
    for (int decimals = 0; decimals <= 6 && decimals <= width - 2; ++decimals) {
      std::vector<std::string> texts;
      for (double v : values) {
        std::string text(width, ' ');
        if (FormatNumber(v, width, decimals, text.data())) texts.push_back(text);
      }
      // The largest values that fit, leading zeros, a sign where there is
      // room for one.
      const int whole = decimals > 0 ? width - decimals - 1 : width;
      std::string nines = std::string(whole, '9');
      if (decimals > 0) nines += "." + std::string(decimals, '9');
      std::string zeros = nines;
      std::fill_n(zeros.begin(), whole - 1, '0');
      texts.push_back(nines);
      texts.push_back(zeros);
      if (whole >= 2) {
        texts.push_back("-" + nines.substr(1));
        texts.push_back("+" + zeros.substr(1));
      }
      for (const std::string& text : texts) {
        SCOPED_TRACE("\"" + text + "\"");
        std::string buffer = std::string(16, '7') + text;
        double v = -1;
        ASSERT_NE(StrFormOf(width, decimals), nullptr);
        EXPECT_TRUE(ParseStrForm(buffer.data() + 16, *StrFormOf(width, decimals), &v));
        ExpectSameRead(text, decimals);
      }
    }
  }
}

// Whatever else a field may hold (other programs, damaged files): the fast
// road declines it or reads it as the general parse does. Each byte of a
// written number in turn replaced by the bytes that matter, and the point
// placed where the field's decimals do not put it.
TEST(NumberFieldTest, OtherBytesReadAsTheGeneralParseReadsThem) {
  const std::vector<std::string> fields = {
      "   1234.56", "     -0.01", "    +12.50", "0000012.50", "      0.00", "1234567.89",
      "         0", "        -7", "999999",     "  1.5",      "12",         "-",
      "5",          " ",          "      ",     "   12.345",  "  1234.5  ", "1234.56   ",
      "  12 34.56", "  -+12.50",  "  - 12.50",  "    -.50",   "     .50",   "    12.",
      "  1,50",     "  1e308",    "12abc",      "**********", "  12.5.6"};
  const char bad[] = {' ', '.', '-', '+', ',', 'e', '0', '9', '*', '\0', '\x1A', '\x7F', '\xA5'};
  for (const std::string& field : fields) {
    const int width = static_cast<int>(field.size());
    for (int decimals = 0; decimals <= 7; ++decimals) {
      ExpectSameRead(field, decimals);
      for (int at = 0; at < width; ++at) {
        for (char c : bad) {
          std::string damaged = field;
          damaged[at] = c;
          ExpectSameRead(damaged, decimals);
        }
      }
    }
  }
}

TEST(NumberFieldTest, RandomFieldsReadAsTheGeneralParseReadsThem) {
  std::mt19937 random(20250125);
  // Mostly the bytes of a number, so that many texts come near the form.
  const std::string alphabet = "0123456789012345678901234567890123456789     ..--+e,*\xA5";
  std::uniform_int_distribution<int> width_of(1, 20), decimals_of(0, 7),
      pick(0, static_cast<int>(alphabet.size()) - 1), kind(0, 2);
  std::uniform_real_distribution<double> amount(-1e6, 1e8);
  for (int i = 0; i < 300000; ++i) {
    const int width = width_of(random);
    const int decimals = decimals_of(random);
    std::string text(width, ' ');
    if (kind(random) == 0 && FormatNumber(amount(random), width, decimals, text.data())) {
      text[std::uniform_int_distribution<int>(0, width - 1)(random)] = alphabet[pick(random)];
    } else {
      // A run of blanks, then random bytes: the right-aligned shape.
      const int blanks = std::uniform_int_distribution<int>(0, width)(random);
      for (int k = blanks; k < width; ++k) text[k] = alphabet[pick(random)];
    }
    ExpectSameRead(text, decimals);
    if (HasFailure()) break;
  }
}

// Through the engine: the first field of the first record (read with the
// header's bytes before it), a field after others, and the blank record
// past the end, which the engine reads the same way.
TEST(NumberFieldTest, TableReadsGiveTheGeneralParseAndItsError) {
  const std::vector<std::string> texts = {"   1234.56", "     -0.00", "      0.00",
                                          "        12", "0000000.01", "  1234.5  ",
                                          "   12abc  ", "          ", "     ***  "};
  std::vector<std::vector<Value>> rows;
  for (const std::string& t : texts) rows.push_back({t, "x", t.substr(4)});
  test::TempDir dir;
  const std::string path = dir.File("n.dbf");
  test::MakeTable(path, test::Fields("a C 10; b C 1; c C 6"), rows);
  std::string bytes = test::ReadBytes(path);
  for (int field : {0, 2}) {  // kind and decimals of fields a and c: N(10,2), N(6,2)
    bytes[32 + 32 * field + 11] = 'N';
    bytes[32 + 32 * field + 17] = 2;
  }
  test::WriteBytes(path, bytes);

  Workspace ws;
  Table& t = ws.Open(path, "n", OpenMode::kReadOnly);
  for (uint32_t r = 1; r <= t.RecCount() + 1; ++r) {
    t.Goto(r);
    for (int pos : {1, 3}) {
      const std::string raw(t.Raw(pos));
      SCOPED_TRACE("record " + std::to_string(r) + " \"" + raw + "\"");
      const Read general = General(raw);
      if (general.number) {
        EXPECT_EQ(std::bit_cast<uint64_t>(t.Number(pos)), general.bits);
        EXPECT_EQ(std::bit_cast<uint64_t>(t.Get(pos).number()), general.bits);
      } else {
        try {
          t.Number(pos);
          ADD_FAILURE() << "read a number";
        } catch (const HostError& e) {
          EXPECT_THAT(e.what(),
                      HasSubstr("Tabela " + path + ", rekord " + std::to_string(r) + ": pole " +
                                (pos == 1 ? "a" : "c") + " nie zawiera liczby: \"***\""));
        }
      }
    }
  }
}

}  // namespace
}  // namespace zyl::host
