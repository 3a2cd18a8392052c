#ifndef ZYL_HOST_RUNTIME_CLASS_REGISTRY_H_
#define ZYL_HOST_RUNTIME_CLASS_REGISTRY_H_

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/base/value.h"

namespace zyl::host {

class Instance;

// A class of the host runtime: a name, public members in declaration order,
// instance methods and class methods. The class is itself an object (the
// class function hands it out as a value); it has no members of its own.
//
// Names of members and methods are matched without regard to case.
// A class is defined completely before it is registered; after that it is
// only read, so instances may be made from any thread.
class RuntimeClass : public Object, public std::enable_shared_from_this<RuntimeClass> {
 public:
  // An instance method: receives the instance and the arguments sent.
  using Method = std::function<Value(Instance& self, const Array& args)>;
  // A class method: receives the class.
  using ClassMethod = std::function<Value(RuntimeClass& cls)>;

  // REQUIRES: member names distinct without regard to case; the class is
  // owned by a shared_ptr (New and the class value share it).
  RuntimeClass(std::string name, std::vector<std::string> members);

  const std::string& ClassName() const override { return name_; }
  Value* FindMember(std::string_view name) override { return nullptr; }

  const std::vector<std::string>& members() const { return members_; }
  // Position (from 0) of the member, -1 when the class has none of that name.
  int MemberIndex(std::string_view name) const;

  // Later definitions of the same name replace earlier ones.
  void DefineMethod(std::string_view name, Method method);
  void DefineClassMethod(std::string_view name, ClassMethod method);
  bool HasMethod(std::string_view name) const;

  // `new`: an instance with every member NIL, on which "init" (when the class
  // defines it) runs with no arguments before it is returned.
  std::shared_ptr<Instance> New();
  // `new` for an instance of T, a type derived from Instance that a library
  // uses to keep data of its own beside the members (the host sees only the
  // members). REQUIRES: T constructible from the class.
  template <class T>
  std::shared_ptr<T> NewAs();

  // Runs the instance method on self; HostError when the class has no method
  // of that name.
  Value Send(Instance& self, std::string_view method, const Array& args = {});
  // Runs the class method; HostError when there is none of that name.
  Value SendClass(std::string_view method);

 private:
  std::string name_;
  std::vector<std::string> members_;
  std::map<std::string, Method> methods_;             // by lower-case name
  std::map<std::string, ClassMethod> class_methods_;  // by lower-case name
};

// An instance of a runtime class: one value per member, in member order.
class Instance : public Object, public std::enable_shared_from_this<Instance> {
 public:
  explicit Instance(std::shared_ptr<RuntimeClass> cls);

  const std::string& ClassName() const override { return class_->ClassName(); }
  Value* FindMember(std::string_view name) override;

  RuntimeClass& runtime_class() const { return *class_; }
  // The value of the member at position (from 0) of the class's members.
  Value& at(size_t index) {
    if (index >= values_.size()) throw std::out_of_range("Instance::at");
    return values_[index];
  }
  Value Send(std::string_view method, const Array& args = {}) {
    return class_->Send(*this, method, args);
  }

 protected:
  // For a derived type that keeps the values inline, so that a record is
  // one allocation: storage holds one value per member of cls and lives as
  // long as the instance. Nothing here touches it before the derived type
  // has made it.
  Instance(std::shared_ptr<RuntimeClass> cls, std::span<Value> storage);

 private:
  std::shared_ptr<RuntimeClass> class_;
  std::unique_ptr<Value[]> owned_;  // the values when no storage was given
  std::span<Value> values_;
};

template <class T>
std::shared_ptr<T> RuntimeClass::NewAs() {
  auto instance = std::make_shared<T>(shared_from_this());
  if (HasMethod("init")) Send(*instance, "init");
  return instance;
}

// The runtime's class registry, one per process: classes by name (without
// regard to case). A registered class stays registered for the life of the
// process.
class ClassRegistry {
 public:
  static ClassRegistry& Global();

  // The class lock. It is recursive, so a class function may hold it across
  // Find, the class definition and Register, which also take it.
  std::recursive_mutex& class_lock() { return lock_; }

  // The class registered under name, nullptr when there is none.
  RuntimeClass* Find(std::string_view name);
  // Registers the class under its name and returns it. A class already
  // registered under that name throws HostError and leaves it in place.
  RuntimeClass& Register(std::shared_ptr<RuntimeClass> cls);

 private:
  ClassRegistry() = default;
  std::recursive_mutex lock_;
  std::map<std::string, std::shared_ptr<RuntimeClass>> classes_;  // by lower-case name
};

// The runtime class held in value, nullptr when value is not a class.
RuntimeClass* AsClass(const Value& value);

}  // namespace zyl::host

#endif  // ZYL_HOST_RUNTIME_CLASS_REGISTRY_H_
