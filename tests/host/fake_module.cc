// A module for the loader's tests. Built twice: with the host's runtime
// version and with another one. Every event of its life is appended to the
// file named by $ZYL_FAKE_MODULE_LOG, so a test sees what ran and when.
#include <cstdio>
#include <cstdlib>

#include "host/module.h"

#ifndef FAKE_RUNTIME_VERSION
#define FAKE_RUNTIME_VERSION zyl::host::kRuntimeVersion
#endif

namespace {

void Log(const char* event) {
  const char* path = std::getenv("ZYL_FAKE_MODULE_LOG");
  if (path == nullptr) return;
  if (FILE* f = std::fopen(path, "a")) {
    std::fprintf(f, "%s\n", event);
    std::fclose(f);
  }
}

zyl::host::Value Public(const zyl::host::Array&) {
  Log("public");
  return {};
}

zyl::host::Value Tool(const zyl::host::Array& args) {
  Log("tool");
  return zyl::host::Value(static_cast<int>(args.size()));
}

void InitConstants() { Log("init"); }

constexpr zyl::host::ModuleProcedure kPublics[] = {{"PUBLICZNA", Public, "pub"}};
constexpr zyl::host::ModuleProcedure kTools[] = {{"NARZEDZIE_TESTOWE", Tool, "nt"},
                                                 {"BEZ_SKROTU", Tool, nullptr}};

const zyl::host::ModuleDescriptor kDescriptor = {
    FAKE_RUNTIME_VERSION, nullptr, 0, InitConstants, kPublics, 1, kTools, 2,
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const zyl::host::ModuleDescriptor*
zyl_module_entry(int reason) {
  Log(reason == zyl::host::kModuleLoad ? "load" : "unload");
  return &kDescriptor;
}
