#ifndef ZYL_HOST_BASE_CODEPAGE_H_
#define ZYL_HOST_BASE_CODEPAGE_H_

#include <string>
#include <string_view>

namespace zyl::host {

// Code pages met at the edges of the program. Inside, every text is UTF-8.
enum class CodePage { k852, k1250 };

// Bytes in the code page to UTF-8. Every byte maps to one character.
std::string ToUtf8(std::string_view bytes, CodePage page);

// UTF-8 to bytes in the code page. A character the page lacks becomes '?'
// (with Polish letters mapped exactly). Invalid UTF-8 bytes become '?'.
std::string FromUtf8(std::string_view text, CodePage page);

// The DBF header language byte for a code page, and back (0 when unknown).
unsigned char LanguageByte(CodePage page);
bool CodePageOfLanguageByte(unsigned char byte, CodePage* page);

}  // namespace zyl::host

#endif  // ZYL_HOST_BASE_CODEPAGE_H_
