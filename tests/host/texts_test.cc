/*
 * Checks how numbers, names and padded fields turn into text. Small tables hold worked inputs with
 * their exact results, and number formatting is also run over some 760,000 doubles against a slow
 * reference that rounds on decimal digits. FormattingCases supplies those values, ReferenceSl and
 * ReferenceShortSl give the expected texts, and ROUND2 must agree with the ReferenceSl texts once
 * they are read back as doubles.
 */
#include "host/lib/texts.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "host/base/error.h"

namespace zyl::host {
namespace {

TEST(Sl, ShortestExactFormWithoutDecimals) {
  static const struct {
    double number;
    const char* text;
  } cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {3, "3"},
      {12.5, "12.5"},
      {-0.01, "-0.01"},
      {1234567.89, "1234567.89"},
      {0.1 + 0.2, "0.3"},  // 0.30000000000000004 is cut at 10 decimals
      {1.0 / 3, "0.3333333333"},
      {2.0 / 3, "0.6666666667"},
      {1e-11, "0"},
      {-1e-11, "0"},
      {1e15, "1000000000000000"},
      {7.75, "7.75"},
  };
  for (const auto& c : cases) EXPECT_EQ(SL(c.number), c.text) << c.number;
}

TEST(Sl, FixedDecimalsRoundHalfAwayFromZero) {
  // Rounding goes by the decimal text, not the binary value: 2.675 is stored slightly below the
  // half, yet its digits 675 round up to 2.68. A negative count of decimals acts as 0 here and
  // does not round to tens, so 3 with -1 stays 3.
  static const struct {
    double number;
    int decimals;
    const char* text;
  } cases[] = {
      {12.5, 2, "12.50"}, {2.675, 2, "2.68"},  // 2.67499999... in binary, 2.675 as written
      {1.005, 2, "1.01"}, {-2.675, 2, "-2.68"}, {0.5, 0, "1"},
      {-0.5, 0, "-1"},    {9.995, 2, "10.00"},  {-0.004, 2, "0.00"},  // no "-0.00"
      {3, 0, "3"},        {3, -1, "3"},         {1234.5, 3, "1234.500"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SL(c.number, c.decimals), c.text) << c.number << " / " << c.decimals;
  }
}

TEST(Round2, RoundsAsMoney) {
  EXPECT_EQ(ROUND2(2.675), 2.68);
  EXPECT_EQ(ROUND2(1.005), 1.01);
  EXPECT_EQ(ROUND2(-1.005), -1.01);
  EXPECT_EQ(ROUND2(10.0 / 3), 3.33);
  EXPECT_EQ(ROUND2(0), 0);
}

TEST(Round2, ToWholeUnitsRoundsHalvesAwayFromZero) {
  EXPECT_EQ(ROUND2(3000.0 * 400 / 3050, 0), 393);
  EXPECT_EQ(ROUND2(2.5, 0), 3);
  EXPECT_EQ(ROUND2(-2.5, 0), -3);
  EXPECT_EQ(ROUND2(2.4999, 0), 2);
  EXPECT_EQ(ROUND2(1.005, 2), 1.01);
}

// The host's rule, kept here as the reference the quick paths must match:
// the value's shortest decimal text, rounded half away from zero on its
// digits.
std::string ReferenceSl(double number, int decimals) {
  // Fixed notation can be long: 5e-324 takes 326 characters and -1.7e308 takes 310, so 400 leaves
  // to_chars enough room.
  char buf[400];
  const auto res = std::to_chars(buf, buf + sizeof buf, number, std::chars_format::fixed);
  std::string text(buf, res.ptr);
  const bool negative = text[0] == '-';
  if (negative) text.erase(0, 1);
  const size_t dot = text.find('.');
  std::string whole = text.substr(0, dot);
  std::string fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
  // The first dropped digit alone decides, since a half goes up whatever follows it. For 2.675 at
  // 2 decimals the fraction is 675 and its digit at index 2 is 5, so it rounds up. The size check
  // keeps the index inside the fraction.
  const bool up = static_cast<int>(fraction.size()) > decimals && fraction[decimals] >= '5';
  // resize both cuts and pads: 675 becomes 67, and the 5 of 12.5 becomes 50. It must follow the
  // test above, which needs the dropped digit.
  fraction.resize(decimals, '0');
  // Joining both parts lets a carry cross the point: 9.995 gives 999, the nines turn to 000, and
  // the 1 put in front makes 1000, later split as 10.00.
  std::string digits = whole + fraction;
  if (up) {
    int i = static_cast<int>(digits.size()) - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i < 0)
      digits.insert(digits.begin(), '1');
    else
      ++digits[i];
  }
  std::string out = digits.substr(0, digits.size() - decimals);
  if (decimals > 0) out += "." + digits.substr(digits.size() - decimals);
  // The sign is dropped when only zeros are left, so -0.004 at 2 decimals gives 0.00.
  const bool zero = digits.find_first_not_of('0') == std::string::npos;
  return negative && !zero ? "-" + out : out;
}

std::string ReferenceShortSl(double number) {
  std::string text = ReferenceSl(number, 10);
  // Ten decimals guarantee a point, so the trimming stops there and cannot eat zeros of the whole
  // part: 100.0000000000 becomes 100. and then 100.
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

// Amounts as payrolls hold them and the edges of rounding: every half at
// three decimals (0.005, 2.675, -1.005 ...), neighbours of halves one ulp
// away, tiny and huge values, and random doubles over many magnitudes.
std::vector<double> FormattingCases() {
  std::vector<double> values = {0.0,
                                -0.0,
                                0.005,
                                -0.005,
                                0.015,
                                1.005,
                                2.675,
                                9.995,
                                0.5,
                                -0.5,
                                1.5,
                                2.5,
                                1e-11,
                                -1e-11,
                                1e-300,
                                5e-324,
                                999999999.995,
                                999999999.994,
                                1e9,
                                -1e9,
                                1e15,
                                123456789012.345,
                                1.7e308,
                                -1.7e308,
                                4503599627370495.5,
                                0.1 + 0.2};
  for (int k = -200000; k <= 200000; ++k) values.push_back(k / 1000.0);
  std::mt19937_64 random(20270101);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-12, 16);
  std::uniform_int_distribution<int64_t> cents(-10'000'000'000, 10'000'000'000);
  for (int i = 0; i < 60000; ++i) {
    values.push_back(unit(random) * std::pow(10.0, exponent(random)));
    const double amount = cents(random) / 100.0;
    values.push_back(amount);
    values.push_back(amount * 1.23 / 7);
    const double half = (cents(random) * 10 + 5) / 1000.0;
    values.push_back(half);
    // One step below 2.675 the shortest text is 2.6749999999999994, which must round to 2.67, so a
    // quick path may not nudge it over the half.
    values.push_back(std::nextafter(half, 0.0));
    values.push_back(std::nextafter(half, 1e300));
  }
  return values;
}

TEST(Sl, QuickPathsGiveTheHostsTextsOnEveryCase) {
  for (const double v : FormattingCases()) {
    ASSERT_EQ(SL(v), ReferenceShortSl(v)) << std::hexfloat << v;
    for (int decimals : {0, 1, 2, 3}) {
      const std::string expected = ReferenceSl(v, decimals);
      ASSERT_EQ(SL(v, decimals), expected) << std::hexfloat << v << " / " << decimals;
      double read = 0;
      std::from_chars(expected.data(), expected.data() + expected.size(), read);
      const double rounded = ROUND2(v, decimals);
      ASSERT_EQ(rounded, read) << std::hexfloat << v << " / " << decimals;
      // 0.0 and -0.0 compare equal, so the sign is compared apart: a negative amount rounded to
      // nothing must come back as plain 0.
      ASSERT_EQ(std::signbit(rounded), std::signbit(read)) << std::hexfloat << v;
    }
  }
}

// No text form exists for them, so nothing can write one into a file.
TEST(Sl, NonFiniteNumbersAreAnError) {
  for (const double v :
       {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_THROW(SL(v), HostError) << v;
    EXPECT_THROW(SL(v, 2), HostError) << v;
    EXPECT_THROW(NRD_NRM(v, 1), HostError) << v;
  }
}

TEST(Pl1, CapitalisesEveryWord) {
  // A letter after a hyphen, apostrophe, quote or bracket starts a word, but one after a digit
  // does not, so 3RD ends as 3rd.
  static const struct {
    const char* name;
    const char* text;
  } cases[] = {
      {"KOWALSKA-NOWAK", "Kowalska-Nowak"},
      {"  jan   maria  ", "Jan Maria"},
      {"ŁUCJA ŻÓŁĆ", "Łucja Żółć"},
      {"śWIĘTOSŁAW", "Świętosław"},
      {"o'brien", "O'Brien"},
      {"KOWALSKI \"JUNIOR\" (ZASTĘPCA)", "Kowalski \"Junior\" (Zastępca)"},
      {"nowak 2a", "Nowak 2a"},
      {"\tANNA-MARIA\t O'NEIL  3RD ", "Anna-Maria O'Neil 3rd"},
      {"ANNA ŁUCJA", "Anna Łucja"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PL_1(c.name), c.text) << c.name;
    EXPECT_EQ(PL_1(c.name, true), c.text) << c.name;
  }
}

TEST(Texts, SmallHelpers) {
  EXPECT_EQ(ONLY_NUM("PL 123-45/6a"), "123456");
  EXPECT_EQ(USUN_SPACJE("\t ul.  Długa \t 5  "), "ul. Długa 5");
  EXPECT_EQ(USUN_SPACJE("   "), "");
  EXPECT_EQ(NRD_NRM(" 12 ", " 3 "), "12/3");
  EXPECT_EQ(NRD_NRM("12", ""), "12");
  EXPECT_EQ(NRD_NRM(1.0, 2.0), "1/2");
  EXPECT_EQ(NRD_NRM(0.0, 0.0), "0/0");
  EXPECT_EQ(OCZYSC_STRINGA("  starszy   księgowy ", true), "STARSZY KSIĘGOWY");
  EXPECT_EQ(OCZYSC_STRINGA("  Starszy   księgowy ", false), "Starszy księgowy");
  EXPECT_EQ(TO_OEM("zażółć"), "zażółć");
  EXPECT_EQ(Trim(" \ta b\t "), "a b");
  EXPECT_EQ(TrimRight("ab   "), "ab");
  EXPECT_TRUE(IsBlank(""));
  EXPECT_TRUE(IsBlank("     "));
  EXPECT_FALSE(IsBlank("  1  "));
  EXPECT_FALSE(IsBlank(" \t "));  // key fields are padded with blanks only
  EXPECT_EQ(Upper("zażółć gęślą jaźń"), "ZAŻÓŁĆ GĘŚLĄ JAŹŃ");
  EXPECT_EQ(Lower("ZAŻÓŁĆ GĘŚLĄ JAŹŃ"), "zażółć gęślą jaźń");
  // Widths count characters, not bytes: łódź is 4 characters in 7 bytes. A text longer than the
  // width loses its end in both pads, even in PadLeft.
  EXPECT_EQ(Utf8Length("łódź"), 4);
  EXPECT_EQ(PadRight("łódź", 6), "łódź  ");
  EXPECT_EQ(PadRight("łódź", 2), "łó");
  EXPECT_EQ(PadLeft("łódź", 6), "  łódź");
  EXPECT_EQ(PadLeft("łódź", 2), "łó");
}

TEST(Token, PartsBetweenSeparators) {
  // Parts count from 1, any character of the separators ends a part, and two in a row enclose an
  // empty one. A number out of range, 0 or 4 here, gives an empty text.
  static const struct {
    const char* text;
    const char* separators;
    int n;
    const char* part;
  } cases[] = {
      {"a;b;c", ";", 1, "a"}, {"a;b;c", ";", 3, "c"}, {"a;b;c", ";", 4, ""},
      {"a;;c", ";", 2, ""},   {"a;;c", ";", 3, "c"},  {"a,b;c", ",;", 3, "c"},
      {"abc", ";", 1, "abc"}, {"abc", ";", 0, ""},    {"ał|ęź", "|", 2, "ęź"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TOKEN(c.text, c.separators, c.n), c.part) << c.text << " #" << c.n;
  }
}

// Firm and person names come from the data and end up as file names.
TEST(NormWinName, AlwaysOneSafeName) {
  // Reserved device names get an underscore before the extension, while COM0 and CONSOLE only look
  // like them and stay. The literal with \xff is split because the b after it would be read as
  // another hex digit.
  static const struct {
    const char* text;
    const char* name;
  } cases[] = {
      {"Firma ABC", "Firma ABC"},
      {"Zakład \"Łąka\" Sp. z o.o.", "Zakład _Łąka_ Sp. z o.o"},
      {"../../etc/passwd", "_._etc_passwd"},
      {"a/b\\c", "a_b_c"},
      {"..", "_"},
      {"...", "_"},
      {"", "_"},
      {"   ", "_"},
      {"a:b*c?d<e>f|g", "a_b_c_d_e_f_g"},
      {"line\nbreak\ttab\x7f", "line_break_tab_"},
      {"CON", "CON_"},
      {"con.txt", "con_.txt"},
      {"LPT1", "LPT1_"},
      {"COM0", "COM0"},
      {"CONSOLE", "CONSOLE"},
      {"bad\xff"
       "byte",
       "bad_byte"},
  };
  for (const auto& c : cases) EXPECT_EQ(NORM_WIN_NAME(c.text), c.name) << c.text;
  // The length 4 is given because a string built from the bare literal would end at the NUL.
  EXPECT_EQ(NORM_WIN_NAME(std::string("a\0/b", 4)), "a__b");  // a NUL cannot cut a path
}

TEST(NormWinName, LongNameIsCutOnACharacter) {
  std::string long_name;
  for (int i = 0; i < 150; ++i) long_name += "ł";  // 300 bytes
  const std::string name = NORM_WIN_NAME(long_name);
  EXPECT_LE(name.size(), 200u);
  EXPECT_EQ(name, std::string(long_name, 0, 200));
}

}  // namespace
}  // namespace zyl::host
