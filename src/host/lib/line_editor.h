#ifndef ZYL_HOST_LIB_LINE_EDITOR_H_
#define ZYL_HOST_LIB_LINE_EDITOR_H_

#include <string>
#include <string_view>

namespace zyl::host {

// One line read from the terminal (standard input and error) through the
// line editor, with Tab completing paths (CompletePath, mask first). False at
// the end of input, or when a signal broke the read off.
bool ReadEditedPath(const std::string& prompt, std::string_view mask, std::string* line);

}  // namespace zyl::host

#endif  // ZYL_HOST_LIB_LINE_EDITOR_H_
