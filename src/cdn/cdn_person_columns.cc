/*
 * Turns a column table into worksheet rows. The constructor binds each entry's field names to
 * positions once; Write then goes through the entries for each person, asks the caller to position
 * a source when it is first needed, and hands the value from ValueOf to the frame. The tables are
 * read at their current record, so the caller must have them on the right person before the
 * columns are reached.
 */
#include "cdn/cdn_person_columns.h"

#include "cdn/cdn_values.h"
#include "host/base/hours.h"
#include "host/base/near_zero.h"
#include "host/lib/dates.h"
#include "host/lib/kvo_us.h"
#include "host/lib/texts.h"
#include "host/runtime/pause.h"

namespace zyl::cdn {
namespace {

// One contract code with the multiples it stands for; the code is compared as a whole text, so "2"
// matches and "02" does not.
struct Multiple {
  const char* code;
  double cost;    // column 105, from pa->p8
  double relief;  // column 106, from pa->p7
};
constexpr Multiple kMultiples[] = {
    {"0", 0, 0},
    {"1", 1, 1},
    {"2", 1.25, 2},
};

// The column's field holds something (the host's blank rule).
bool IsSet(const host::Table& table, int pos) { return !host::IsBlankValue(table.Get(pos)); }

}  // namespace

PersonRowWriter::PersonRowWriter(std::span<const PersonColumn> columns,
                                 const host::Table& register_table,
                                 const host::Table& contract_table)
    : columns_(columns) {
  // resolved_ runs parallel to columns_, one entry for each column under the same index, so
  // columns without a table get an empty entry too.
  resolved_.reserve(columns.size());
  for (const PersonColumn& column : columns) {
    const host::Table* table = column.source == Source::kRegister   ? &register_table
                               : column.source == Source::kContract ? &contract_table
                                                                    : nullptr;
    resolved_.push_back(table == nullptr ? Resolved{}
                                         : selection::BindFields(*table, column.field,
                                                                 column.field2, column.field3));
  }
}

void PersonRowWriter::Write(CdnFrame& frame, int number, const std::string& code,
                            const std::function<void(Source)>& prepare) const {
  // Indexed by the value of Source, so the order of that enum matters. kNone and kRegister start
  // as done: constants need nothing, and the register record is the caller's to set before the
  // call.
  bool prepared[4] = {true, true, false, false};
  for (size_t i = 0; i < columns_.size(); ++i) {
    const PersonColumn& column = columns_[i];
    const Resolved& at = resolved_[i];
    const auto source = static_cast<size_t>(column.source);
    if (!prepared[source]) {
      prepared[source] = true;
      prepare(column.source);
    }
    // The column is left out entirely, without format or pause. The test reads the bound table, so
    // When values other than kAlways fit register and contract columns only.
    if (column.when == When::kIfSet && !IsSet(*at.table, at.pos[0])) continue;
    bool has_value = true;
    const host::Value value = ValueOf(column, at, frame, number, code, &has_value);
    // The value has been worked out by now even for an unset field; it is dropped here and only
    // the format goes out.
    if (column.when == When::kValueIfSet && !IsSet(*at.table, at.pos[0])) has_value = false;
    for (int c = column.first; c <= column.last; ++c) {
      if (has_value) {
        frame.Write(c, column.format, value, false);
      } else {
        frame.FormatOnly(c, column.format);
      }
    }
    // One pause for the whole entry, which is why the cells above are written with pause false.
    host::PAUSE(kCellPause);
  }
}

// at.table is null for constants and office texts, so text() and read() may be used only in rules
// whose column names a field.
host::Value PersonRowWriter::ValueOf(const PersonColumn& column, const Resolved& at,
                                     CdnFrame& frame, int number, const std::string& code,
                                     bool* has_value) const {
  const host::Table* t = at.table;
  auto text = [&](int k = 0) { return t->Text(at.pos[k]); };
  auto read = [&](selection::Rule rule) { return selection::ReadField(rule, *t, at.pos[0]); };
  const host::KVO_US& offices = frame.offices();
  switch (column.rule) {
    case Rule::kRowNumber:
      return number;
    case Rule::kPersonCode:
      return code;
    case Rule::kName:
      return "'" + read(selection::Rule::kName).text();
    case Rule::kFamilyName:
      return "'" + host::PL_1(text(), true);
    case Rule::kBlank:
      return "'";
    case Rule::kAsStored:
      return "'" + read(selection::Rule::kField).text();
    case Rule::kTrimmed:
      return "'" + host::Trim(text());
    case Rule::kConstText:
      return column.text;
    case Rule::kNumber:
      return column.number;
    case Rule::kNumberValue:
      return NumberValue(text());
    case Rule::kDateField:
      return read(selection::Rule::kDate);
    case Rule::kInsuranceTitle:
      return InsuranceTitle(text());
    case Rule::kPensionDigit:
      return InsuranceDigit(text(), 5);
    case Rule::kDisabilityDigit:
      return InsuranceDigit(text(), 6);
    case Rule::kFirstDay:
      return host::FIRST_DAY(host::Trim(text()));
    case Rule::kLastDay:
      return host::LAST_DAY(host::Trim(text()));
    case Rule::kFlag:
      return text() == "T" ? 1 : 0;
    case Rule::kContractKind:
      return ContractKindText(text());
    case Rule::kRateKind:
      return text() == "1" ? 1 : 2;
    case Rule::kRate:
      // The first field chooses, the other two hold the rates: "1" takes field2, anything else,
      // blank included, takes field3.
      return t->Number(at.pos[text() == "1" ? 1 : 2]);
    case Rule::kField:
      return t->Number(at.pos[0]);
    case Rule::kMinutes:
      // An hour value that G_TO_N turns into 7.5 is written as 450.
      return host::G_TO_N(t->Number(at.pos[0])) * 60;
    case Rule::kCostMultiple:
    case Rule::kReliefMultiple: {
      const std::string code_text = text();
      for (const Multiple& m : kMultiples) {
        // Code "2" gives 1.25 in the cost column and 2 in the relief column; a code not listed
        // falls through to a cell with a format but no value.
        if (code_text == m.code) return column.rule == Rule::kCostMultiple ? m.cost : m.relief;
      }
      *has_value = false;
      return host::Value();
    }
    case Rule::kOfficeCode:
      return "'" + offices.nr_xml;
    case Rule::kOfficeTown:
      return "'" + offices.miasto;
    case Rule::kOfficeStreet:
      return "'" + offices.ulica;
    case Rule::kOfficeHouse:
      return "'" + offices.nrd;
    case Rule::kOfficePostal:
      return "'" + offices.pna;
  }
  return host::Value();
}

}  // namespace zyl::cdn
