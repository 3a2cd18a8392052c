#ifndef ZYL_HOST_TABLE_NUMBER_FIELD_H_
#define ZYL_HOST_TABLE_NUMBER_FIELD_H_

#include <cstddef>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace zyl::host {

// Digits as an integer and one division by an exact power of ten: much
// faster than a general parse, and the same value for up to 18 digits.
inline double FixedPointValue(uint64_t digits, int fraction_digits) {
  static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                      1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
  const double v = static_cast<double>(digits);
  return fraction_digits > 0 ? v / kPow10[fraction_digits] : v;
}

// Digit runs too long for the integer path: the plain text from..to (digits
// and at most one point, never an exponent), correctly rounded.
double ParseLongNumber(const char* from, const char* to);

// The number in a numeric field's bytes, in the xBase form only: blanks, an
// optional sign, digits with at most one point, blanks. Blanks read as 0;
// other text reads as its leading number ("12abc" as 12, "1e308" as 1), so
// the value is always finite. false (out 0) when there is no leading number
// at all ("abc", "inf", "***"): the caller names the field.
// Inline: every amount of every scan passes here.
inline bool ParseNumber(const char* bytes, size_t width, double* out) {
  const char* p = bytes;
  const char* const end = bytes + width;
  while (p < end && *p == ' ') ++p;
  *out = 0;
  if (p == end) return true;
  bool negative = false;
  if (*p == '-' || *p == '+') negative = *p++ == '-';
  const char* const digits_from = p;
  uint64_t digits = 0;
  int count = 0;
  int point_at = -1;
  // What follows the leading number (blanks, "e308", ",50", a second point)
  // is not read, as the host's VAL leaves it.
  for (; p < end; ++p) {
    const unsigned d = static_cast<unsigned char>(*p) - '0';
    if (d < 10) {
      digits = digits * 10 + d;
      ++count;
    } else if (*p == '.' && point_at < 0) {
      point_at = count;
    } else {
      break;
    }
  }
  if (count == 0) return false;
  const double v = count <= 18 ? FixedPointValue(digits, point_at < 0 ? 0 : count - point_at)
                               : ParseLongNumber(digits_from, p);
  *out = negative ? -v : v;
  return true;
}

namespace number_form {

// Eight digit values (0..9), the first byte the highest digit, as a number.
constexpr uint64_t EightDigits(uint64_t v) {
  v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FF;
  v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFF;
  return (v * 10000 + (v >> 32)) & 0xFFFFFFFF;
}

// Where the parts of a field of one width and decimals lie in the sixteen
// bytes that end where the field ends: bit i for byte i in the tests, whole
// bytes for picking the digits.
struct Form {
  bool usable = false;
  int width = 0;
  int decimals = 0;
  uint32_t whole = 0;                    // the whole part: the field's bytes before the point
  uint32_t must = 0;                     // the whole part's last byte, the point, the fraction
  uint32_t point = 0;                    // 0 without decimals
  alignas(16) uint8_t numbers[16] = {};  // the whole part and the fraction
  alignas(16) uint8_t moved[16] = {};    // where the whole part's digits go, a byte on
  alignas(16) uint8_t stays[16] = {};    // what stays: the point and the fraction
};

constexpr int kMaxWidth = 16;
constexpr int kMaxDecimals = 6;

constexpr Form MakeForm(int width, int decimals) {
  Form f;
  if (width < 1 || (decimals > 0 && decimals > width - 2)) return f;
  const int begin = kMaxWidth - width;
  // Without decimals the point would be just past the field.
  const int point = decimals > 0 ? kMaxWidth - 1 - decimals : kMaxWidth;
  f.usable = true;
  f.width = width;
  f.decimals = decimals;
  for (int i = 0; i < 16; ++i) {
    const bool whole = i >= begin && i < point;
    const bool fraction = i > point;
    if (whole) f.whole |= 1u << i;
    if (i == point - 1 || i >= point) f.must |= 1u << i;
    if (i == point) f.point |= 1u << i;
    f.numbers[i] = whole || fraction ? 0xFF : 0;
    f.moved[i] = decimals > 0 && i >= 1 && i <= point ? 0xFF : 0;
    f.stays[i] = decimals == 0 || i >= point ? 0xFF : 0;
  }
  return f;
}

struct Forms {
  Form by[kMaxWidth + 1][kMaxDecimals + 1];
};
constexpr Forms MakeForms() {
  Forms forms;
  for (int w = 0; w <= kMaxWidth; ++w)
    for (int d = 0; d <= kMaxDecimals; ++d) forms.by[w][d] = MakeForm(w, d);
  return forms;
}
inline constexpr Forms kForms = MakeForms();

}  // namespace number_form

// The form STR() gives a field of width and decimals: blanks, an optional
// sign, digits, and the point exactly decimals places from the end. Fields
// of up to 16 bytes have a Form (nullptr for the others, and on machines
// without SSE2); a field's table keeps it with the field.
inline const number_form::Form* StrFormOf(int width, int decimals) {
#ifdef __SSE2__
  using namespace number_form;
  if (width < 1 || width > kMaxWidth || decimals < 0 || decimals > kMaxDecimals) return nullptr;
  const Form& form = kForms.by[width][decimals];
  return form.usable ? &form : nullptr;
#else
  return nullptr;
#endif
}

// A field in the form STR() gives it is checked and read sixteen bytes at
// once, without a branch on its bytes; the value is ParseNumber's (the same
// digits and the same one division). false for anything else, which
// ParseNumber then reads.
// REQUIRES: the 16 bytes that end where the field ends are readable (the
// record's earlier bytes or the header before it; the blank record keeps
// such bytes too). Those before the field do not count.
[[gnu::always_inline]] inline bool ParseStrForm(const char* bytes, const number_form::Form& form,
                                                double* out) {
#ifdef __SSE2__
  using namespace number_form;
  const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + form.width - 16));
  const __m128i values = _mm_sub_epi8(x, _mm_set1_epi8('0'));
  const __m128i is_digit = _mm_cmpeq_epi8(_mm_min_epu8(values, _mm_set1_epi8(9)), values);
  const auto bits = [&](char c) {
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8(c))));
  };
  const uint32_t digit = static_cast<uint32_t>(_mm_movemask_epi8(is_digit));
  const uint32_t minus = bits('-');
  // The whole part: blanks, then one run of digits to its end, the first of
  // which may be a sign instead.
  const uint32_t filled = ~bits(' ') & form.whole;
  const uint32_t first = filled & (0 - filled);
  const uint32_t marks = (digit & ~form.point) | (bits('.') & form.point);
  const bool ok = ((marks & form.must) == form.must) & (filled == (form.whole & (0 - first))) &
                  ((filled & ~digit & ~(first & (minus | bits('+')))) == 0);
  if (!ok) return false;
  // The digit values, the point taken out: sixteen at most, highest first.
  const auto mask = [](const uint8_t* m) {
    return _mm_load_si128(reinterpret_cast<const __m128i*>(m));
  };
  const __m128i digits = _mm_and_si128(values, _mm_and_si128(is_digit, mask(form.numbers)));
  const __m128i joined = _mm_or_si128(_mm_and_si128(_mm_slli_si128(digits, 1), mask(form.moved)),
                                      _mm_and_si128(digits, mask(form.stays)));
  const uint64_t high = static_cast<uint64_t>(_mm_cvtsi128_si64(joined));
  const uint64_t low = static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(joined, joined)));
  const double v = FixedPointValue(EightDigits(high) * 100000000 + EightDigits(low), form.decimals);
  *out = (first & minus) != 0 ? -v : v;
  return true;
#else
  return false;
#endif
}

}  // namespace zyl::host

#endif  // ZYL_HOST_TABLE_NUMBER_FIELD_H_
