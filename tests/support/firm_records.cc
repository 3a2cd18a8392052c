/*
 * Writes a firm's catalogue tables as DBF files from records that give their fields by name. RowOf
 * arranges one record in catalogue order, and Write passes the rows on to MakeTable.
 * WriteFirmTable does this for one alias, WriteFirm for every table of the firm folder.
 */
#include "support/firm_records.h"

#include "host/base/error.h"
#include "support/dbf_fixture.h"

namespace zyl::test {

std::vector<host::Value> RowOf(const host::CatalogTable& table, const Record& record) {
  const std::vector<host::FieldSpec> specs = host::FieldSpecs(table);
  std::vector<host::Value> row(specs.size());
  for (const auto& [name, value] : record) {
    size_t i = 0;
    while (i < specs.size() && specs[i].name != name) ++i;
    // An unknown name throws, so a typing error cannot pass as a blank field.
    if (i == specs.size()) throw host::HostError("no field " + name + " in " + table.alias);
    row[i] = value;
  }
  return row;
}

namespace {

void Write(const std::string& folder, const host::CatalogTable& table,
           const std::vector<Record>& records) {
  std::vector<std::vector<host::Value>> rows;
  rows.reserve(records.size());
  for (const Record& r : records) rows.push_back(RowOf(table, r));
  // Folder and file name are joined as they stand, with no separator added.
  MakeTable(folder + table.file, host::FieldSpecs(table), rows, {}, table.code_page);
}

}  // namespace

void WriteFirmTable(const std::string& folder, std::string_view alias,
                    const std::vector<Record>& records) {
  const host::CatalogTable* table = host::FindCatalogTable(alias);
  if (table == nullptr) throw host::HostError("no catalogue table " + std::string(alias));
  Write(folder, *table, records);
}

void WriteFirm(const std::string& folder,
               const std::map<std::string, std::vector<Record>>& records) {
  static const std::vector<Record> kNone;
  for (const host::CatalogTable& table : host::CatalogTables()) {
    if (table.folder != host::qsys::kFirmFolder) continue;
    const auto it = records.find(table.alias);
    // A table without records in the map is still created, only empty.
    Write(folder, table, it == records.end() ? kNone : it->second);
  }
}

}  // namespace zyl::test
