#ifndef ZYL_TESTS_SUPPORT_PERSON_LIST_H_
#define ZYL_TESTS_SUPPORT_PERSON_LIST_H_

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "host/base/value.h"

namespace zyl::test {

// One person of a hand-made person list, as the selection would leave it:
//   PersonList({{.nr = "0001", .lpp_p = "000001"},
//               {.nr = "0002", .lpp_u = "000101", .ok = false}})
// tu defaults to {lpp_u} (empty without a holder number).
struct PersonSpec {
  std::string nr;
  std::string lpp_p;
  std::string lpp_u;
  bool ok = true;
  std::string nazwisko = "Nazwisko";
  std::string imie = "Imię";
  std::string pesel;
  std::optional<std::vector<std::string>> tu;
};

// A KVO_PRC record (made through the class, so init ran) with the members
// that PersonSpec gives set.
host::Value MakePerson(const PersonSpec& spec);

// The records, in order, as the array the builders take.
host::Array PersonList(std::initializer_list<PersonSpec> specs);

}  // namespace zyl::test

#endif  // ZYL_TESTS_SUPPORT_PERSON_LIST_H_
