#ifndef ZYL_ENOVA_ZAPISZ_XLS_H_
#define ZYL_ENOVA_ZAPISZ_XLS_H_

#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <thread>

#include "enova/sheet_frame.h"

namespace zyl::enova {

// Stores the work table Qsys[2] + "xls.dbf" in output_folder (ending in its
// separator) as the pair sheet_name + ".dbf" and sheet_name + ".nag" (one
// line "header|type|" per column, code page 852). Without a work table,
// writes "!" + sheet_name + ".txt" holding "Brak danych albo blad!!" instead
// and deletes the work files. The work table stays. HostError when a file
// cannot be written.
void ZAPISZ_XLS(const ColumnArray& columns, std::string_view output_folder,
                std::string_view sheet_name);

// The conversion pass: every pair of output_folder, in name order, becomes
// sheet_name + ".xls" (one sheet "Migracja", the .nag's headers in row 1,
// the table's records below, date columns shown "YYYY-MM-DD", columns
// fitted), written whole under a temporary name; the pair is deleted once
// its workbook is in place. When the office cannot be started: the error
// box kNoExcel, and nothing is converted or deleted. An error of the office
// or a damaged pair throws HostError; the pairs not yet converted stay.
// Ends by deleting the work files xls.dbf, xlsa.dbf and xlsa.ntx. false
// when the office could not be started.
bool ZAPISZ_XLS(std::nullopt_t, std::string_view output_folder);
// The same pass over the pairs of the named sheets only: a pair in the
// folder that the export did not store (another program's, or a firm table
// beside a stray column file) is neither converted nor deleted.
bool ZAPISZ_XLS(std::nullopt_t, std::string_view output_folder,
                std::span<const char* const> sheets);

// The same pass over the named sheets, run beside the export's later work:
// the office's work on the pairs is mostly waiting for the office, and the
// lists and XML files that follow need neither the pairs nor the office.
// The office is started here, so its message shows where the pass's does;
// the pairs are converted on a thread of their own, without a progress
// display of their own (the export's goes on), and the work files are
// deleted here. Finish (or the destructor, on an error of the caller's)
// waits for every pair, so the folder ends as after the plain pass.
class BackgroundConversion {
 public:
  BackgroundConversion(std::string_view output_folder, std::span<const char* const> sheets);
  ~BackgroundConversion();
  BackgroundConversion(const BackgroundConversion&) = delete;
  BackgroundConversion& operator=(const BackgroundConversion&) = delete;

  // Waits for the pass and throws its error, if any; false when the office
  // could not be started.
  bool Finish();
  // The run was asked to end: the pass stops after the pair it converts.
  void Stop();

 private:
  struct Pass;
  void Wait();  // joins the worker and ends the pass's office step
  std::unique_ptr<Pass> pass_;
  std::thread worker_;
  std::exception_ptr error_;
  bool started_ = false;
};

}  // namespace zyl::enova

#endif  // ZYL_ENOVA_ZAPISZ_XLS_H_
