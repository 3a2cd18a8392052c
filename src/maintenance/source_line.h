#ifndef ZYL_MAINTENANCE_SOURCE_LINE_H_
#define ZYL_MAINTENANCE_SOURCE_LINE_H_

#include <cstddef>
#include <string_view>

namespace zyl::maintenance {

// The words of a lower-cased source line that the usage report reads:
// the keywords of a definition, the call by name and the comment mark.
inline constexpr std::string_view kComment = "//";
inline constexpr std::string_view kFunction = "function ";
inline constexpr std::string_view kProcedure = "procedure ";
inline constexpr std::string_view kMethod = "method ";
inline constexpr std::string_view kByName = "fun_from_dll";

// What a line holds before its first "//", found in one pass over it
// rather than one search per word.
struct LineCode {
  std::string_view code;                      // the line before its first "//"
  bool commented = false;                     // the line holds "//"
  size_t function = std::string_view::npos;   // where the first "function " starts
  size_t procedure = std::string_view::npos;  // where the first "procedure " starts
  bool method = false;                        // the code holds "method "
  bool by_name = false;                       // the code holds "fun_from_dll"

  bool definition() const {
    return function != std::string_view::npos || procedure != std::string_view::npos || method;
  }
};

LineCode ReadCode(std::string_view line);

// Where the first "function " or "procedure " at or after from starts in
// text, npos when there is none: only such a line can define a name.
size_t FindDefinitionWord(std::string_view text, size_t from);

}  // namespace zyl::maintenance

#endif  // ZYL_MAINTENANCE_SOURCE_LINE_H_
