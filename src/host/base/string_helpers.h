#ifndef ZYL_HOST_BASE_STRING_HELPERS_H_
#define ZYL_HOST_BASE_STRING_HELPERS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zyl::host {

// String and UTF-8 helpers below every layer of the host. Texts are UTF-8.

std::string Trim(std::string_view text);       // blanks and tabs at both ends
std::string TrimRight(std::string_view text);  // blanks at the end
// No characters but blanks: how a key (a person's number, a holder number)
// is tested for "no key". Key fields are padded with blanks only, so a tab
// is a character of the key.
bool IsBlank(std::string_view text);
std::string Upper(std::string_view text);  // Polish letters included
std::string Lower(std::string_view text);
// Pads with blanks (on the right or the left) or keeps the first width
// characters, to exactly width characters (UTF-8 aware).
std::string PadRight(std::string_view text, int width);
std::string PadLeft(std::string_view text, int width);
// n (not negative) in at least width digits, zeros in front, as printf's
// "%0*d" gives it: dates become texts in bulk, so without printf.
void AppendDigits(int n, int width, std::string* out);
// Characters (not bytes) in a UTF-8 text.
int Utf8Length(std::string_view text);
// True when a and b differ at most in the case of ASCII letters (table,
// alias, tag, class and procedure names).
bool SameName(std::string_view a, std::string_view b);

// One UTF-8 character at pos (pos < text.size()): its code point and its
// length in bytes. A byte that starts no valid sequence (overlong, past
// U+10FFFF, cut short) is a character of its own with code point -1, so
// damaged texts pass through unchanged.
struct Utf8Char {
  int32_t code;
  size_t length;
};
Utf8Char DecodeUtf8(std::string_view text, size_t pos);
// Appends code point code (0 to U+10FFFF) to out as UTF-8.
void AppendUtf8(int32_t code, std::string* out);

// The case of one code point: ASCII, Latin-1 and Latin Extended-A, which
// hold every Polish letter; any other code point as it is.
int32_t UpperCode(int32_t code);
int32_t LowerCode(int32_t code);

}  // namespace zyl::host

#endif  // ZYL_HOST_BASE_STRING_HELPERS_H_
