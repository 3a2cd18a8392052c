#include "host/lib/texts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "host/base/error.h"

namespace zyl::host {
namespace {

bool IsSpaceOrTab(char c) { return c == ' ' || c == '\t'; }

// Rounds the plain decimal text of a number (optional "-", digits, optional
// "." and digits) to `decimals` places, half away from zero. Working on the
// shortest decimal text rather than on the binary value makes 2.675 round
// to 2.68, as a payroll operator reads it.
std::string RoundDecimalText(std::string_view text, int decimals) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  const size_t dot = text.find('.');
  std::string int_part(text.substr(0, dot));
  std::string frac_part(dot == std::string_view::npos ? "" : text.substr(dot + 1));
  bool round_up = false;
  if (static_cast<int>(frac_part.size()) > decimals) {
    round_up = frac_part[decimals] >= '5';
    frac_part.resize(decimals);
  }
  frac_part.append(decimals - frac_part.size(), '0');
  std::string digits = int_part + frac_part;
  if (round_up) {
    int i = static_cast<int>(digits.size()) - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i < 0) {
      digits.insert(digits.begin(), '1');
    } else {
      ++digits[i];
    }
  }
  const size_t int_len = digits.size() - decimals;
  std::string out = digits.substr(0, int_len);
  if (decimals > 0) out += "." + digits.substr(int_len);
  const bool zero = digits.find_first_not_of('0') == std::string::npos;
  return negative && !zero ? "-" + out : out;
}

// The shortest plain (never exponent) decimal text that reads back as the
// number.
std::string ShortestText(double number) {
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
constexpr double kHalfMargin = 1e-4;
constexpr double kScale[] = {1, 10, 100};

// The amount rounded half away from zero at decimals places, in units of
// 10^-decimals; false when only the decimal text can tell.
bool FastRounded(double number, int decimals, uint64_t* units) {
  if (decimals > kFastDecimals) return false;
  const double magnitude = std::fabs(number);
  if (!(magnitude < kFastLimit)) return false;
  const double scaled = magnitude * kScale[decimals];
  const double whole = std::floor(scaled);
  const double fraction = scaled - whole;
  if (std::fabs(fraction - 0.5) < kHalfMargin) return false;
  *units = static_cast<uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
  return true;
}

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

// An amount in hundredths as its shortest text ("12.5", "3", "-0.01"),
// written backwards to end; returns where it begins.
char* HundredthsText(bool negative, uint64_t units, char* end) {
  char* p = end;
  const auto cents = static_cast<unsigned>(units % 100);
  if (cents != 0) {
    if (cents % 10 != 0) *--p = static_cast<char>('0' + cents % 10);
    *--p = static_cast<char>('0' + cents / 10);
    *--p = '.';
  }
  uint64_t n = units / 100;
  do {
    *--p = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  if (negative && units != 0) *--p = '-';
  return p;
}

[[noreturn]] void NotFinite(double number) {
  throw HostError(std::string("Wartość liczbowa ") + (std::isnan(number) ? "NaN" : "nieskończona") +
                  " nie ma postaci tekstowej i nie może trafić do pliku");
}

}  // namespace

void AppendSL(double number, std::string* out) {
  if (!std::isfinite(number)) NotFinite(number);
  // A value that is the nearest double to its amount in hundredths (most
  // money) has that amount as its shortest text: no general printing.
  uint64_t units = 0;
  if (FastRounded(number, kFastDecimals, &units) &&
      static_cast<double>(units) / kScale[kFastDecimals] == std::fabs(number)) {
    char buf[32];
    char* const end = buf + sizeof buf;
    const char* const begin = HundredthsText(number < 0, units, end);
    out->append(begin, static_cast<size_t>(end - begin));
    return;
  }
  char buf[400];
  const auto res = std::to_chars(buf, buf + sizeof buf, number, std::chars_format::fixed);
  const std::string_view shortest(buf, res.ptr - buf);
  const size_t dot = shortest.find('.');
  // The shortest text has no trailing zeros: with few decimals it is the
  // answer as it stands, but for a negative zero.
  if (dot == std::string_view::npos || shortest.size() - dot - 1 <= kMaxShortDecimals) {
    *out += shortest == "-0" ? std::string_view("0") : shortest;
    return;
  }
  std::string text = RoundDecimalText(shortest, kMaxShortDecimals);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  *out += text;
}

std::string SL(double number) {
  std::string text;
  AppendSL(number, &text);
  return text;
}

std::string SL(double number, int decimals) {
  if (!std::isfinite(number)) NotFinite(number);
  if (decimals < 0) decimals = 0;
  uint64_t units = 0;
  if (FastRounded(number, decimals, &units)) return UnitsText(number < 0, units, decimals);
  return RoundDecimalText(ShortestText(number), decimals);
}

namespace {

// PL_1 of a name of ASCII letters only, as the general loop below makes it,
// in one pass: every name of a firm's register goes through here.
std::string AsciiName(std::string_view name) {
  std::string out;
  bool pending_blank = false;
  bool word_start = true;
  for (char c : name) {
    if (IsSpaceOrTab(c)) {
      pending_blank = !out.empty();
      continue;
    }
    if (pending_blank) {
      out.push_back(' ');
      word_start = true;
    }
    pending_blank = false;
    const bool lower = c >= 'a' && c <= 'z';
    const bool upper = c >= 'A' && c <= 'Z';
    if (word_start && lower) c = static_cast<char>(c - 32);
    if (!word_start && upper) c = static_cast<char>(c + 32);
    out.push_back(c);
    word_start = !lower && !upper && !(c >= '0' && c <= '9');
  }
  return out;
}

}  // namespace

std::string PL_1(std::string_view name, bool family_name) {
  if (std::all_of(name.begin(), name.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    return AsciiName(name);
  }
  const std::string clean = USUN_SPACJE(name);
  std::string out;
  out.reserve(clean.size());
  bool word_start = true;
  for (size_t pos = 0; pos < clean.size();) {
    const Utf8Char ch = DecodeUtf8(clean, pos);
    if (ch.code < 0) {
      out.push_back(clean[pos]);
    } else {
      AppendUtf8(word_start ? UpperCode(ch.code) : LowerCode(ch.code), &out);
    }
    // Any character but a letter or digit starts a word: "Junior" in quotes
    // keeps its capital.
    word_start = ch.code < 0 ||
                 (UpperCode(ch.code) == LowerCode(ch.code) && !(ch.code >= '0' && ch.code <= '9'));
    pos += ch.length;
  }
  return out;
}

std::string ONLY_NUM(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c >= '0' && c <= '9') out.push_back(c);
  }
  return out;
}

std::string TO_OEM(std::string_view text) { return std::string(text); }

std::string USUN_SPACJE(std::string_view text) {
  std::string out;
  bool pending_blank = false;
  for (char c : text) {
    if (IsSpaceOrTab(c)) {
      pending_blank = !out.empty();
      continue;
    }
    if (pending_blank) out.push_back(' ');
    pending_blank = false;
    out.push_back(c);
  }
  return out;
}

std::string TOKEN(std::string_view text, std::string_view separators, int n) {
  if (n < 1) return "";
  int part = 1;
  size_t start = 0;
  for (size_t pos = 0; pos < text.size();) {
    const Utf8Char ch = DecodeUtf8(text, pos);
    if (separators.find(text.substr(pos, ch.length)) != std::string_view::npos) {
      if (part == n) return std::string(text.substr(start, pos - start));
      ++part;
      start = pos + ch.length;
    }
    pos += ch.length;
  }
  return part == n ? std::string(text.substr(start)) : "";
}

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
    size_t cut = kMaxFileNameBytes;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
    name.erase(name.find_last_not_of(" .") + 1);
  }
  if (name.empty()) return "_";
  const size_t dot = name.find('.');
  const std::string base = TrimRight(name.substr(0, dot));
  if (IsReservedWindowsName(base)) name.insert(dot == std::string::npos ? name.size() : dot, "_");
  return name;
}

double ROUND2(double amount) { return ROUND2(amount, 2); }

double ROUND2(double amount, int decimals) {
  if (!std::isfinite(amount)) return amount;
  uint64_t units = 0;
  if (FastRounded(amount, decimals < 0 ? 0 : decimals, &units)) {
    // One correctly rounded division gives the double nearest the decimal
    // text, as reading that text does; zero has no sign.
    const double value = static_cast<double>(units) / kScale[decimals < 0 ? 0 : decimals];
    return amount < 0 && units != 0 ? -value : value;
  }
  const std::string text = SL(amount, decimals);
  double out = 0;
  std::from_chars(text.data(), text.data() + text.size(), out);
  return out;
}

}  // namespace zyl::host
