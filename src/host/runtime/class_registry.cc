#include "host/runtime/class_registry.h"

#include <utility>

#include "host/base/error.h"
#include "host/base/string_helpers.h"

namespace zyl::host {
namespace {

// Class, member and method names are ASCII, as the runtime's are.
std::string Folded(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace

RuntimeClass::RuntimeClass(std::string name, std::vector<std::string> members)
    : name_(std::move(name)), members_(std::move(members)) {}

int RuntimeClass::MemberIndex(std::string_view name) const {
  for (size_t i = 0; i < members_.size(); ++i) {
    if (SameName(members_[i], name)) return static_cast<int>(i);
  }
  return -1;
}

void RuntimeClass::DefineMethod(std::string_view name, Method method) {
  methods_[Folded(name)] = std::move(method);
}

void RuntimeClass::DefineClassMethod(std::string_view name, ClassMethod method) {
  class_methods_[Folded(name)] = std::move(method);
}

bool RuntimeClass::HasMethod(std::string_view name) const {
  return methods_.count(Folded(name)) > 0;
}

std::shared_ptr<Instance> RuntimeClass::New() {
  auto instance = std::make_shared<Instance>(shared_from_this());
  if (HasMethod("init")) Send(*instance, "init");
  return instance;
}

Value RuntimeClass::Send(Instance& self, std::string_view method, const Array& args) {
  auto it = methods_.find(Folded(method));
  if (it == methods_.end()) {
    throw HostError("Klasa " + name_ + " nie ma metody " + std::string(method));
  }
  return it->second(self, args);
}

Value RuntimeClass::SendClass(std::string_view method) {
  auto it = class_methods_.find(Folded(method));
  if (it == class_methods_.end()) {
    throw HostError("Klasa " + name_ + " nie ma metody klasy " + std::string(method));
  }
  return it->second(*this);
}

Instance::Instance(std::shared_ptr<RuntimeClass> cls)
    : class_(std::move(cls)),
      owned_(std::make_unique<Value[]>(class_->members().size())),
      values_(owned_.get(), class_->members().size()) {}

Instance::Instance(std::shared_ptr<RuntimeClass> cls, std::span<Value> storage)
    : class_(std::move(cls)), values_(storage) {}

Value* Instance::FindMember(std::string_view name) {
  const int index = class_->MemberIndex(name);
  return index < 0 ? nullptr : &values_[index];
}

ClassRegistry& ClassRegistry::Global() {
  // Never destroyed: the methods of registered classes live in modules that
  // may be unloaded before the process ends.
  static ClassRegistry* registry = new ClassRegistry();
  return *registry;
}

RuntimeClass* ClassRegistry::Find(std::string_view name) {
  std::lock_guard guard(lock_);
  auto it = classes_.find(Folded(name));
  return it == classes_.end() ? nullptr : it->second.get();
}

RuntimeClass& ClassRegistry::Register(std::shared_ptr<RuntimeClass> cls) {
  std::lock_guard guard(lock_);
  auto [it, added] = classes_.emplace(Folded(cls->ClassName()), cls);
  if (!added) throw HostError("Klasa " + cls->ClassName() + " jest już zarejestrowana");
  return *it->second;
}

RuntimeClass* AsClass(const Value& value) {
  if (!value.is_object()) return nullptr;
  return dynamic_cast<RuntimeClass*>(value.object().get());
}

}  // namespace zyl::host
