// The library's module entry: the one list of everything the host can call.
#include "host/runtime/module.h"

#include <cstddef>
#include <string>

#include "cdn/cdn_driver.h"
#include "duno/eksport_duno.h"
#include "enova/eksportuj_enova.h"
#include "host/base/error.h"
#include "host/runtime/class_registry.h"
#include "maintenance/check_funkcje.h"
#include "maintenance/faktury.h"
#include "maintenance/podziel_plik.h"
#include "maintenance/prepare_pa_dok.h"
#include "maintenance/srodki_trwale.h"
#include "selection/kvo_prc.h"
#include "selection/selection.h"
#include "symfonia/moxel1.h"

namespace zyl {
namespace {

// The host calls with an argument list; these adapt it to the typed calls.

// The host ignores MOXEL1's result; zyl reads it to tell an early end from a
// completed export.
host::Value Moxel1(const host::Array&) { return host::Value(symfonia::MOXEL1()); }

// zyl reads the result to tell an early end from a completed export.
host::Value EksportujCdn2021(const host::Array&) { return host::Value(cdn::EKSPORTUJ_CDN_2021()); }

// true after a complete export, false at an early end.
host::Value EksportujEnova(const host::Array&) { return host::Value(enova::EKSPORTUJ_ENOVA()); }

host::Value KvoPrc(const host::Array&) {
  host::RuntimeClass& cls = selection::KVO_PRC();
  return host::Value(host::ObjectRef(cls.shared_from_this()));
}

// EKSPORT_DUNO returns no value to the host; zyl reads how it ended: a
// complete run, an interrupted one (an early end), or an end after the
// tool's own error box.
host::Value EksportDuno(const host::Array&) {
  switch (duno::EKSPORT_DUNO()) {
    case duno::DunoEnd::kCompleted:
      return host::Value();
    case duno::DunoEnd::kInterrupted:
      return host::Value(false);
    case duno::DunoEnd::kError:
      break;
  }
  throw host::ToolErrorShown();
}

// The maintenance tools return no value to the host; zyl reads the result
// to tell a completed run from an early end (cancelled, skipped records,
// an empty input).
host::Value Faktury(const host::Array&) { return host::Value(maintenance::FAKTURY()); }

host::Value SrodkiTrwale(const host::Array&) { return host::Value(maintenance::SRODKI_TRWALE()); }

host::Value PreparePaDok(const host::Array&) {
  maintenance::PREPARE_PA_DOK();
  return host::Value();
}

host::Value CheckFunkcje(const host::Array&) {
  maintenance::CHECK_FUNKCJE();
  return host::Value();
}

host::Value Arg(const host::Array& args, size_t i) {
  return i < args.size() ? args[i] : host::Value();
}

host::Value PodzielPlik(const host::Array& args) {
  return host::Value(maintenance::PODZIEL_PLIK(Arg(args, 0).TextOr(), Arg(args, 1),
                                               Arg(args, 2).TextOr(), Arg(args, 3)));
}

// Public names, callable from outside the library.
constexpr host::ModuleProcedure kPublics[] = {
    {"MOXEL1", Moxel1, "r2"},
    {"KVO_PRC", KvoPrc, nullptr},
};

// Top-level tools without a public name, found by their own names.
constexpr host::ModuleProcedure kTools[] = {
    {"EKSPORTUJ_ENOVA", EksportujEnova, "enova"}, {"EKSPORTUJ_CDN_2021", EksportujCdn2021, "cdn"},
    {"EKSPORT_DUNO", EksportDuno, "duno"},        {"FAKTURY", Faktury, "faktury"},
    {"SRODKI_TRWALE", SrodkiTrwale, "srodki"},    {"PREPARE_PA_DOK", PreparePaDok, "pa_dok"},
    {"PODZIEL_PLIK", PodzielPlik, "podziel"},     {"CHECK_FUNKCJE", CheckFunkcje, "funkcje"},
};
constexpr size_t kToolCount = std::size(kTools);

// The library's constant texts, made once per load by InitConstants.
constexpr const char* kConstantTexts[] = {
    selection::kDuplicatesNotice,
    selection::kMergedNotice,
};
constexpr size_t kConstantCount = std::size(kConstantTexts);
std::string* constants[kConstantCount] = {};

void InitConstants() {
  if (constants[0] != nullptr) return;
  // They live until the library is unloaded; unloading releases nothing.
  for (size_t i = 0; i < kConstantCount; ++i) constants[i] = new std::string(kConstantTexts[i]);
}

const host::ModuleDescriptor kDescriptor = {
    host::kRuntimeVersion, constants, kConstantCount, InitConstants, kPublics,
    std::size(kPublics),   kTools,    kToolCount,
};

}  // namespace
}  // namespace zyl

// Load hands out the descriptor, unload takes it back; nothing else runs.
extern "C" __attribute__((visibility("default"))) const zyl::host::ModuleDescriptor*
zyl_module_entry(int reason) {
  if (reason == zyl::host::kModuleLoad || reason == zyl::host::kModuleUnload) {
    return &zyl::kDescriptor;
  }
  return nullptr;
}
