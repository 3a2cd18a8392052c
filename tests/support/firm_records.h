#ifndef ZYL_TESTS_SUPPORT_FIRM_RECORDS_H_
#define ZYL_TESTS_SUPPORT_FIRM_RECORDS_H_

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/base/value.h"
#include "host/lib/catalog.h"

namespace zyl::test {

// A record of a catalogue table by field name: {{"lpp", "000001"},
// {"p7", "NOWAK"}, {"p12", Date::FromYmd(1980, 1, 1)}}. Fields not named
// stay blank; values are taken as MakeTable takes them.
using Record = std::vector<std::pair<std::string, host::Value>>;

// The record as a row by field position of the catalogue table; a field
// the table lacks throws HostError naming both.
std::vector<host::Value> RowOf(const host::CatalogTable& table, const Record& record);

// Writes the catalogue table of alias into folder (its catalogue file name,
// fields and code page) with the records, in order. An alias the catalogue
// lacks throws HostError.
void WriteFirmTable(const std::string& folder, std::string_view alias,
                    const std::vector<Record>& records);

// Every catalogue table of the firm folder (not those of the firm root),
// empty unless records are given for its alias.
void WriteFirm(const std::string& folder,
               const std::map<std::string, std::vector<Record>>& records);

}  // namespace zyl::test

#endif  // ZYL_TESTS_SUPPORT_FIRM_RECORDS_H_
