#ifndef ZYL_HOST_RUNTIME_NATIVE_PATH_H_
#define ZYL_HOST_RUNTIME_NATIVE_PATH_H_

#include <string>
#include <string_view>

namespace zyl::host {

// A path in host form (drive letter, "\") or native, resolved with
// Settings::NativePath of the current runtime when one is current, else
// with "\" made "/".
std::string NativePath(std::string_view path);

}  // namespace zyl::host

#endif  // ZYL_HOST_RUNTIME_NATIVE_PATH_H_
