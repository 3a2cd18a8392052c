#ifndef ZYL_TESTS_CDN_CDN_FIXTURE_H_
#define ZYL_TESTS_CDN_CDN_FIXTURE_H_

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "cdn/cdn_frame.h"
#include "host/base/error.h"
#include "host/base/value.h"
#include "host/lib/catalog.h"
#include "host/runtime/qsys.h"
#include "support/firm_records.h"
#include "support/scripted_firm.h"
#include "support/test_files.h"

namespace zyl::cdn {

using Record = std::map<std::string, host::Value>;

// A template file for the recording office, which serves the workbook from
// its own store: only the file's signature is read from disk.
inline const std::string kRecordedTemplate =
    std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") + "szablon";

// A small CDN firm: records by field name, written as the catalogue's tables
// of a scripted firm with the settlement year 2022 and a template folder of
// its own. The output workbook is work() + "firma1.xls" (no display name).
class CdnFirm {
 public:
  CdnFirm() : templates_(firm_.root() + "/szablony/") {
    std::filesystem::create_directories(templates_);
    host::Settings& s = firm_.runtime().settings();
    s.Qsys(host::qsys::kTemplateFolder) = templates_;
    s.Qsys(host::qsys::kSettlementYear) = "2022";
    for (const char* alias : {"pp", "up", "ph", "pa", "um", "usa", "pn"}) tables_[alias];
  }

  test::ScriptedFirm& firm() { return firm_; }
  host::ScriptedDialogs& dialogs() { return firm_.dialogs(); }
  std::string template_path() const { return templates_ + kTemplateName; }
  std::string output() const { return firm_.work() + "firma1.xls"; }

  void Add(const std::string& alias, Record record) { tables_[alias].push_back(std::move(record)); }
  std::vector<Record>& Rows(const std::string& alias) { return tables_[alias]; }

  // An employee paid in the given months (payroll records "ppw" finds).
  void AddEmployee(const std::string& lpp, Record pp,
                   const std::vector<std::string>& paid = {"202201"}) {
    pp["lpp"] = lpp;
    Add("pp", std::move(pp));
    for (const std::string& month : paid)
      Add("ph", {{"lpp_p", lpp}, {"wmc", month}, {"zmc", month}});
  }

  // Writes every table (a table without rows is written empty).
  void Write() const {
    for (const auto& [alias, rows] : tables_) {
      std::vector<test::Record> records;
      for (const Record& record : rows) records.emplace_back(record.begin(), record.end());
      test::WriteFirmTable(firm_.firm(), alias, records);
    }
  }

 private:
  test::ScriptedFirm firm_;
  std::string templates_;
  std::map<std::string, std::vector<Record>> tables_;
};

// "000007": an employee or holder number as the C(6) keys hold it.
inline std::string Key(int number) {
  std::string digits = std::to_string(number);
  return std::string(6 - std::min<size_t>(6, digits.size()), '0') + digits;
}

}  // namespace zyl::cdn

#endif  // ZYL_TESTS_CDN_CDN_FIXTURE_H_
