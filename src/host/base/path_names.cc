/*
 * Both functions cut at the same last separator, so FolderOf plus BaseName gives the path back:
 * "a/b\c" splits into "a/b\" and "c".
 */
#include "host/base/path_names.h"

namespace zyl::host {

std::string BaseName(std::string_view path) {
  const size_t slash = path.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string FolderOf(std::string_view path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? "" : std::string(path.substr(0, slash + 1));
}

}  // namespace zyl::host
