#ifndef ZYL_TESTS_ENOVA_PAYROLL_FIRM_H_
#define ZYL_TESTS_ENOVA_PAYROLL_FIRM_H_

#include <map>
#include <string>
#include <vector>

#include "host/base/error.h"
#include "host/lib/catalog.h"
#include "host/runtime/runtime.h"
#include "support/dbf_fixture.h"
#include "support/firm_records.h"
#include "support/scripted_firm.h"

namespace zyl::test {

// A firm for the employment payroll lists: the catalogue tables of the firm
// folder, the monthly additions and deductions with amount fields by
// position, archive tables of past years and the firm root's parameter
// tables. Qsys[150] becomes the fixture's root.
struct PayrollFirm {
  std::map<std::string, std::vector<Record>> tables;  // by alias; not fs, fs1
  std::vector<Record> pul;                            // firm root
  // fs1: mc, lpp_p, then the amounts; fs: typ, mc, lpp_p, four of ours,
  // then the amounts. Rows by position.
  int addition_fields = 5;
  int deduction_fields = 3;
  std::vector<std::vector<host::Value>> additions;
  std::vector<std::vector<host::Value>> deductions;
  // Archive tables by year: the fields of p_f.dbf and the archive ones.
  std::map<int, std::vector<Record>> archives;

  void Write(const ScriptedFirm& firm) const {
    host::Runtime::Current().settings().Qsys(150) = firm.root() + "/";
    WriteFirm(firm.firm(), tables);
    WriteFirmTable(firm.root() + "/", "mis", {});
    WriteFirmTable(firm.root() + "/", "pul", pul);
    std::vector<host::FieldSpec> fs1 = host::FieldSpecs(*host::FindCatalogTable("fs1"));
    for (int k = 1; k <= addition_fields; ++k) {
      fs1.push_back({"d" + std::to_string(k), 'N', 12, 2});
    }
    MakeTable(firm.firm() + "p_fs1.dbf", fs1, additions);
    std::vector<host::FieldSpec> fs = host::FieldSpecs(*host::FindCatalogTable("fs"));
    for (int k = 1; k <= deduction_fields; ++k) fs.push_back({"m" + std::to_string(k), 'N', 12, 2});
    MakeTable(firm.firm() + "p_fs.dbf", fs, deductions);
    std::vector<host::FieldSpec> archive = host::FieldSpecs(*host::FindCatalogTable("ff"));
    for (const char* name : {"p55", "p101", "p119", "p124"}) archive.push_back({name, 'N', 12, 2});
    for (const auto& [year, records] : archives) {
      std::vector<std::vector<host::Value>> rows;
      for (const Record& r : records) {
        std::vector<host::Value> row(archive.size());
        for (const auto& [name, value] : r) {
          size_t i = 0;
          while (i < archive.size() && archive[i].name != name) ++i;
          if (i == archive.size()) throw host::HostError("no archive field " + name);
          row[i] = value;
        }
        rows.push_back(std::move(row));
      }
      const std::string yy = std::to_string(year).substr(2);
      MakeTable(firm.firm() + "p_f" + yy + ".dbf", archive, rows);
    }
  }
};

}  // namespace zyl::test

#endif  // ZYL_TESTS_ENOVA_PAYROLL_FIRM_H_
