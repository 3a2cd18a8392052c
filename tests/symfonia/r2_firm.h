#ifndef ZYL_TESTS_SYMFONIA_R2_FIRM_H_
#define ZYL_TESTS_SYMFONIA_R2_FIRM_H_

// A small firm on disk and a runtime over it, for the export's tests.

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "host/catalog.h"
#include "host/dialogs_scripted.h"
#include "host/error.h"
#include "host/runtime.h"
#include "host/settings.h"
#include "host/value.h"
#include "support/dbf_fixture.h"

namespace zyl::symfonia::test {

// A record of a catalogue table, by field name.
using Record = std::vector<std::pair<std::string, host::Value>>;

inline std::vector<host::Value> Row(const host::CatalogTable& table, const Record& record) {
  const std::vector<host::FieldSpec> specs = host::FieldSpecs(table);
  std::vector<host::Value> row(specs.size());
  for (const auto& [name, value] : record) {
    size_t i = 0;
    while (i < specs.size() && specs[i].name != name) ++i;
    if (i == specs.size()) throw host::HostError("no field " + name + " in " + table.alias);
    row[i] = value;
  }
  return row;
}

// Every catalogue table of the firm, empty unless records are given.
inline void WriteFirm(const std::string& folder,
                      const std::map<std::string, std::vector<Record>>& records) {
  for (const host::CatalogTable& table : host::CatalogTables()) {
    std::vector<std::vector<host::Value>> rows;
    if (auto it = records.find(table.alias); it != records.end()) {
      for (const Record& r : it->second) rows.push_back(Row(table, r));
    }
    zyl::test::MakeTable(folder + table.file, host::FieldSpecs(table), rows);
  }
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Every file of a folder tree: relative name -> contents.
inline std::map<std::string, std::string> Snapshot(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    files[std::filesystem::relative(entry.path(), folder).string()] =
        ReadBytes(entry.path().string());
  }
  return files;
}

// Folders firm/, work/ and out/ in a temporary folder, and a runtime with
// the firm chosen and scripted dialogs.
class R2Firm {
 public:
  R2Firm()
      : firm_(dir_.path() + "/firm/"), work_(dir_.path() + "/work/"), out_(dir_.path() + "/out/") {
    for (const std::string& f : {firm_, work_, out_}) std::filesystem::create_directories(f);
    auto dialogs = std::make_unique<host::ScriptedDialogs>();
    dialogs_ = dialogs.get();
    host::Settings settings;
    settings.Qsys(1) = firm_;
    settings.Qsys(2) = work_;
    settings.Qsys(34) = 1;
    runtime_ = std::make_unique<host::Runtime>(std::move(settings), std::move(dialogs));
  }

  const std::string& firm() const { return firm_; }
  const std::string& work() const { return work_; }
  const std::string& out() const { return out_; }
  const std::string& root() const { return dir_.path(); }
  host::Runtime& runtime() { return *runtime_; }
  host::ScriptedDialogs& dialogs() { return *dialogs_; }

  // The configuration file in out/, its path.
  std::string WriteConfig(const std::string& text, const std::string& name = "R2_konfiguracja.txt") {
    WriteBytes(out_ + name, text);
    return out_ + name;
  }

 private:
  zyl::test::TempDir dir_;
  std::string firm_, work_, out_;
  host::ScriptedDialogs* dialogs_ = nullptr;
  std::unique_ptr<host::Runtime> runtime_;
};

}  // namespace zyl::symfonia::test

#endif  // ZYL_TESTS_SYMFONIA_R2_FIRM_H_
