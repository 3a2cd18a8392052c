/*
 * Builds the text a message shows for a path: resolves it through NativePath and absorbs the
 * HostError if that fails.
 */
#include "host/runtime/shown_path.h"

#include "host/base/error.h"
#include "host/runtime/native_path.h"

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
