#include "app/demo/tables/writers.h"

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

std::string DemoKey(const host::Table& table, std::string_view field, int number) {
  const int width = table.Field(table.RequireField(field)).width;
  std::string digits = std::to_string(number);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

int EmployeeWithoutHistory(const DemoFirm& firm) {
  const int employees = static_cast<int>(firm.employees.size());
  return employees > kMinDemoEmployees ? firm.employees.back().number : 0;
}

host::Value DateOrBlank(host::Date date) {
  return date.empty() ? host::Value() : host::Value(date);
}

}  // namespace zyl::app
