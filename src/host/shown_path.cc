/*
 * Words a path for messages by comparing it with its NativePath result; a HostError from resolving
 * never reaches the caller.
 */
#include "host/shown_path.h"

#include "host/error.h"
#include "host/native_path.h"

namespace zyl::host {

std::string ShownPath(std::string_view path) {
  std::string native;
  try {
    native = NativePath(path);
  } catch (const HostError&) {
    return std::string(path);
  }
  if (native == path) return native;
  return native + " (" + std::string(path) + ")";
}

}  // namespace zyl::host
