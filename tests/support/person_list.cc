/*
 * Builds person records from specs through the selection's own class, one record per spec and in
 * the specs' order.
 */
#include "support/person_list.h"

#include "selection/kvo_prc.h"

namespace zyl::test {

host::Value MakePerson(const PersonSpec& spec) {
  selection::Person p = selection::Person::New();
  p.set("nr", spec.nr);
  p.set("lpp_p", spec.lpp_p);
  p.set("lpp_u", spec.lpp_u);
  p.set("ok", spec.ok);
  p.set("nazwisko", spec.nazwisko);
  p.set("imie", spec.imie);
  p.set("pesel", spec.pesel);
  // A tu that is given wins, even an empty one; without it lpp_u "000101" gives {"000101"} and an
  // empty lpp_u an empty array.
  std::vector<std::string> tu = spec.tu.value_or(
      spec.lpp_u.empty() ? std::vector<std::string>{} : std::vector<std::string>{spec.lpp_u});
  p.set("tu", host::Value::NewArray(host::Array(tu.begin(), tu.end())));
  return host::Value(p.record());
}

host::Array PersonList(std::initializer_list<PersonSpec> specs) {
  host::Array list;
  for (const PersonSpec& spec : specs) list.push_back(MakePerson(spec));
  return list;
}

}  // namespace zyl::test
