/*
 * Binds each table alias to the function that fills it and holds the helpers the writers share.
 * The caller takes the list from DemoTableWriters, and DemoExtraFields tells which fields an alias
 * needs beyond the catalogue's. The writers then use DemoKey and DateOrBlank to put keys and dates
 * in their stored form.
 */
#include "app/demo/tables/writers.h"

#include "app/demo/tables/payroll_cases.h"

namespace zyl::app {
namespace {

constexpr DemoTableWriter kWriters[] = {
    // clang-format off
    {"pp", WritePp},
    {"up", WriteUp},
    {"ph", WritePh},
    {"uw", WriteUw},
    {"ug", WriteUg},
    {"uz", WriteUz},
    {"um", WriteUm},
    {"pa", WritePa},
    {"pn", WritePn},
    {"psd", WritePsd},
    {"psm", WritePsm},
    {"ff", WriteFf},
    {"fs", WriteFs},
    {"fs1", WriteFs1},
    {"pzal", WritePzal},
    {"ppkd", WritePpkd},
    {"pc", WritePc},
    {"hour", WriteHour},
    {"kal", WriteKal},
    {"psnp", WritePsnp},
    {"pem", WritePem},
    {"usa", WriteUsa},
    {"puk", WritePuk},
    {"palk", WritePalk},
    {"palu", WritePalu},
    {"mis", WriteMis},
    {"pul", WritePul},
    {"fak", WriteFak},
    {"kdok", WriteKdok},
    // clang-format on
};

}  // namespace

std::span<const DemoTableWriter> DemoTableWriters() { return kWriters; }

std::vector<host::FieldSpec> DemoExtraFields(std::string_view alias) {
  // The monthly additions and deductions hold one amount per dictionary
  // entry, by position, after the fields the catalogue names.
  std::vector<host::FieldSpec> fields;
  if (alias == "fs1") {
    // Names count from 1, "d1" up to kDemoAdditions, each numeric with width 12 and 2 decimals. As
    // they are read by position, their order matters.
    for (int k = 1; k <= kDemoAdditions; ++k)
      fields.push_back({"d" + std::to_string(k), 'N', 12, 2});
  } else if (alias == "fs") {
    for (int k = 1; k <= kDemoDeductions; ++k)
      fields.push_back({"m" + std::to_string(k), 'N', 12, 2});
  }
  return fields;
}

std::string DemoKey(const DemoTable& table, std::string_view field, int number) {
  const int width = table.Field(table.RequireField(field)).width;
  std::string digits = std::to_string(number);
  // With width 6, number 42 becomes "000042". A number longer than the field is returned whole,
  // not cut.
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

int EmployeeWithoutHistory(const DemoFirm& firm) {
  const int employees = static_cast<int>(firm.employees.size());
  // A firm of exactly kMinDemoEmployees gives 0, so the fixed employees all keep their history.
  return employees > kMinDemoEmployees ? firm.employees.back().number : 0;
}

host::Value DateOrBlank(host::Date date) {
  return date.empty() ? host::Value() : host::Value(date);
}

}  // namespace zyl::app
