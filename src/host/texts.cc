/*
 * Turns numbers, names and file names into the exact text the host works with, over UTF-8 strings.
 * Numbers take one of two paths: a quick integer path for ordinary amounts, and a slower one that
 * rounds the decimal text itself when the quick one declines. The character-aware functions walk
 * the text through DecodeUtf8, which reports a malformed byte as code -1 with length 1, so each
 * loop moves forward and chooses for itself what to do with that byte. There is no shared mutable
 * state, and calls need no order among themselves.
 */
#include "host/texts.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "host/error.h"

namespace zyl::host {
namespace {

bool IsSpaceOrTab(char c) { return c == ' ' || c == '\t'; }

// Case of Latin letters: ASCII, Latin-1 and Latin Extended-A, which hold
// every Polish letter.
int32_t ToUpperCode(int32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  // 0xF7 is the division sign, which sits among the lower-case letters and has no upper case;
  // 0xD7, the multiplication sign, is left out of ToLowerCode likewise.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  if (c == 0xFF) return 0x178;
  // In these ranges capitals have even codes and the small letter follows, so clearing the low bit
  // gives the capital: 0x105 (ą) becomes 0x104 (Ą).
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c & ~1;
  // Here the pairing is shifted by one, capitals being odd: 0x142 (ł) becomes 0x141 (Ł), and 0x17C
  // (ż) becomes 0x17B (Ż).
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
  return c;
}

int32_t ToLowerCode(int32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (c == 0x178) return 0xFF;
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c | 1;
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
  return c;
}

// Bytes that do not decode are copied as they stand, so changing case never loses data from
// damaged text.
template <typename Map>
std::string MapCase(std::string_view text, Map map) {
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const Utf8Char ch = DecodeUtf8(text, pos);
    if (ch.code < 0) {
      out.push_back(text[pos]);
    } else {
      AppendUtf8(map(ch.code), &out);
    }
    pos += ch.length;
  }
  return out;
}

// Rounds the plain decimal text of a number (optional "-", digits, optional
// "." and digits) to `decimals` places, half away from zero. Working on the
// shortest decimal text rather than on the binary value makes 2.675 round
// to 2.68, as a payroll operator reads it.
std::string RoundDecimalText(std::string_view text, int decimals) {
  // The sign is set aside so that rounding works on the magnitude; that is what makes a half go
  // away from zero for negative numbers too. Callers must pass decimals of 0 or more.
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  const size_t dot = text.find('.');
  std::string int_part(text.substr(0, dot));
  std::string frac_part(dot == std::string_view::npos ? "" : text.substr(dot + 1));
  bool round_up = false;
  if (static_cast<int>(frac_part.size()) > decimals) {
    // The first dropped digit alone decides: 2.675 at two places keeps "67", sees '5' and rounds
    // up.
    round_up = frac_part[decimals] >= '5';
    frac_part.resize(decimals);
  }
  frac_part.append(decimals - frac_part.size(), '0');
  // Joining both parts without the dot lets a carry run from the fraction into the integer: 9.995
  // gives "999", then "1000", which is split again as "10.00".
  std::string digits = int_part + frac_part;
  if (round_up) {
    int i = static_cast<int>(digits.size()) - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    // The number was all nines, now all zeros, so it grows by one digit. The integer length is
    // therefore taken only afterwards, counting back from the end.
    if (i < 0) {
      digits.insert(digits.begin(), '1');
    } else {
      ++digits[i];
    }
  }
  const size_t int_len = digits.size() - decimals;
  std::string out = digits.substr(0, int_len);
  if (decimals > 0) out += "." + digits.substr(int_len);
  // A negative number that rounds to nothing loses its sign: -0.004 at two places is "0.00", not
  // "-0.00".
  const bool zero = digits.find_first_not_of('0') == std::string::npos;
  return negative && !zero ? "-" + out : out;
}

// The shortest plain (never exponent) decimal text that reads back as the
// number.
std::string ShortestText(double number) {
  // Fixed notation of a double can run to over 300 characters, for very large and very small
  // values alike; the buffer must hold them, as the result code is not checked.
  char buf[400];
  const auto res = std::to_chars(buf, buf + sizeof buf, number, std::chars_format::fixed);
  return std::string(buf, res.ptr);
}

constexpr int kMaxShortDecimals = 10;
// Room left for an extension and the temporary-name suffix of AtomicFile.
constexpr size_t kMaxFileNameBytes = 200;

bool IsForbiddenInFileName(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7F || c == '\\' || c == '/' || c == ':' || c == '*' || c == '?' ||
         c == '"' || c == '<' || c == '>' || c == '|';
}

// Case does not matter, and the length test comes first so that upper[3] exists. COM1 to COM9 and
// LPT1 to LPT9 match; COM10 does not.
bool IsReservedWindowsName(std::string_view base) {
  static constexpr const char* kReserved[] = {"CON", "PRN", "AUX", "NUL"};
  const std::string upper = Upper(base);
  for (const char* r : kReserved) {
    if (upper == r) return true;
  }
  return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) &&
         upper[3] >= '1' && upper[3] <= '9';
}

// Decimal texts of money amounts without the general path: below 1e9 a
// value's shortest text and its binary value round alike at up to two
// decimals, unless the scaled value lies this close to a half.
constexpr int kFastDecimals = 2;
constexpr double kFastLimit = 1e9;
// Below the limit a scaled value stays under 1e11, where neighbouring doubles lie about 1.5e-5
// apart, so the margin is wider than the error of the multiplication.
constexpr double kHalfMargin = 1e-4;
// Indexed by the number of decimals, so it needs an entry for each value from 0 to kFastDecimals.
constexpr double kScale[] = {1, 10, 100};

// The amount rounded half away from zero at decimals places, in units of
// 10^-decimals; false when only the decimal text can tell.
bool FastRounded(double number, int decimals, uint64_t* units) {
  if (decimals > kFastDecimals) return false;
  const double magnitude = std::fabs(number);
  // Written as a negated comparison so that NaN is turned away too.
  if (!(magnitude < kFastLimit)) return false;
  const double scaled = magnitude * kScale[decimals];
  const double whole = std::floor(scaled);
  const double fraction = scaled - whole;
  // 2.675 scales to about 267.5 and is left to the decimal text; 1234.567 scales to 123456.7 and
  // becomes 123457 units.
  if (std::fabs(fraction - 0.5) < kHalfMargin) return false;
  *units = static_cast<uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
  return true;
}

// Digits are written backwards from the end of the buffer. The loop over decimals runs its full
// count even when n reaches 0, and the do-while gives at least one integer digit, so 5 units at
// two decimals read "0.05".
std::string UnitsText(bool negative, uint64_t units, int decimals) {
  char buf[32];
  char* end = buf + sizeof buf;
  char* p = end;
  uint64_t n = units;
  for (int i = 0; i < decimals; ++i, n /= 10) *--p = static_cast<char>('0' + n % 10);
  if (decimals > 0) *--p = '.';
  do {
    *--p = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  if (negative && units != 0) *--p = '-';
  return std::string(p, end);
}

[[noreturn]] void NotFinite(double number) {
  throw HostError(std::string("Wartość liczbowa ") + (std::isnan(number) ? "NaN" : "nieskończona") +
                  " nie ma postaci tekstowej i nie może trafić do pliku");
}

}  // namespace

// Gives at most ten decimals with no trailing zeros: 0.1 + 0.2 has the shortest text
// 0.30000000000000004, is rounded to "0.3000000000" and comes out as "0.3". NaN and infinity throw
// before any text is made.
std::string SL(double number) {
  if (!std::isfinite(number)) NotFinite(number);
  char buf[400];
  const auto res = std::to_chars(buf, buf + sizeof buf, number, std::chars_format::fixed);
  const std::string_view shortest(buf, res.ptr - buf);
  const size_t dot = shortest.find('.');
  // The shortest text has no trailing zeros: with few decimals it is the
  // answer as it stands, but for a negative zero.
  if (dot == std::string_view::npos || shortest.size() - dot - 1 <= kMaxShortDecimals) {
    return shortest == "-0" ? "0" : std::string(shortest);
  }
  std::string text = RoundDecimalText(shortest, kMaxShortDecimals);
  // The text still has its dot here, so stripping zeros cannot reach the integer part:
  // "100.0000000000" stops at "100.", and the dot goes next.
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string SL(double number, int decimals) {
  if (!std::isfinite(number)) NotFinite(number);
  // Must come before FastRounded, which uses decimals as an index, and before RoundDecimalText,
  // which uses it as a length.
  if (decimals < 0) decimals = 0;
  uint64_t units = 0;
  if (FastRounded(number, decimals, &units)) return UnitsText(number < 0, units, decimals);
  return RoundDecimalText(ShortestText(number), decimals);
}

// Blanks are tidied first, then each word gets a capital and the rest small letters:
// "KOWALSKA-NOWAK" gives "Kowalska-Nowak". A letter is recognised by its upper and lower codes
// being different; a digit does not start a word, so "3maja" stays as it is.
std::string PL_1(std::string_view name, bool family_name) {
  const std::string clean = USUN_SPACJE(name);
  std::string out;
  out.reserve(clean.size());
  bool word_start = true;
  for (size_t pos = 0; pos < clean.size();) {
    const Utf8Char ch = DecodeUtf8(clean, pos);
    if (ch.code < 0) {
      out.push_back(clean[pos]);
    } else {
      AppendUtf8(word_start ? ToUpperCode(ch.code) : ToLowerCode(ch.code), &out);
    }
    // Any character but a letter or digit starts a word: "Junior" in quotes
    // keeps its capital.
    word_start = ch.code < 0 || (ToUpperCode(ch.code) == ToLowerCode(ch.code) &&
                                 !(ch.code >= '0' && ch.code <= '9'));
    pos += ch.length;
  }
  return out;
}

// Going byte by byte is enough, since the bytes of a multi-byte UTF-8 character are never ASCII
// digits. Signs and separators vanish as well: "12-34" gives "1234".
std::string ONLY_NUM(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c >= '0' && c <= '9') out.push_back(c);
  }
  return out;
}

// No conversion takes place: the bytes come back as they were passed.
std::string TO_OEM(std::string_view text) { return std::string(text); }

std::string USUN_SPACJE(std::string_view text) {
  std::string out;
  bool pending_blank = false;
  for (char c : text) {
    if (IsSpaceOrTab(c)) {
      // A blank is only remembered here and written before the next other character, so trailing
      // blanks never appear; with nothing written yet it is dropped. Runs, tabs included, become
      // one space.
      pending_blank = !out.empty();
      continue;
    }
    if (pending_blank) out.push_back(' ');
    pending_blank = false;
    out.push_back(c);
  }
  return out;
}

// Parts count from 1, and each character of separators splits on its own. Neighbouring separators
// enclose an empty part: part 2 of "a,,b" is "", the same answer as for a part beyond the last.
std::string TOKEN(std::string_view text, std::string_view separators, int n) {
  if (n < 1) return "";
  int part = 1;
  size_t start = 0;
  for (size_t pos = 0; pos < text.size();) {
    const Utf8Char ch = DecodeUtf8(text, pos);
    // The whole character is looked up, not its single bytes, so a multi-byte letter is not split
    // by a separator that shares one byte with it.
    if (separators.find(text.substr(pos, ch.length)) != std::string_view::npos) {
      if (part == n) return std::string(text.substr(start, pos - start));
      ++part;
      start = pos + ch.length;
    }
    pos += ch.length;
  }
  return part == n ? std::string(text.substr(start)) : "";
}

// The slash appears only when there is a flat: "12" and "3" give "12/3", "12" and a blank flat
// give "12".
std::string NRD_NRM(std::string_view house, std::string_view flat) {
  const std::string h = Trim(house);
  const std::string f = Trim(flat);
  return f.empty() ? h : h + "/" + f;
}

std::string NRD_NRM(double numerator, double denominator) {
  return SL(numerator) + "/" + SL(denominator);
}

std::string OCZYSC_STRINGA(std::string_view text, bool upper) {
  std::string clean = USUN_SPACJE(text);
  return upper ? Upper(clean) : clean;
}

// The order matters: characters are replaced first, then the ends trimmed, then the length cut,
// and reserved names are tested last, on the name as it will be used. "a/b..c?" becomes "a_b.c_".
std::string NORM_WIN_NAME(std::string_view text) {
  std::string name;
  name.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const Utf8Char ch = DecodeUtf8(text, pos);
    if (ch.code < 0 || (ch.length == 1 && IsForbiddenInFileName(text[pos]))) {
      name.push_back('_');
    } else if (text[pos] == '.' && !name.empty() && name.back() == '.') {
      // a run of dots becomes one, so ".." never survives
    } else {
      name.append(text.substr(pos, ch.length));
    }
    pos += ch.length;
  }
  // Windows drops trailing blanks and dots; leading ones make hidden or
  // awkward names.
  const size_t first = name.find_first_not_of(" .");
  name = first == std::string::npos ? "" : name.substr(first);
  name.erase(name.find_last_not_of(" .") + 1);
  if (name.size() > kMaxFileNameBytes) {
    // The cut moves back while it points at a continuation byte, so no character is split. It may
    // leave a blank or dot at the end, hence the second trim.
    size_t cut = kMaxFileNameBytes;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
    name.erase(name.find_last_not_of(" .") + 1);
  }
  if (name.empty()) return "_";
  const size_t dot = name.find('.');
  const std::string base = TrimRight(name.substr(0, dot));
  // The mark goes before the first dot, because a device name stays reserved with an extension:
  // "con.txt" becomes "con_.txt".
  if (IsReservedWindowsName(base)) name.insert(dot == std::string::npos ? name.size() : dot, "_");
  return name;
}

double ROUND2(double amount) { return ROUND2(amount, 2); }

double ROUND2(double amount, int decimals) {
  // Returned as it is, since SL would throw for it.
  if (!std::isfinite(amount)) return amount;
  uint64_t units = 0;
  if (FastRounded(amount, decimals < 0 ? 0 : decimals, &units)) {
    // One correctly rounded division gives the double nearest the decimal
    // text, as reading that text does; zero has no sign.
    const double value = static_cast<double>(units) / kScale[decimals < 0 ? 0 : decimals];
    return amount < 0 && units != 0 ? -value : value;
  }
  // Reached for near-halves, large amounts and more than two decimals: the rounded text is read
  // back, so the value agrees with what SL prints.
  const std::string text = SL(amount, decimals);
  double out = 0;
  std::from_chars(text.data(), text.data() + text.size(), out);
  return out;
}

std::string Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return "";
  const size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

// Unlike Trim, this and IsBlank count only spaces as blank; a tab is kept as content.
std::string TrimRight(std::string_view text) {
  const size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? "" : std::string(text.substr(0, last + 1));
}

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

std::string Upper(std::string_view text) { return MapCase(text, ToUpperCode); }
std::string Lower(std::string_view text) { return MapCase(text, ToLowerCode); }

// Width counts characters, not bytes, and longer text is cut to it, so the result has exactly
// width characters.
std::string PadRight(std::string_view text, int width) {
  if (width <= 0) return "";
  size_t pos = 0;
  int count = 0;
  while (pos < text.size() && count < width) {
    pos += DecodeUtf8(text, pos).length;
    ++count;
  }
  std::string out(text.substr(0, pos));
  out.append(width - count, ' ');
  return out;
}

std::string PadLeft(std::string_view text, int width) {
  if (width <= 0) return "";
  const int length = Utf8Length(text);
  // Text that is too long keeps its beginning, just as in PadRight.
  if (length >= width) return PadRight(text, width);
  return std::string(width - length, ' ') + std::string(text);
}

// Only ASCII letters are folded, which keeps byte lengths equal and makes the size test valid; "Ł"
// and "ł" count as different.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The caller must keep pos below s.size(), as the first byte is read unchecked.
Utf8Char DecodeUtf8(std::string_view s, size_t pos) {
  const auto b0 = static_cast<unsigned char>(s[pos]);
  if (b0 < 0x80) return {b0, 1};
  size_t n = b0 >= 0xF0 && b0 < 0xF5 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC2 && b0 < 0xE0 ? 2 : 0;
  // A sequence cut short by the end of the text counts as a malformed byte, so nothing is read
  // past the end.
  if (n == 0 || pos + n > s.size()) return {-1, 1};
  // The mask keeps the payload bits of the lead byte: for ł (C5 82) n is 2, the mask 0x1F leaves
  // 5, and adding the six bits of 82 gives 0x142.
  int32_t code = b0 & (0x7F >> n);
  for (size_t i = 1; i < n; ++i) {
    const auto b = static_cast<unsigned char>(s[pos + i]);
    if ((b & 0xC0) != 0x80) return {-1, 1};
    code = (code << 6) | (b & 0x3F);
  }
  return {code, n};
}

// The inverse of DecodeUtf8: 0x142 is written as C5 82. The code must not be negative, so callers
// copy or replace malformed bytes themselves.
void AppendUtf8(int32_t code, std::string* out) {
  if (code < 0x80) {
    out->push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (code >> 6)));
    out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (code >> 12)));
    out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (code >> 18)));
    out->push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

// Each malformed byte counts as one character, the same count PadRight uses, so PadLeft can rely
// on it for its width.
int Utf8Length(std::string_view text) {
  int count = 0;
  for (size_t pos = 0; pos < text.size(); pos += DecodeUtf8(text, pos).length) ++count;
  return count;
}

}  // namespace zyl::host
