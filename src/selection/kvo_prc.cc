#include "selection/kvo_prc.h"

#include <mutex>

#include "host/class_registry.h"
#include "host/error.h"

namespace zyl::selection {
namespace {

constexpr const char* kClassName = "kvo_prc";

// The members in their order of declaration; the host and other modules
// read them by name.
constexpr const char* kMembers[] = {
    "nazwisko", "imie", "Tin", "Pesel", "Nip",   "lpp_p",    "lpp_u",
    "il",       "nr",   "ok",  "tu",    "enova", "do_kiedy",
};

host::Value Self(host::Instance& self) {
  return host::Value(host::ObjectRef(self.shared_from_this()));
}

host::Value Set(host::Instance& self, std::string_view member, host::Value value) {
  *self.FindMember(member) = std::move(value);
  return host::Value();
}

host::Value Init(host::Instance& self, const host::Array&) {
  Set(self, "nazwisko", "");
  Set(self, "imie", "");
  Set(self, "Tin", "");
  Set(self, "Pesel", "");
  Set(self, "Nip", "");
  Set(self, "lpp_p", "");
  Set(self, "lpp_u", "");
  Set(self, "il", 0);
  Set(self, "nr", "");
  Set(self, "ok", false);
  Set(self, "tu", host::Value::NewArray());  // an array of its own per record
  Set(self, "enova", false);
  Set(self, "do_kiedy", host::Date::FromYmd(1900, 12, 31));
  return Self(self);
}

host::Value Close(host::Instance& self, const host::Array&) {
  // Emptied in place first: other holders of the old array see it empty.
  host::Value& tu = *self.FindMember("tu");
  if (tu.is_array()) tu.array()->clear();
  for (const char* member : {"nazwisko", "imie", "Tin", "Pesel", "Nip", "lpp_p", "lpp_u", "il",
                             "ok", "tu", "enova", "nr"}) {
    Set(self, member, host::Value());
  }
  return Self(self);
}

host::Value InitClass(host::RuntimeClass& cls) {
  return host::Value(host::ObjectRef(cls.shared_from_this()));
}

}  // namespace

host::RuntimeClass& KVO_PRC() {
  host::ClassRegistry& registry = host::ClassRegistry::Global();
  // Held across lookup, definition and registration, so concurrent first
  // calls create the class once.
  std::lock_guard guard(registry.class_lock());
  if (host::RuntimeClass* found = registry.Find(kClassName)) return *found;

  auto cls = std::make_shared<host::RuntimeClass>(
      kClassName, std::vector<std::string>(std::begin(kMembers), std::end(kMembers)));
  cls->DefineMethod("init", Init);
  cls->DefineMethod("close", Close);
  cls->DefineClassMethod("INITCLASS", InitClass);
  host::RuntimeClass& registered = registry.Register(std::move(cls));
  registered.SendClass("INITCLASS");
  return registered;
}

host::ObjectRef NewPerson() { return KVO_PRC().New(); }

host::ObjectRef NewPerson(RecordOrigin origin) {
  std::shared_ptr<PersonRecord> record = KVO_PRC().NewAs<PersonRecord>();
  record->origin = origin;
  return record;
}

host::Value& Person::Member(std::string_view name) const {
  host::Value* member = record_ ? record_->FindMember(name) : nullptr;
  if (member == nullptr) {
    throw host::HostError("Rekord osoby nie ma pola " + std::string(name));
  }
  return *member;
}

bool Person::ok() const {
  const host::Value& ok = Member("ok");
  return ok.is_nil() ? false : ok.logical();
}

std::vector<std::string> Person::tu() const {
  std::vector<std::string> numbers;
  const host::Value& tu = Member("tu");
  if (!tu.is_array()) return numbers;
  for (const host::Value& number : *tu.array()) numbers.push_back(number.TextOr());
  return numbers;
}

RecordOrigin Person::origin() const {
  const auto* record = dynamic_cast<const PersonRecord*>(record_.get());
  return record == nullptr ? RecordOrigin() : record->origin;
}

}  // namespace zyl::selection
