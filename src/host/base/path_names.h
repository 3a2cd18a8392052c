#ifndef ZYL_HOST_BASE_PATH_NAMES_H_
#define ZYL_HOST_BASE_PATH_NAMES_H_

#include <string>
#include <string_view>

namespace zyl::host {

// The part of a path after its last separator ("\" or "/"); the whole path
// when it has none.
std::string BaseName(std::string_view path);
// The folder part of a path up to and including its last separator ("\" or
// "/"); "" when it has none.
std::string FolderOf(std::string_view path);

}  // namespace zyl::host

#endif  // ZYL_HOST_BASE_PATH_NAMES_H_
