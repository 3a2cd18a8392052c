/*
 * Loads a tool module from a shared library, checks that it fits this runtime, and finds and runs
 * its procedures. Load gets the descriptor from the module's entry routine and keeps it in the
 * object; Find searches its tables and Call runs what Find returned. The destructor hands the
 * descriptor back before it drops the library handle.
 */
#include "host/runtime/module.h"

#include <dlfcn.h>

#include <string>

#include "host/base/error.h"
#include "host/base/string_helpers.h"

namespace zyl::host {
namespace {

const ModuleProcedure* FindIn(const ModuleProcedure* table, size_t count, std::string_view name) {
  for (size_t i = 0; i < count; ++i) {
    const ModuleProcedure& p = table[i];
    // An entry without a procedure is passed over, so Call never gets a null pointer from Find.
    if (p.procedure == nullptr) continue;
    if (SameName(p.name, name)) return &p;
    if (p.short_name != nullptr && SameName(p.short_name, name)) return &p;
  }
  return nullptr;
}

std::string DlError() {
  const char* e = dlerror();
  return e != nullptr ? e : "nieznany błąd";
}

}  // namespace

std::unique_ptr<LoadedModule> LoadedModule::Load(const std::string& path) {
  // Clears any older error, so the text reported below belongs to this load.
  dlerror();
  // NODELETE: classes the module registers stay in the process-wide class
  // registry after unload, so their code must stay mapped too.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (handle == nullptr) {
    throw HostError("Nie można wczytać modułu " + path + ": " + DlError());
  }
  auto entry = reinterpret_cast<ModuleEntry>(dlsym(handle, kModuleEntryName));
  if (entry == nullptr) {
    dlclose(handle);
    throw HostError("Moduł " + path + " nie ma procedury wejściowej " + kModuleEntryName);
  }
  const ModuleDescriptor* descriptor = entry(kModuleLoad);
  if (descriptor == nullptr) {
    dlclose(handle);
    throw HostError("Moduł " + path + " nie przekazał opisu modułu");
  }
  if (descriptor->runtime_version != kRuntimeVersion) {
    // The version is copied before the unload call, because the descriptor is handed back there
    // and the message still needs the number.
    const int version = descriptor->runtime_version;
    entry(kModuleUnload);
    dlclose(handle);
    throw HostError("Moduł " + path + " zbudowano dla wersji " + std::to_string(version) +
                    " środowiska, a to środowisko ma wersję " + std::to_string(kRuntimeVersion));
  }
  std::unique_ptr<LoadedModule> module(new LoadedModule());
  module->handle_ = handle;
  module->entry_ = entry;
  module->descriptor_ = descriptor;
  return module;
}

LoadedModule::~LoadedModule() {
  if (entry_ != nullptr) entry_(kModuleUnload);
  if (handle_ != nullptr) dlclose(handle_);
}

const ModuleProcedure* LoadedModule::Find(std::string_view name) const {
  if (name.empty()) return nullptr;
  // Public names win: a tool with the same name or short name is reached only when no public entry
  // matches.
  const ModuleProcedure* found = FindIn(descriptor_->publics, descriptor_->public_count, name);
  if (found == nullptr) found = FindIn(descriptor_->tools, descriptor_->tool_count, name);
  return found;
}

Value LoadedModule::Call(const ModuleProcedure& procedure, const Array& args) {
  if (!constants_ready_) {
    // Set first: a constant initialiser that throws is not run twice.
    constants_ready_ = true;
    if (descriptor_->init_constants != nullptr) descriptor_->init_constants();
  }
  return procedure.procedure(args);
}

}  // namespace zyl::host
