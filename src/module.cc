// The library's module entry: the one list of everything the host can call.
#include "host/module.h"

namespace zyl {
namespace {

// Public names, callable from outside the library.
constexpr host::ModuleProcedure kPublics[] = {
    {"", nullptr, nullptr},
};

// Top-level tools without a public name.
constexpr host::ModuleProcedure kTools[] = {
    {"", nullptr, nullptr},
};

void InitConstants() {}

const host::ModuleDescriptor kDescriptor = {
    host::kRuntimeVersion, nullptr, 0, InitConstants, kPublics, 0, kTools, 0,
};

}  // namespace
}  // namespace zyl

extern "C" __attribute__((visibility("default"))) const zyl::host::ModuleDescriptor*
zyl_module_entry(int reason) {
  return &zyl::kDescriptor;
}
