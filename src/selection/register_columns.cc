/*
 * Finds the register record that describes a person and turns column cells into values read from
 * it. RegisterOf chooses between two fixed descriptors, and SeekPersonRecord moves the chosen
 * table to his record or to the blank one. BoundCells resolves field names when constructed, but
 * reads values later from whatever record the table then stands on. The table's current record is
 * thus the state these parts share, and the seek must come before the reading.
 */
#include "selection/register_columns.h"

#include "host/lib/catalog.h"
#include "host/lib/texts.h"
#include "host/runtime/runtime.h"
#include "host/table/key_walk.h"
#include "selection/person_index.h"

namespace zyl::selection {

// SelectPersonRecord tells the two registers apart by address, so RegisterOf has to return
// references to these objects, not copies.
const Register kEmployeeRegister = {"pp", host::OPEN_P, "lpp_p", SourceRegister::kEmployees};
const Register kHolderRegister = {"up", host::OPEN_UP, "lpp_u", SourceRegister::kHolders};

const Register& RegisterOf(const Person& person) {
  // Tested first, so a person with both keys, say lpp_p "12" and lpp_u "7", is described from pp.
  if (!host::IsBlank(person.lpp_p())) return kEmployeeRegister;
  if (!host::IsBlank(person.lpp_u())) return kHolderRegister;
  return person.origin().source == SourceRegister::kEmployees ? kEmployeeRegister : kHolderRegister;
}

host::Table& OpenRegister(const Register& reg) {
  host::Table& table = reg.open();
  table.SetOrder("lpp");
  return table;
}

bool SeekPersonRecord(host::Table& table, const Register& reg, const Person& person) {
  const int lpp = table.RequireField("lpp");
  const std::string key = person.Member(reg.key_member).TextOr();
  // A key that is not blank settles the result: when it is not found, the origin below is not
  // tried.
  if (!host::IsBlank(key)) return host::SeekWhole(table, lpp, key);
  // A blank key finds nobody; the person's own record is where the
  // selection read him, if it still holds a record without a key.
  const RecordOrigin origin = person.origin();
  // A position means something only within its own table, hence the source test. With 40 records,
  // positions 1 to 40 pass; 0 and 41 end on the blank record.
  if (origin.source == reg.source && origin.recno >= 1 && origin.recno <= table.RecCount()) {
    table.Goto(origin.recno);
    if (host::IsBlank(table.Text(lpp))) return true;
  }
  table.Goto(0);
  return false;
}

bool SelectPersonRecord(const Person& person) {
  const Register& reg = RegisterOf(person);
  host::Workspace& tables = host::Runtime::Current().tables();
  // A caller that picks its register by the employee number alone reads the
  // other one for a person without keys: it must find blanks there, never
  // the record of the person sought before.
  const Register& other = &reg == &kEmployeeRegister ? kHolderRegister : kEmployeeRegister;
  if (host::Table* table = tables.Find(other.alias)) table->Goto(0);
  return SeekPersonRecord(tables.Select(reg.alias), reg, person);
}

std::string Lookup(const CodeTable& table, std::string_view value) {
  // Only the value is trimmed and the comparison is exact: " M " matches an entry "M", "m" does
  // not.
  const std::string sought = host::Trim(value);
  for (const Code& code : table.codes) {
    if (sought == code.from) return code.to;
  }
  return table.other;
}

bool IsPolish(const host::Table& table, int country_pos, int code_pos) {
  // A blank country is enough by itself, even beside the code "DE".
  return host::Trim(table.Text(country_pos)).empty() || host::Trim(table.Text(code_pos)) == "PL";
}

BoundFields BindFields(const host::Table& table, const char* first, const char* second,
                       const char* third) {
  BoundFields bound;
  bound.table = &table;
  const char* names[] = {first, second, third};
  for (size_t k = 0; k < bound.pos.size(); ++k) {
    if (names[k] != nullptr && *names[k] != '\0') bound.pos[k] = table.RequireField(names[k]);
  }
  return bound;
}

host::Value ReadField(Rule rule, const host::Table& table, int pos) {
  switch (rule) {
    case Rule::kName:
      return host::Value(host::PL_1(table.Text(pos)));
    case Rule::kDate:
      return host::Value(table.DateOf(pos));
    default:
      return host::Value(table.Text(pos));
  }
}

// Cells are copied, so the span may come from a temporary; the table and the texts and code tables
// the cells point to must outlive this object.
BoundCells::BoundCells(std::span<const Cell> cells, const host::Table& table) : table_(&table) {
  cells_.reserve(cells.size());
  for (const Cell& cell : cells) {
    // For these three rules arg is no field name; binding a literal such as "Polska" would fail as
    // a missing field.
    const bool reads_field =
        cell.rule != Rule::kEmpty && cell.rule != Rule::kLiteral && cell.rule != Rule::kMember;
    cells_.push_back({cell, reads_field ? BindFields(table, cell.arg, cell.arg2) : BoundFields{}});
  }
}

host::Value BoundCells::Value(size_t i, const Person& person) const {
  const Cell& cell = cells_[i].cell;
  const std::array<int, 3>& pos = cells_[i].fields.pos;
  switch (cell.rule) {
    case Rule::kEmpty:
      return host::Value("");
    case Rule::kLiteral:
      return host::Value(cell.arg);
    case Rule::kMember:
      return host::Value(person.Member(cell.arg).TextOr());
    case Rule::kName:
    case Rule::kField:
    case Rule::kDate:
      return ReadField(cell.rule, *table_, pos[0]);
    case Rule::kCode:
      return host::Value(Lookup(*cell.codes, table_->Text(pos[0])));
    case Rule::kIfSet:
      return host::Value(host::Trim(table_->Text(pos[0])).empty() ? "" : cell.text);
    case Rule::kPolish:
      return host::Value(IsPolish(*table_, pos[0], pos[1]) ? cell.text : "");
  }
  // Reached only by a rule value outside the enumerators, since each of them returns above.
  return host::Value("");
}

}  // namespace zyl::selection
