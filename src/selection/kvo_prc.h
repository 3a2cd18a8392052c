#ifndef ZYL_SELECTION_KVO_PRC_H_
#define ZYL_SELECTION_KVO_PRC_H_

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/base/value.h"
#include "host/runtime/class_registry.h"

namespace zyl::selection {

// KVO_PRC, the person record class: the class function. The first call
// creates the class "kvo_prc" and registers it with the runtime's class
// registry; every later call (and a first call that finds a class already
// registered under that name) returns the registered class.
host::RuntimeClass& KVO_PRC();

// The register a person record was made from.
enum class SourceRegister { kNone, kEmployees, kHolders };

// Where the selection read a person: the register and the record number of
// the employee or holder record the person was made from. A person whose
// key is blank cannot be sought by it; the origin still reaches his record.
// Not a member: the host sees only the thirteen members, and a record made
// by the host's `new` has no origin.
struct RecordOrigin {
  SourceRegister source = SourceRegister::kNone;
  uint32_t recno = 0;
};

// A person record as the library makes it: the members, and the origin.
class PersonRecord : public host::Instance {
 public:
  using Instance::Instance;
  RecordOrigin origin;

 protected:
  PersonRecord(std::shared_ptr<host::RuntimeClass> cls, std::span<host::Value> storage)
      : Instance(std::move(cls), storage) {}
};

// A new record: `new` sent to the class, which runs init.
host::ObjectRef NewPerson();
class RecordArena;

// A new record of cls as `new` makes it, for the selection's many records:
// for this library's own class init's work is done without a message, the
// record and its values are one allocation, and with an arena the record
// and its tu array lie in the arena's memory.
std::shared_ptr<PersonRecord> NewPersonRecord(const std::shared_ptr<host::RuntimeClass>& cls,
                                              RecordArena* arena = nullptr);
// True for the class that KVO_PRC made, not one another module registered
// under its name first: its records start with an empty tu of their own.
bool IsOwnPersonClass(const host::RuntimeClass& cls);
// The same, with its origin kept.
host::ObjectRef NewPerson(RecordOrigin origin);

// Typed access to a person record's members for the library's own code.
// The record is a host object: members hold host values and may be read and
// written by name (case-insensitive) by anyone; these accessors read the
// kinds the library stores (NIL reads as the empty form) and throw HostError
// for another kind. The selection stores a blank key (lpp_p, lpp_u) as "",
// so an empty lpp_p means "not an employee", an empty lpp_u "no holder".
class Person {
 public:
  explicit Person(host::ObjectRef record) : record_(std::move(record)) {}
  static Person New() { return Person(NewPerson()); }

  const host::ObjectRef& record() const { return record_; }
  host::Value& Member(std::string_view name) const;  // HostError when missing

  std::string nazwisko() const { return Member("nazwisko").TextOr(); }
  std::string imie() const { return Member("imie").TextOr(); }
  std::string tin() const { return Member("tin").TextOr(); }
  std::string pesel() const { return Member("pesel").TextOr(); }
  std::string nip() const { return Member("nip").TextOr(); }
  std::string lpp_p() const { return Member("lpp_p").TextOr(); }
  std::string lpp_u() const { return Member("lpp_u").TextOr(); }
  double il() const { return Member("il").NumberOr(); }
  std::string nr() const { return Member("nr").TextOr(); }
  bool ok() const;
  // The holder numbers of tu (empty when tu holds no array).
  std::vector<std::string> tu() const;
  // Where the selection read the person; no origin for a record the
  // library did not make.
  RecordOrigin origin() const;

  void set(std::string_view member, host::Value value) const { Member(member) = std::move(value); }

 private:
  host::ObjectRef record_;
};

}  // namespace zyl::selection

#endif  // ZYL_SELECTION_KVO_PRC_H_
