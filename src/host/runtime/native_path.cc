/*
 * Resolves a path by the current runtime's settings; without a runtime "C:\a" becomes "C:/a", its
 * drive letter kept.
 */
#include "host/runtime/native_path.h"

#include <algorithm>

#include "host/runtime/runtime.h"

namespace zyl::host {

std::string NativePath(std::string_view path) {
  if (HasCurrentRuntime()) return Runtime::Current().settings().NativePath(path);
  std::string out(path);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

}  // namespace zyl::host
