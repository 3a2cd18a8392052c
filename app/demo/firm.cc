/*
 * Writes the demo tables, driven by the table catalogue. WriteFirmTables creates each table of one
 * catalogue folder and passes it to a fill callback; the public functions differ in the folder and
 * the callback they choose. Those that fill tables build the firm from the options with
 * MakeDemoFirm.
 */
#include "app/demo/firm.h"

#include <string>
#include <string_view>

#include "app/demo/people.h"
#include "app/demo/tables/demo_table.h"
#include "app/demo/tables/payroll_cases.h"
#include "app/demo/tables/writers.h"
#include "host/lib/catalog.h"
#include "host/runtime/qsys.h"
#include "host/table/workspace.h"

namespace zyl::app {
namespace {

// Creates every catalogue table of a firm folder and hands each one, open
// read-write under its alias, to fill.
template <typename Fill>
void WriteFirmTables(const std::string& folder, Fill fill,
                     int qsys_folder = host::qsys::kFirmFolder) {
  // The file is created whether or not fill adds records, so a table without a writer still
  // exists, empty.
  for (const host::CatalogTable& table : host::CatalogTables()) {
    if (table.folder != qsys_folder) continue;
    // WriteFirmList in home.cc creates this one.
    if (std::string_view(table.alias) == "ins") continue;  // the home writes it
    const std::string path = folder + "/" + table.file;
    std::vector<host::FieldSpec> fields = host::FieldSpecs(table);
    // The demo's additional fields go after the catalogue's own.
    for (host::FieldSpec& extra : DemoExtraFields(table.alias)) fields.push_back(std::move(extra));
    // Passing DemoTablesDate instead of today's date keeps repeated runs identical.
    host::Workspace::Create(path, fields, table.code_page, DemoTablesDate);
    host::Workspace tables(DemoTablesDate);
    DemoTable t(tables.Open(path, table.alias, host::OpenMode::kReadWrite));
    fill(table, t);
    t.Finish();
  }
}

// The tables of the folder Qsys[qsys_folder], filled by their writers.
void WriteFilledTables(const std::string& folder, const DemoOptions& options, int qsys_folder) {
  const DemoFirm firm = MakeDemoFirm(options);
  WriteFirmTables(
      folder,
      [&](const host::CatalogTable& table, DemoTable& t) {
        // Matches writers by alias and does not stop at the first, so several entries for one
        // alias would run in table order.
        for (const DemoTableWriter& w : DemoTableWriters()) {
          if (std::string_view(table.alias) == w.alias) w.write(firm, t);
        }
      },
      qsys_folder);
}

}  // namespace

// 31 December 2022. It is also passed as a function wherever a clock is wanted.
host::Date DemoTablesDate() { return host::Date::FromYmd(kDemoLastYear, 12, 31); }

void WriteDemoFirm(const std::string& folder, const DemoOptions& options) {
  const DemoFirm firm = MakeDemoFirm(options);
  WriteFirmTables(folder, [&](const host::CatalogTable& table, DemoTable& t) {
    for (const DemoTableWriter& w : DemoTableWriters()) {
      if (std::string_view(table.alias) == w.alias) w.write(firm, t);
    }
  });
  // Uses the same firm object as the tables above, so both describe the same people.
  WriteArchiveTables(folder, firm);
}

void WriteRootTables(const std::string& root, const DemoOptions& options) {
  WriteFilledTables(root, options, host::qsys::kFirmsRoot);
}

void WriteInvoiceTables(const std::string& folder, const DemoOptions& options) {
  WriteFilledTables(folder, options, host::qsys::kInvoiceFolder);
}

void WriteEmptyFirm(const std::string& folder) {
  WriteFirmTables(folder, [](const host::CatalogTable&, DemoTable&) {});
}

void WriteSecondFirm(const std::string& folder, const DemoOptions& options) {
  const DemoFirm firm = MakeDemoFirm(options);
  WriteFirmTables(folder, [&](const host::CatalogTable& table, DemoTable& t) {
    // Other tables pass through untouched and stay empty.
    if (std::string_view(table.alias) == "kdok") WriteKdokWithoutSale(firm, t);
  });
}

}  // namespace zyl::app
