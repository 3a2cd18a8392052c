#ifndef ZYL_TESTS_ENOVA_PAYROLL_FIXTURE_H_
#define ZYL_TESTS_ENOVA_PAYROLL_FIXTURE_H_

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "host/catalog.h"
#include "host/texts.h"
#include "host/value.h"
#include "selection/kvo_prc.h"

namespace zyl::test {

using NamedValues = std::initializer_list<std::pair<const char*, host::Value>>;

// A record of a catalogue table by field name, as MakeFirmTable takes it (by
// position); fields not named stay blank.
inline std::vector<host::Value> Record(std::string_view alias, NamedValues values) {
  const host::CatalogTable* table = host::FindCatalogTable(alias);
  if (table == nullptr) throw std::logic_error("no table " + std::string(alias));
  std::vector<host::Value> row(table->fields.size());
  for (const auto& [name, value] : values) {
    size_t pos = 0;
    while (pos < table->fields.size() && !host::SameName(table->fields[pos].name, name)) ++pos;
    if (pos == table->fields.size()) throw std::logic_error("no field " + std::string(name));
    row[pos] = value;
  }
  return row;
}

// A person record of the list as the selection leaves it.
struct PersonSpec {
  std::string nr, nazwisko, imie, lpp_p, lpp_u;
  std::vector<std::string> tu = {};
  bool ok = true;
};

inline host::Array PersonList(const std::vector<PersonSpec>& specs) {
  host::Array list;
  for (const PersonSpec& s : specs) {
    const selection::Person p = selection::Person::New();
    p.set("nr", s.nr);
    p.set("nazwisko", s.nazwisko);
    p.set("imie", s.imie);
    p.set("lpp_p", s.lpp_p);
    p.set("lpp_u", s.lpp_u);
    host::Array tu;
    for (const std::string& holder : s.tu) tu.push_back(holder);
    p.set("tu", host::Value::NewArray(std::move(tu)));
    p.set("ok", s.ok);
    list.push_back(host::Value(p.record()));
  }
  return list;
}

}  // namespace zyl::test

#endif  // ZYL_TESTS_ENOVA_PAYROLL_FIXTURE_H_
