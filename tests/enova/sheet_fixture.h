// Small fixtures of the enova sheet tests: catalogue records by field name,
// person lists, and the work table read back as texts.
#ifndef ZYL_TESTS_ENOVA_SHEET_FIXTURE_H_
#define ZYL_TESTS_ENOVA_SHEET_FIXTURE_H_

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "enova/sheet_frame.h"
#include "host/catalog.h"
#include "host/dates.h"
#include "host/error.h"
#include "host/table/workspace.h"
#include "host/texts.h"
#include "selection/kvo_prc.h"

namespace zyl::test {

using FieldValues = std::initializer_list<std::pair<const char*, host::Value>>;

// One record of a catalogue table, its values given by field name.
inline std::vector<host::Value> Record(const char* alias, FieldValues values) {
  const host::CatalogTable* table = host::FindCatalogTable(alias);
  if (table == nullptr) throw host::HostError(std::string("no catalogue table ") + alias);
  std::vector<host::Value> row(table->fields.size());
  for (const auto& [name, value] : values) {
    size_t i = 0;
    while (i < table->fields.size() && !host::SameName(table->fields[i].name, name)) ++i;
    if (i == table->fields.size()) {
      throw host::HostError(std::string("no field ") + name + " in " + alias);
    }
    row[i] = value;
  }
  return row;
}

struct PersonSpec {
  std::string nr;
  std::string lpp_p;
  std::string lpp_u;
  bool ok = true;
  std::vector<std::string> tu = {};
  std::string nazwisko = "";
  std::string imie = "";
  std::string pesel = "";
};

// The person list of the selection, one record per spec.
inline host::Array Persons(const std::vector<PersonSpec>& specs) {
  host::Array list;
  for (const PersonSpec& s : specs) {
    selection::Person p = selection::Person::New();
    p.set("nr", s.nr);
    p.set("lpp_p", s.lpp_p);
    p.set("lpp_u", s.lpp_u);
    p.set("ok", s.ok);
    p.set("nazwisko", s.nazwisko);
    p.set("imie", s.imie);
    p.set("pesel", s.pesel);
    host::Array tu;
    for (const std::string& n : s.tu) tu.push_back(host::Value(n));
    if (tu.empty() && !s.lpp_u.empty()) tu.push_back(host::Value(s.lpp_u));
    p.set("tu", host::Value::NewArray(tu));
    list.push_back(host::Value(p.record()));
  }
  return list;
}

// The work table's records, each field as text: C trimmed at the end, N as
// SL (a blank field ""), D as YYYY-MM-DD ("" when empty).
inline std::vector<std::vector<std::string>> WorkRows(const std::string& work_folder) {
  host::Workspace tables;
  host::Table& xls =
      tables.Open(work_folder + enova::SheetFrame::kTable, "dump", host::OpenMode::kReadOnly);
  std::vector<std::vector<std::string>> rows;
  for (xls.GoTop(); !xls.Eof(); xls.Skip()) {
    std::vector<std::string> row;
    for (int i = 1; i <= xls.FieldCount(); ++i) {
      switch (xls.Field(i).kind) {
        case 'N':
          row.push_back(host::Trim(xls.Raw(i)).empty() ? "" : host::SL(xls.Number(i)));
          break;
        case 'D':
          row.push_back(host::D2ENOVA(xls.DateOf(i)));
          break;
        default:
          row.push_back(host::TrimRight(xls.Text(i)));
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// The widths of the work table's fields, in order.
inline std::vector<int> WorkWidths(const std::string& work_folder) {
  host::Workspace tables;
  host::Table& xls =
      tables.Open(work_folder + enova::SheetFrame::kTable, "dump", host::OpenMode::kReadOnly);
  std::vector<int> widths;
  for (int i = 1; i <= xls.FieldCount(); ++i) widths.push_back(xls.Field(i).width);
  return widths;
}

}  // namespace zyl::test

#endif  // ZYL_TESTS_ENOVA_SHEET_FIXTURE_H_
