// The list search as the host runs it: a scan in list order. The selection
// answers the same questions through PersonIndex.
#include "host/lib/texts.h"
#include "selection/kvo_prc.h"
#include "selection/person_index.h"
#include "selection/selection.h"

namespace zyl::selection {
namespace {

// Two blank keys are no match; otherwise persons who both lack a number would count as the same
// one.
bool SameKey(const std::string& a, const std::string& b) { return !host::IsBlank(a) && a == b; }

// One agreeing number is enough, even when the other two differ.
bool SameIdentity(const Person& record, const Person& person) {
  return SameKey(record.pesel(), person.pesel()) || SameKey(record.nip(), person.nip()) ||
         SameKey(record.tin(), person.tin());
}

}  // namespace

int W_Y_SZUKAJ(const host::Array& list, const host::ObjectRef& person, bool by_key,
               const host::Value& holders_only) {
  const Person sought(person);
  if (by_key) {
    const std::string lpp_p = sought.lpp_p();
    if (!host::IsBlank(lpp_p)) {
      for (size_t i = 0; i < list.size(); ++i) {
        if (Person(list[i].object()).lpp_p() == lpp_p) return static_cast<int>(i + 1);
      }
    }
    // Tried only after the whole list failed on lpp_p: if record 1 matches by lpp_u and record 3
    // by lpp_p, the result is 3.
    const std::string lpp_u = sought.lpp_u();
    if (!host::IsBlank(lpp_u)) {
      for (size_t i = 0; i < list.size(); ++i) {
        if (Person(list[i].object()).lpp_u() == lpp_u) return static_cast<int>(i + 1);
      }
    }
    return 0;
  }
  const bool holders = !holders_only.is_nil() && holders_only.logical();
  // A single pass over all three numbers: record 2 agreeing by nip wins over record 5 agreeing by
  // pesel.
  for (size_t i = 0; i < list.size(); ++i) {
    const Person record(list[i].object());
    if (holders && host::IsBlank(record.lpp_u())) continue;
    if (SameIdentity(record, sought)) return static_cast<int>(i + 1);
  }
  return 0;
}

}  // namespace zyl::selection
