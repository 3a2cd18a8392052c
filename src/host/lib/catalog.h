#ifndef ZYL_HOST_LIB_CATALOG_H_
#define ZYL_HOST_LIB_CATALOG_H_

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/runtime/qsys.h"
#include "host/table/table.h"

namespace zyl::host {

// The table catalogue: every host table a tool opens, with its alias, file,
// fields, code page and named index tags. One data table (catalog_tables.cc)
// holds them all; OPEN_* open from it.

struct CatalogField {
  const char* name;
  char kind;
  int width;
  int decimals;
};

struct CatalogTag {
  const char* name;
  const char* key;
};

struct CatalogTable {
  const char* alias;
  const char* file;  // in the folder Qsys[folder]
  std::span<const CatalogField> fields;
  std::span<const CatalogTag> tags;
  const char* default_order;       // "" for natural order
  bool writable;                   // false: the tools only read it
  int folder = qsys::kFirmFolder;  // the Qsys element of its folder (or kFirmsRoot)
  CodePage code_page = CodePage::k852;
};

// Every catalogue entry, in the order of the data table.
std::span<const CatalogTable> CatalogTables();
// The entry for alias, nullptr when there is none.
const CatalogTable* FindCatalogTable(std::string_view alias);
// The entry whose file is name (without folder; case-insensitive), nullptr
// when there is none.
const CatalogTable* FindCatalogFile(std::string_view name);
std::vector<FieldSpec> FieldSpecs(const CatalogTable& table);

// The `sort` value of a contract-history (pa) record: the 8-digit complement
// of its update date (99999999 - YYYYMMDD; an empty date counts as 0) and a
// 4-digit sequence number, so the "ppp" order lists an employee's states from
// the newest update to the oldest, and states of one update date in sequence
// order.
std::string PaSortKey(Date update, int sequence);

// Opens the catalogue table under its alias from the chosen firm's folder
// (Qsys[1]), read-only unless the entry is writable, with its tags built in
// memory and its default order active, and selects it. A missing file, a
// damaged table, or a catalogue field the file lacks (or holds with another
// kind) throws HostError naming the file and the field.
Table& OpenCatalogTable(std::string_view alias);

// The host library's openers.
Table& OPEN_P();     // pp employees, order "lpp"
Table& OPEN_UP();    // up contract holders
Table& OPEN_H();     // ph payroll history
Table& OPEN_UW();    // uw civil-contract payouts
Table& OPEN_UG();    // ug holder month records
Table& OPEN_UZ();    // uz holder absences
Table& OPEN_UM();    // um civil contracts
Table& OPEN_PA();    // pa employment-contract history
Table& OPEN_N();     // pn absences
Table& OPEN_C();     // pc time sheets
Table& OPEN_HOUR();  // hour weekday hours
Table& OPEN_SNP();   // psnp disability periods, order by employee number
Table& OPEN_PEM();   // pem pension-right records, order by employee number
Table& OPEN_US();    // usa tax offices, order by the numeric office number
Table& OPEN_INS();   // ins firm list of the firm root Qsys[150]
void CLOSE_INS();

// OTWORZ / S_OTWORZ: opens folder + file under alias, tag as its order, and
// selects it. A file of the catalogue gets the catalogue's tags (the host's
// index file) and its fields checked as OpenCatalogTable does; "" as tag
// gives natural order. OTWORZ throws HostError when the table cannot be opened;
// S_OTWORZ returns false instead. An empty folder is refused ("Nie wybrano
// firmy"). Tables opened this way are read-only
// unless writable is true.
Table& OTWORZ(std::string_view folder, std::string_view file, std::string_view alias,
              std::string_view tag = "", bool writable = false);
bool S_OTWORZ(std::string_view folder, std::string_view file, std::string_view alias,
              std::string_view tag = "", bool writable = false);
// OPEN_STR: opens a host parameter table of the catalogue ("pl_min.dbf",
// "pl_ulga.dbf") under alias and selects it. They hold national values, the
// same for every firm, so they lie in the firm root Qsys[150] beside the
// firm list. A file the catalogue lacks throws HostError.
Table& OPEN_STR(std::string_view file, std::string_view alias);
void ZAMKNIJ(std::string_view alias);
void CLOSEALL();
// UNBLOCK: releases the record lock of the selected table, if it holds one.
void UNBLOCK();
// LBCREATE: an empty table at path from {name, kind, width, decimals} rows.
void LBCREATE(std::string_view path, const std::vector<FieldSpec>& structure);
// INDEXON: the tags of the table file (path without extension), kept in
// memory for the run; nothing is written beside the table.
void INDEXON(std::string_view path_without_extension, const std::vector<IndexTag>& tags);

}  // namespace zyl::host

#endif  // ZYL_HOST_LIB_CATALOG_H_
