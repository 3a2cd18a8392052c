#ifndef ZYL_SELECTION_REGISTER_COLUMNS_H_
#define ZYL_SELECTION_REGISTER_COLUMNS_H_

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/base/value.h"
#include "host/table/table.h"
#include "selection/kvo_prc.h"

namespace zyl::selection {

// The columns that describe a person from his own register record: the
// employee register pp for a person with an employee number, the
// contract-holder register up for anyone else. An export's column table
// gives, per column, one source for each register; the value is read from
// the person record or from the register record the seek below stands on.

// One register, as the exports reach it.
struct Register {
  const char* alias;       // "pp", "up"
  host::Table& (*open)();  // OPEN_P, OPEN_UP
  const char* key_member;  // the person's key into it: "lpp_p", "lpp_u"
  SourceRegister source;   // how the selection names it in an origin
};
extern const Register kEmployeeRegister;
extern const Register kHolderRegister;

// The register that describes the person: pp when lpp_p is not blank, up
// when lpp_u is not; a person with neither key is described from the
// register the selection made him from (up when the record has no origin).
const Register& RegisterOf(const Person& person);

// Opens the register under its alias with the order "lpp" (the catalogue
// checks every field of it first, so a table without one fails here).
host::Table& OpenRegister(const Register& reg);

// Stands table (reg, open in the order "lpp") on the person's record and
// returns true: the record whose lpp equals the person's key whole (the
// engine's seek alone matches a prefix); for a person whose key is blank,
// the record the selection made him from, reached by its position, when it
// is of this register and its lpp is blank too. Otherwise the table stands
// on the blank record past the end, where every field reads blank, and the
// result is false.
bool SeekPersonRecord(host::Table& table, const Register& reg, const Person& person);

// Selects the person's register (RegisterOf; open with the order "lpp")
// and seeks his record by SeekPersonRecord; its result. The other register,
// when open, is left on its blank record.
bool SelectPersonRecord(const Person& person);

// A code table of the host mapped to the export's texts: the first entry
// whose from equals the value (blanks at both ends aside) gives the text,
// any other value gives other.
struct Code {
  const char* from;
  const char* to;
};
struct CodeTable {
  std::span<const Code> codes;
  const char* other;
};
std::string Lookup(const CodeTable& table, std::string_view value);

// Where a column's value comes from: the one vocabulary of the exports
// that describe a person from his register record (the R2 file, the enova
// personal-data sheet, the CDN person rows).
enum class Rule {
  kEmpty,    // always empty
  kLiteral,  // arg is the text
  kMember,   // arg names a member of the person record
  kName,     // PL_1 of the field arg
  kField,    // the field arg as stored
  kDate,     // the date field arg
  kCode,     // the field arg through codes
  kIfSet,    // text when the field arg is not blank, else empty
  kPolish,   // text when IsPolish by the fields arg and arg2, else empty
};

struct Cell {
  Rule rule;
  const char* arg;
  const CodeTable* codes = nullptr;
  const char* text = nullptr;
  const char* arg2 = nullptr;
};

constexpr Cell None() { return {Rule::kEmpty, ""}; }
constexpr Cell Literal(const char* text) { return {Rule::kLiteral, text}; }
constexpr Cell Member(const char* member) { return {Rule::kMember, member}; }
constexpr Cell Name(const char* field) { return {Rule::kName, field}; }
constexpr Cell Field(const char* field) { return {Rule::kField, field}; }
constexpr Cell Day(const char* field) { return {Rule::kDate, field}; }
constexpr Cell Coded(const char* field, const CodeTable& codes) {
  return {Rule::kCode, field, &codes};
}
constexpr Cell IfSet(const char* field, const char* text) {
  return {Rule::kIfSet, field, nullptr, text};
}
constexpr Cell Polish(const char* country, const char* country_code, const char* text) {
  return {Rule::kPolish, country, nullptr, text, country_code};
}

// A column's source for an employee (from pp) and for a contract holder
// (from up).
struct Sources {
  Cell employee;
  Cell holder;
  const Cell& For(const Register& reg) const {
    return reg.source == SourceRegister::kEmployees ? employee : holder;
  }
};

// Who counts as a Pole by a register's country fields: the country field
// blank, or the country code "PL" (blanks at both ends aside).
bool IsPolish(const host::Table& table, int country_pos, int code_pos);

// Field positions of one table, resolved once; 0 where no field is named.
struct BoundFields {
  const host::Table* table = nullptr;
  std::array<int, 3> pos = {0, 0, 0};
};
// HostError naming the table and the field when one is missing; a null or
// empty name gives 0.
BoundFields BindFields(const host::Table& table, const char* first, const char* second = nullptr,
                       const char* third = nullptr);

// What the plain reading rules make of the field at pos of the table's
// current record: kName PL_1 of its text, kField its text, kDate its date.
// REQUIRES: one of those three rules.
host::Value ReadField(Rule rule, const host::Table& table, int pos);

// The cells of one column table bound to one register table, every field
// position resolved once.
class BoundCells {
 public:
  // HostError naming the table and the field when one is missing.
  BoundCells(std::span<const Cell> cells, const host::Table& table);

  size_t size() const { return cells_.size(); }
  // Cell i's value for the person, the table standing on his record: a
  // date for kDate, a text for every other rule ("" for kEmpty).
  host::Value Value(size_t i, const Person& person) const;

 private:
  struct Bound {
    Cell cell;
    BoundFields fields;
  };
  const host::Table* table_;
  std::vector<Bound> cells_;
};

}  // namespace zyl::selection

#endif  // ZYL_SELECTION_REGISTER_COLUMNS_H_
