#include "selection/kvo_prc.h"

#include <array>
#include <iterator>
#include <mutex>
#include <utility>
#include <vector>

#include "host/base/error.h"
#include "host/runtime/class_registry.h"
#include "selection/record_arena.h"

namespace zyl::selection {
namespace {

constexpr const char* kClassName = "kvo_prc";

// The members in their order of declaration, with what init sets; the
// host and other modules read them by name.
enum class Default { kText, kZero, kFalse, kArray, kDate };
constexpr struct Member {
  const char* name;
  Default init;
} kMembers[] = {
    {"nazwisko", Default::kText}, {"imie", Default::kText}, {"Tin", Default::kText},
    {"Pesel", Default::kText},    {"Nip", Default::kText},  {"lpp_p", Default::kText},
    {"lpp_u", Default::kText},    {"il", Default::kZero},   {"nr", Default::kText},
    {"ok", Default::kFalse},      {"tu", Default::kArray},  {"enova", Default::kFalse},
    {"do_kiedy", Default::kDate},
};

host::Value Self(host::Instance& self) {
  return host::Value(host::ObjectRef(self.shared_from_this()));
}

host::Value Set(host::Instance& self, std::string_view member, host::Value value) {
  *self.FindMember(member) = std::move(value);
  return host::Value();
}

// arena: where a record's own array goes, null for the usual heap.
host::Value DefaultOf(Default init, RecordArena* arena = nullptr) {
  switch (init) {
    case Default::kZero:
      return host::Value(0);
    case Default::kFalse:
      return host::Value(false);
    case Default::kArray:  // an array of its own per record
      if (arena != nullptr) {
        return host::Value(std::allocate_shared<host::Array>(ArenaAllocator<host::Array>(arena)));
      }
      return host::Value::NewArray();
    case Default::kDate:
      return host::Value(host::Date::FromYmd(1900, 12, 31));
    case Default::kText:
      break;
  }
  return host::Value("");
}

// Positions of kMembers in the class, resolved once per class: init runs
// for every record of a selection.
const std::vector<int>& MemberPositions(const host::RuntimeClass& cls) {
  thread_local const host::RuntimeClass* resolved_for = nullptr;
  thread_local std::vector<int> positions;
  if (resolved_for != &cls) {
    positions.clear();
    for (const Member& member : kMembers) {
      const int pos = cls.MemberIndex(member.name);
      if (pos < 0) throw host::HostError(cls.ClassName() + " nie ma pola " + member.name);
      positions.push_back(pos);
    }
    resolved_for = &cls;
  }
  return positions;
}

void SetDefaults(host::Instance& self) {
  const std::vector<int>& positions = MemberPositions(self.runtime_class());
  for (size_t m = 0; m < positions.size(); ++m) {
    self.at(positions[m]) = DefaultOf(kMembers[m].init);
  }
}

host::Value Init(host::Instance& self, const host::Array&) {
  SetDefaults(self);
  return Self(self);
}

// The class KVO_PRC made, whose init is Init; null before the first call or
// when another module registered the name first.
const host::RuntimeClass* g_own_class = nullptr;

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

// What init gives every member, in member order, made in place.
template <size_t... I>
std::array<host::Value, sizeof...(I)> InitValues(RecordArena* arena, std::index_sequence<I...>) {
  return {DefaultOf(kMembers[I].init, arena)...};
}

// A record of the library's own class (whose members are kMembers, in
// order), its values inline and as init sets them. The values are a base,
// so that they exist before the record points at them.
struct InlineValues {
  explicit InlineValues(RecordArena* arena)
      : values(InitValues(arena, std::make_index_sequence<std::size(kMembers)>())) {}
  std::array<host::Value, std::size(kMembers)> values;
};
class InlinePersonRecord : private InlineValues, public PersonRecord {
 public:
  InlinePersonRecord(std::shared_ptr<host::RuntimeClass> cls, RecordArena* arena)
      : InlineValues(arena), PersonRecord(std::move(cls), values) {}
};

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

  auto cls = std::make_shared<host::RuntimeClass>(kClassName, [] {
    std::vector<std::string> names;
    for (const Member& member : kMembers) names.emplace_back(member.name);
    return names;
  }());
  cls->DefineMethod("init", Init);
  cls->DefineMethod("close", Close);
  cls->DefineClassMethod("INITCLASS", InitClass);
  const host::RuntimeClass* made = cls.get();
  host::RuntimeClass& registered = registry.Register(std::move(cls));
  if (&registered == made) g_own_class = made;
  registered.SendClass("INITCLASS");
  return registered;
}

host::ObjectRef NewPerson() { return KVO_PRC().New(); }

std::shared_ptr<PersonRecord> NewPersonRecord(const std::shared_ptr<host::RuntimeClass>& cls,
                                              RecordArena* arena) {
  if (!IsOwnPersonClass(*cls)) return cls->NewAs<PersonRecord>();
  if (arena == nullptr) return std::make_shared<InlinePersonRecord>(cls, nullptr);
  return std::allocate_shared<InlinePersonRecord>(ArenaAllocator<InlinePersonRecord>(arena), cls,
                                                  arena);
}

bool IsOwnPersonClass(const host::RuntimeClass& cls) { return &cls == g_own_class; }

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
