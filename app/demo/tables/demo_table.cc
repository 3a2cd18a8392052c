/*
 * Holds records in memory as lists of field position and value, and hands them to the table in
 * batches. The last pending record is the current one, which Put changes and Number reads; Flush
 * empties the list, so after it there is no current record until AppendBlank.
 */
#include "app/demo/tables/demo_table.h"

#include <string>

#include "host/base/error.h"
#include "host/table/dbf_file.h"

namespace zyl::app {
namespace {

constexpr size_t kBatch = 4096;

}  // namespace

void DemoTable::AppendBlank() {
  // Flushing before the new record is added, not after, keeps the current record in memory for Put
  // and Number.
  if (pending_.size() >= kBatch) Flush();
  pending_.emplace_back();
}

void DemoTable::Put(int pos, const host::Value& value) {
  if (pending_.empty()) {
    throw host::HostError("Tabela " + table_.path() + ": nie można zapisać pola " +
                          table_.Field(pos).name + ": brak bieżącego rekordu");
  }
  host::Table::FieldValues& record = pending_.back();
  for (auto& [field, old] : record) {
    if (field == pos) {
      old = value;
      return;
    }
  }
  record.emplace_back(pos, value);
}

double DemoTable::Number(std::string_view name) const {
  const int pos = table_.RequireField(name);
  if (pending_.empty()) return 0;
  for (const auto& [field, value] : pending_.back()) {
    if (field != pos || !value.is_number()) continue;
    // Formatting to the field's width and parsing back gives the stored value, so sums built on it
    // agree with the file.
    const host::FieldSpec& spec = table_.Field(pos);
    std::string bytes(spec.width, ' ');
    if (!host::FormatNumber(value.number(), spec.width, spec.decimals, bytes.data())) {
      return value.number();  // the table refuses it when the record is written
    }
    double read = 0;
    host::ParseNumber(bytes.data(), bytes.size(), &read);  // our own digits: always a number
    return read;
  }
  return 0;
}

void DemoTable::Delete() {
  if (pending_.empty()) return;
  // The record must be in the table before it can be marked. A later Put needs a new AppendBlank.
  Flush();
  table_.Delete();  // the table stands on the record it appended last
}

void DemoTable::Finish() { Flush(); }

void DemoTable::Flush() {
  table_.AppendRecords(pending_);
  pending_.clear();
}

}  // namespace zyl::app
