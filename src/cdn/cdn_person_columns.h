#ifndef ZYL_CDN_CDN_PERSON_COLUMNS_H_
#define ZYL_CDN_CDN_PERSON_COLUMNS_H_

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "cdn/cdn_frame.h"
#include "host/table/table.h"
#include "selection/register_columns.h"

namespace zyl::cdn {

// Where a column's value comes from: the person's register record (pp or
// up), his contract record (pa or um), or the tax-office reader.
enum class Source : uint8_t { kNone, kRegister, kContract, kOffice };

// What a column holds. Texts carry the leading "'" of the cell-write
// convention.
enum class Rule : uint8_t {
  kRowNumber,        // column 1: the number the step gives the row
  kPersonCode,       // column 2
  kName,             // "'" + PL_1(field)
  kFamilyName,       // "'" + PL_1(field, true)
  kBlank,            // "'"
  kAsStored,         // "'" + field, blanks kept
  kTrimmed,          // "'" + field trimmed
  kConstText,        // the constant text
  kNumber,           // the constant number
  kNumberValue,      // the number value of a text field
  kDateField,        // a date field
  kInsuranceTitle,   // insurance code: title from its first four characters
  kPensionDigit,     // its fifth character
  kDisabilityDigit,  // its sixth character
  kFirstDay,         // FIRST_DAY of a month-code field
  kLastDay,          // LAST_DAY of a month-code field
  kFlag,             // 1 when the field is exactly "T", else 0
  kContractKind,     // the kind-of-contract text of the field
  kRateKind,         // 1 when the field is exactly "1", else 2
  kRate,             // field2 when field is exactly "1", else field3
  kField,            // a number field as it stands
  kMinutes,          // G_TO_N(hour value) x 60
  kCostMultiple,     // the deductible-cost multiple of a code; no value for others
  kReliefMultiple,   // the tax-relief multiplier of a code; no value for others
  kOfficeCode,       // the tax-office reader's texts
  kOfficeTown,
  kOfficeStreet,
  kOfficeHouse,
  kOfficePostal,
};

// When a column is written: always; only when its field is set (else
// neither format nor value); or its format always and its value only when
// the field is set.
enum class When : uint8_t { kAlways, kIfSet, kValueIfSet };

// One entry of a row's column table: the columns first..last (a run of
// columns shares one pause), their number format and the rule.
struct PersonColumn {
  int first;
  int last;
  CellFormat format;
  Rule rule;
  Source source = Source::kNone;
  const char* field = nullptr;
  const char* field2 = nullptr;
  const char* field3 = nullptr;
  const char* text = nullptr;
  double number = 0;
  When when = When::kAlways;
};

// Shorthands for the column tables.
constexpr PersonColumn Shared(int column, CellFormat format, Rule rule) {
  return {column, column, format, rule};
}
constexpr PersonColumn Reg(int column, CellFormat format, Rule rule, const char* field,
                           When when = When::kAlways) {
  return {column,  column,  format, rule, Source::kRegister, field, nullptr,
          nullptr, nullptr, 0,      when};
}
constexpr PersonColumn Contract(int column, CellFormat format, Rule rule, const char* field,
                                When when = When::kAlways) {
  return {column,  column,  format, rule, Source::kContract, field, nullptr,
          nullptr, nullptr, 0,      when};
}
constexpr PersonColumn Text(int column, const char* text) {
  return {column,  column, CellFormat::kText, Rule::kConstText, Source::kNone, nullptr, nullptr,
          nullptr, text};
}
constexpr PersonColumn Blank(int first, int last) {
  return {first, last, CellFormat::kText, Rule::kBlank};
}
constexpr PersonColumn Number(int column, CellFormat format, double number) {
  return {column,  column,  format,  Rule::kNumber, Source::kNone,
          nullptr, nullptr, nullptr, nullptr,       number};
}
constexpr PersonColumn Office(int column, Rule rule) {
  return {column, column, CellFormat::kText, rule, Source::kOffice};
}

// Writes rows by a column table, in its order, over the register and
// contract tables given (their fields resolved once, and the fields read
// as the other person exports read them: selection/register_columns.h).
class PersonRowWriter {
 public:
  // HostError naming the table and field when one is missing.
  PersonRowWriter(std::span<const PersonColumn> columns, const host::Table& register_table,
                  const host::Table& contract_table);

  // prepare(source) is called before the first column of each source on
  // the row (the contract seek, the tax-office read).
  void Write(CdnFrame& frame, int number, const std::string& code,
             const std::function<void(Source)>& prepare) const;

 private:
  using Resolved = selection::BoundFields;
  // The cell value; NIL with *has_value false for a format-only column.
  host::Value ValueOf(const PersonColumn& column, const Resolved& at, CdnFrame& frame, int number,
                      const std::string& code, bool* has_value) const;

  std::span<const PersonColumn> columns_;
  std::vector<Resolved> resolved_;
};

}  // namespace zyl::cdn

#endif  // ZYL_CDN_CDN_PERSON_COLUMNS_H_
