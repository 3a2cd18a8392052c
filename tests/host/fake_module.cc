// A module for the loader's tests. Built twice: with the host's runtime
// version and with another one. Every event of its life is appended to the
// file named by $ZYL_FAKE_MODULE_LOG, so a test sees what ran and when.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "host/runtime/dialogs.h"
#include "host/runtime/module.h"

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

// A long export under the operator's Ctrl-C: it polls NIC until the first
// one comes, then runs a step that only shows progress, which two more end.
// Gives up after ten seconds each, so a lost signal fails a test rather
// than hanging it.
zyl::host::Value WaitsForCtrlC(const zyl::host::Array&) {
  zyl::host::ALARM("2", "I", "Czekam na Ctrl-C");
  int polls = 0;
  while (!zyl::host::NIC()) {
    if (++polls == 1000) return zyl::host::Value(true);
    usleep(10000);
  }
  zyl::host::ALARM("2", "I", "NIC prawdziwe");
  zyl::host::LICZNIK(1000, "Krok bez NIC");
  for (int i = 0; i < 1000; ++i) {
    zyl::host::LICZNIK("");
    usleep(10000);
  }
  return zyl::host::Value(true);
}

void InitConstants() { Log("init"); }

constexpr zyl::host::ModuleProcedure kPublics[] = {{"PUBLICZNA", Public, "pub"}};
constexpr zyl::host::ModuleProcedure kTools[] = {{"NARZEDZIE_TESTOWE", Tool, "nt"},
                                                 {"BEZ_SKROTU", Tool, nullptr},
                                                 {"CZEKA_NA_CTRL_C", WaitsForCtrlC, nullptr}};

const zyl::host::ModuleDescriptor kDescriptor = {
    FAKE_RUNTIME_VERSION, nullptr, 0, InitConstants, kPublics, 1, kTools, std::size(kTools),
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const zyl::host::ModuleDescriptor*
zyl_module_entry(int reason) {
  Log(reason == zyl::host::kModuleLoad ? "load" : "unload");
  return &kDescriptor;
}
