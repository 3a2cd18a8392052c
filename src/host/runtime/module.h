#ifndef ZYL_HOST_RUNTIME_MODULE_H_
#define ZYL_HOST_RUNTIME_MODULE_H_

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "host/base/value.h"

namespace zyl::host {

// The runtime version a module must be built for; the host refuses any other.
inline constexpr int kRuntimeVersion = 1;

// A procedure of a module: takes the host's argument list, returns a value
// (NIL for none).
using Procedure = Value (*)(const Array& args);

struct ModuleProcedure {
  const char* name;  // upper case, as the host calls it: "MOXEL1"
  Procedure procedure;
  const char* short_name;  // the operator's short name ("r2"), or nullptr
};

// What a module hands the runtime at load (and takes back at unload).
struct ModuleDescriptor {
  int runtime_version;
  // The module's constant texts, created by init_constants before the first
  // procedure of the module runs.
  std::string* const* constants;
  size_t constant_count;
  void (*init_constants)();
  // The public table: the names the host may call from outside.
  const ModuleProcedure* publics;
  size_t public_count;
  // The top-level tools without a public name, found by their own names.
  const ModuleProcedure* tools;
  size_t tool_count;
};

// The module's entry routine, exported as "zyl_module_entry".
// reason kModuleLoad hands out the descriptor; kModuleUnload takes it back.
inline constexpr int kModuleLoad = 1;
inline constexpr int kModuleUnload = 2;
using ModuleEntry = const ModuleDescriptor* (*)(int reason);
inline constexpr const char* kModuleEntryName = "zyl_module_entry";

// A module loaded into the runtime. Load throws HostError when the file
// cannot be loaded, has no entry routine, or was built for another runtime
// version (the message says which versions).
class LoadedModule {
 public:
  static std::unique_ptr<LoadedModule> Load(const std::string& path);
  ~LoadedModule();  // hands the descriptor back, then unloads

  // A public name or tool by its name or short name, case-insensitive;
  // nullptr when the module has none.
  const ModuleProcedure* Find(std::string_view name) const;
  const ModuleDescriptor& descriptor() const { return *descriptor_; }

  // Runs a procedure that Find returned, with args. The module's constants
  // are created (init_constants) once, before its first procedure runs.
  // What the procedure throws reaches the caller.
  Value Call(const ModuleProcedure& procedure, const Array& args);

 private:
  LoadedModule() = default;
  void* handle_ = nullptr;
  ModuleEntry entry_ = nullptr;
  const ModuleDescriptor* descriptor_ = nullptr;
  bool constants_ready_ = false;
};

}  // namespace zyl::host

#endif  // ZYL_HOST_RUNTIME_MODULE_H_
