/*
 * Text helpers that mostly walk UTF-8 through DecodeUtf8, which returns a code point and the
 * number of bytes to step over. That length is at least 1, so a walk ends even on damaged text.
 * Case mapping decodes a character, maps its code point and encodes it again with AppendUtf8,
 * while padding and Utf8Length count the same steps as characters. Trimming and SameName compare
 * plain bytes.
 */
#include "host/base/string_helpers.h"

#include <cstdint>

namespace zyl::host {
namespace {

template <typename Map>
std::string MapCase(std::string_view text, Map map) {
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const Utf8Char ch = DecodeUtf8(text, pos);
    // The byte is copied raw, since AppendUtf8 would turn -1 into the byte 0xFF.
    if (ch.code < 0) {
      out.push_back(text[pos]);
    } else {
      AppendUtf8(map(ch.code), &out);
    }
    pos += ch.length;
  }
  return out;
}

}  // namespace

int32_t UpperCode(int32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  // 0xF7 is the division sign, which has no capital although it lies among the letters.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  if (c == 0xFF) return 0x178;
  // Capitals are even in these ranges, so clearing the lowest bit maps ą (0x105) to Ą (0x104).
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c & ~1;
  // Here capitals are odd instead: ł (0x142) becomes Ł (0x141).
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
  return c;
}

int32_t LowerCode(int32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (c == 0x178) return 0xFF;
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c | 1;
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
  return c;
}

std::string Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return "";
  const size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

std::string TrimRight(std::string_view text) {
  const size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? "" : std::string(text.substr(0, last + 1));
}

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

std::string Upper(std::string_view text) { return MapCase(text, UpperCode); }
std::string Lower(std::string_view text) { return MapCase(text, LowerCode); }

std::string PadRight(std::string_view text, int width) {
  if (width <= 0) return "";
  size_t pos = 0;
  int count = 0;
  // Steps by whole characters, so a cut never splits a valid one: "żółw" at width 3 keeps the six
  // bytes of "żół".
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
  // A longer text keeps its beginning, not its end: "12345" at width 3 gives "123".
  if (length >= width) return PadRight(text, width);
  return std::string(width - length, ' ') + std::string(text);
}

void AppendDigits(int n, int width, std::string* out) {
  char digits[12];
  int count = 0;
  // Digits are collected lowest first and written back in reverse; the loop runs at least once, so
  // 0 still gives a digit, and 7 at width 2 gives "07".
  do {
    digits[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  for (int i = count; i < width; ++i) out->push_back('0');
  while (count > 0) out->push_back(digits[--count]);
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

Utf8Char DecodeUtf8(std::string_view s, size_t pos) {
  const auto b0 = static_cast<unsigned char>(s[pos]);
  if (b0 < 0x80) return {b0, 1};
  size_t n = b0 >= 0xF0 && b0 < 0xF5 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC2 && b0 < 0xE0 ? 2 : 0;
  if (n == 0 || pos + n > s.size()) return {-1, 1};
  // The mask drops the length bits of the lead byte. For ł (C5 82) n is 2, the mask 0x1F leaves 5,
  // and 5 * 64 + 2 is 0x142.
  int32_t code = b0 & (0x7F >> n);
  for (size_t i = 1; i < n; ++i) {
    const auto b = static_cast<unsigned char>(s[pos + i]);
    // Length 1 makes the caller try again at the very next byte, which may start a valid
    // character.
    if ((b & 0xC0) != 0x80) return {-1, 1};
    code = (code << 6) | (b & 0x3F);
  }
  return {code, n};
}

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

int Utf8Length(std::string_view text) {
  int count = 0;
  for (size_t pos = 0; pos < text.size(); pos += DecodeUtf8(text, pos).length) ++count;
  return count;
}

}  // namespace zyl::host
