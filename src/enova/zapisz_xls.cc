#include "enova/zapisz_xls.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "host/base/error.h"
#include "host/lib/files.h"
#include "host/lib/texts.h"
#include "host/lib/txt_file.h"
#include "host/office/office.h"
#include "host/office/office_step.h"
#include "host/runtime/dialogs.h"
#include "host/runtime/pause.h"
#include "host/runtime/qsys.h"
#include "host/runtime/runtime.h"
#include "host/table/workspace.h"

namespace zyl::enova {
namespace {

constexpr const char* kNoDataText = "Brak danych albo blad!!";
constexpr const char* kSheetName = "Migracja";
constexpr const char* kDateFormat = "rrrr-mm-dd";
// A .xls sheet holds 65,536 rows, the headers' row among them; the office
// would drop the rest of a longer table without a word.
constexpr uint32_t kMaxDataRows = 65535;

void DeleteWorkFiles() {
  const std::string work = host::WorkFolder();
  host::DEL_FILE(work + SheetFrame::kTable);
  host::DEL_FILE(work, "xlsa.dbf");
  host::DEL_FILE(work, "xlsa.ntx");
}

std::string WithExtension(const std::string& name, const char* extension) {
  return name.substr(0, name.size() - 4) + extension;
}

// The columns of a .nag file: {header, type} of every non-empty line.
ColumnArray ReadColumnFile(const std::string& path) {
  ColumnArray columns;
  std::unique_ptr<host::TXT_FILE> file = host::TXT_FILE::Open(path, host::CodePage::k852);
  while (!file->eof()) {
    const std::string line = file->readln();
    if (host::Trim(line).empty()) continue;
    columns.push_back(SheetColumn{host::TOKEN(line, "|", 1), host::TOKEN(line, "|", 2)});
  }
  file->close();
  return columns;
}

// A table too long for one .xls sheet ends the pass before its workbook is
// made, so no sheet is ever written short; its pair stays. A work area of
// its own: the pass may run beside the export's other tables.
void CheckFitsOneSheet(const std::string& table_path) {
  host::Workspace tables;
  const uint32_t rows =
      tables.Open(table_path, "xls_rozmiar", host::OpenMode::kReadOnly).RecCount();
  tables.Close("xls_rozmiar");
  if (rows > kMaxDataRows) {
    throw host::HostError("Tabela " + table_path + " ma " + host::SL(rows, 0) +
                          " wierszy, a arkusz .xls mieści " + host::SL(kMaxDataRows, 0) +
                          " wierszy danych; plik .xls nie powstał");
  }
}

void ConvertPair(host::Application& app, const std::string& folder, const std::string& name) {
  const ColumnArray columns = ReadColumnFile(folder + name);
  const std::string table_path = folder + WithExtension(name, ".dbf");
  const std::string book_path = folder + WithExtension(name, ".xls");
  CheckFitsOneSheet(table_path);

  host::Workbook& book = app.workbooks().Open(table_path);
  book.worksheets(1).set_name(kSheetName);
  book.worksheets(1).Activate();
  host::Worksheet& sheet = book.ActiveSheet();
  // Row 1 held the table's field descriptors.
  for (size_t j = 0; j < columns.size(); ++j) {
    sheet.Cells(1, static_cast<int>(j) + 1).set_value(columns[j].header);
  }
  // The dBase load shows dates in the office's own form; enova's is rrrr-mm-dd.
  const int last_row = sheet.UsedArea().bottom;
  for (size_t j = 0; j < columns.size() && last_row >= 2; ++j) {
    if (columns[j].type.starts_with("D")) {
      const int column = static_cast<int>(j) + 1;
      sheet.Range(sheet.Cells(2, column), sheet.Cells(last_row, column))
          .set_Numberformat(kDateFormat);
    }
  }
  for (size_t j = 0; j < columns.size(); ++j) sheet.columns(static_cast<int>(j) + 1).autofit();
  host::PAUSE(15);
  book.saveas(book_path, host::kXlWorkbookNormal);
  host::PAUSE(20);
  book.close();
  // Only now that the workbook is in place.
  host::DEL_FILE(folder + name);
  host::DEL_FILE(table_path);
  host::PAUSE(10);
}

}  // namespace

void ZAPISZ_XLS(const ColumnArray& columns, std::string_view output_folder,
                std::string_view sheet_name) {
  const std::string work = host::WorkFolder();
  const std::string base = std::string(output_folder) + std::string(sheet_name);
  if (!host::FileExists(work + SheetFrame::kTable)) {
    host::AtomicFile marker(std::string(output_folder) + "!" + std::string(sheet_name) + ".txt");
    marker.Write(kNoDataText);
    marker.Commit();
    DeleteWorkFiles();
    return;
  }
  host::FCOPY(work + SheetFrame::kTable, base + ".dbf");
  std::unique_ptr<host::TXT_FILE> nag = host::TXT_FILE::Create(base + ".nag", host::CodePage::k852);
  for (const SheetColumn& c : columns) nag->writeln(c.header + "|" + c.type + "|");
  nag->close();
}

namespace {

bool ConversionPass(const std::string& folder, const std::vector<std::string>& names) {
  long pid = 0;
  std::unique_ptr<host::Application> app = host::StartExcel(&pid);
  if (!app) return false;
  host::LICZNIK(static_cast<int>(names.size()), "Tworzenie plików xls...");
  for (const std::string& name : names) {
    host::LICZNIK(name);
    ConvertPair(*app, folder, name);
  }
  host::PAUSE(10);
  host::LICZNIK("S");
  host::PAUSE(10);
  host::EndExcel(std::move(app), pid);
  DeleteWorkFiles();
  return true;
}

std::vector<std::string> PairsOf(const std::string& folder, std::span<const char* const> sheets) {
  std::vector<std::string> names;
  for (const std::string& name : host::ListFiles(folder, "*.nag")) {
    for (const char* sheet : sheets) {
      if (name == std::string(sheet) + ".nag") names.push_back(name);
    }
  }
  return names;
}

}  // namespace

bool ZAPISZ_XLS(std::nullopt_t, std::string_view output_folder) {
  const std::string folder(output_folder);
  // Our own sorted list, so the pass runs in the same order every time.
  return ConversionPass(folder, host::ListFiles(folder, "*.nag"));
}

bool ZAPISZ_XLS(std::nullopt_t, std::string_view output_folder,
                std::span<const char* const> sheets) {
  const std::string folder(output_folder);
  return ConversionPass(folder, PairsOf(folder, sheets));
}

struct BackgroundConversion::Pass {
  std::string folder;
  std::vector<std::string> names;
  std::unique_ptr<host::Application> app;
  long pid = 0;
  // The run was asked to end: no pair after the one being converted, as
  // the plain pass stops at its next pair.
  std::atomic<bool> stop{false};
  std::atomic<bool> done{false};
};

BackgroundConversion::BackgroundConversion(std::string_view output_folder,
                                           std::span<const char* const> sheets)
    : pass_(std::make_unique<Pass>()) {
  pass_->folder = std::string(output_folder);
  pass_->app = host::StartExcel(&pass_->pid);
  if (!pass_->app) return;
  started_ = true;
  pass_->names = PairsOf(pass_->folder, sheets);
  // The pass reads only the pairs; the work files may be deleted now.
  DeleteWorkFiles();
  // The worker touches only the pairs and the office's documents; the
  // office's own state (its end, its process) stays with this thread.
  worker_ = std::thread([pass = pass_.get(), &error = error_] {
    try {
      for (const std::string& name : pass->names) {
        if (pass->stop) break;
        ConvertPair(*pass->app, pass->folder, name);
      }
    } catch (...) {
      error = std::current_exception();
    }
    pass->done = true;
  });
}

BackgroundConversion::~BackgroundConversion() {
  try {
    Wait();
  } catch (...) {
    // On the caller's error the run ends its office; nothing more to do.
  }
}

void BackgroundConversion::Wait() {
  if (worker_.joinable()) worker_.join();
  if (pass_->app) host::EndExcel(std::move(pass_->app), pass_->pid);
}

void BackgroundConversion::Stop() { pass_->stop = true; }

bool BackgroundConversion::Finish() {
  // The run's safe points go on while the pass does.
  while (worker_.joinable() && !pass_->done) {
    try {
      host::SAFE_POINT();
    } catch (const host::ToolInterrupted&) {
      Stop();
      throw;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // The pass's own error is the cause; ending its office may fail after it.
  try {
    Wait();
  } catch (...) {
    if (!error_) throw;
  }
  if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
  return started_;
}

}  // namespace zyl::enova
