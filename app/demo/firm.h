#ifndef ZYL_APP_DEMO_FIRM_H_
#define ZYL_APP_DEMO_FIRM_H_

#include <cstdint>
#include <string>

#include "host/base/value.h"

namespace zyl::app {

// The size and seed of a demo firm. The fixed cases (duplicates, linked and
// merged contract holders, foreigners, leavers, ...) are always there; the
// counts say how many records the registers hold in all.
struct DemoOptions {
  int employees = 40;
  int holders = 25;
  int years = 3;
  uint64_t seed = 1;
};

inline constexpr int kMinDemoEmployees = 22;
inline constexpr int kMinDemoHolders = 16;
inline constexpr int kMaxDemoPersons = 50000;  // employees, and holders likewise
inline constexpr int kMaxDemoYears = 20;
// The last year of the demo's history; the settings' current year.
inline constexpr int kDemoLastYear = 2022;
// The tables' last-update date: the end of the demo history, not the day the
// demo is made, so the same options give the same bytes.
host::Date DemoTablesDate();

// Writes the demo firm's tables into folder (which must exist): every table
// of the catalogue, filled for the tables the tools read. The same options
// give the same bytes. REQUIRES: options within the limits above (ParseArguments
// checks them). HostError when a table cannot be written.
void WriteDemoFirm(const std::string& folder, const DemoOptions& options);

// Writes the catalogue's tables of the firm root (Qsys[150]) other than the
// firm list into root: the national parameter tables, for the years of the
// demo history.
void WriteRootTables(const std::string& root, const DemoOptions& options);
// Writes the tables of the invoice folder (Qsys[149]) into folder.
void WriteInvoiceTables(const std::string& folder, const DemoOptions& options);

// Writes every catalogue table of a firm empty into folder.
void WriteEmptyFirm(const std::string& folder);
// The second demo firm: every table empty but its bookkeeping documents,
// which hold no fixed-asset sale.
void WriteSecondFirm(const std::string& folder, const DemoOptions& options);

}  // namespace zyl::app

#endif  // ZYL_APP_DEMO_FIRM_H_
