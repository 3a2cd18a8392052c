/*
 * Writes the payroll months of the given persons into numbered list files and returns how many of
 * them hold rows. For each person it seeks pp and walks the ph records; for each month it places
 * the other source tables before EmploymentRows computes and writes the lines from their current
 * records. ListFiles starts a new file between persons, and ProgressDisplay ends the display on
 * any exit.
 */
#include "enova/ump_csv.h"

#include <memory>
#include <string>

#include "enova/enova_files.h"
#include "enova/payroll_sources.h"
#include "enova/ump_row.h"
#include "host/lib/files.h"
#include "host/lib/texts.h"
#include "host/lib/txt_file.h"
#include "host/runtime/dialogs.h"
#include "host/runtime/pause.h"
#include "host/runtime/qsys.h"
#include "host/table/key_walk.h"
#include "selection/kvo_prc.h"

namespace zyl::enova {
namespace {

constexpr const char* kProgressTitle = "Przetwarzanie...";
constexpr const char* kInterruptQuestion = "Czy przerwac zapisywanie?";
constexpr int kStop = 1;

// Closes the progress display also when a table error ends the walk.
class ProgressDisplay {
 public:
  ProgressDisplay(int total, const char* title) { host::LICZNIK(total, title); }
  ~ProgressDisplay() { Close(); }
  void Close() {
    // The flag lets the destructor run after an explicit Close without ending the display twice.
    if (open_) host::LICZNIK("S");
    open_ = false;
  }

 private:
  bool open_ = true;
};

// The list files of one call, numbered from 1.
class ListFiles {
 public:
  // The first file is created with its header at once, so a call that writes no month still leaves
  // a header-only file.
  ListFiles(EmploymentRows& rows) : rows_(rows) { Open(); }

  void Next() {
    file_->close();
    ++number_;
    rows_in_file_ = 0;
    Open();
  }
  void Close() { file_->close(); }

  host::TXT_FILE& file() { return *file_; }
  int number() const { return number_; }
  int rows_in_file() const { return rows_in_file_; }
  void CountRow() { ++rows_in_file_; }

 private:
  void Open() {
    file_ = host::TXT_FILE::Create(host::WorkFolder() + PayrollWorkName(number_));
    rows_.WriteHeader(*file_);
  }

  EmploymentRows& rows_;
  std::unique_ptr<host::TXT_FILE> file_;
  int number_ = 1;
  int rows_in_file_ = 0;
};

std::string ProgressLabel(int file, int rows) {
  return "Plik=" + host::PadLeft(std::to_string(file), 2) + "/" + host::SL(rows, 0);
}

}  // namespace

int MAKE_ENOVA_UMP_CSV(const host::Array& persons, std::string_view first_month,
                       double line_limit) {
  host::PAUSE(20);
  host::DEL_FILE(host::WorkFolder() + "xls.dbf");

  PayrollSources sources;
  EmploymentRows rows(sources);
  ListFiles files(rows);
  ProgressDisplay progress(static_cast<int>(persons.size()), kProgressTitle);
  host::Table& ph = sources.ph();
  const int ph_lpp_p = ph.RequireField("lpp_p");
  const int ph_zmc = ph.RequireField("zmc");
  const int ph_wmc = ph.RequireField("wmc");

  for (const host::Value& item : persons) {
    host::LICZNIK(ProgressLabel(files.number(), files.rows_in_file()));
    // The question is asked only when NIC() returns true; any answer but the first button
    // continues with this person.
    if (host::NIC() && host::ALARM("4", "P", kInterruptQuestion, {"Przerwij", "Nie"}) == kStop) {
      break;
    }
    const selection::Person person(item.object());
    const std::string employee = host::TrimRight(person.lpp_p());
    // The test is strict: with a limit of 100, a file of 100 rows still takes the next employee
    // and one of 101 does not.
    if (!person.ok() || employee.empty()) continue;
    // Whole employees per file: a file may pass the limit by its last one.
    if (files.rows_in_file() > line_limit) files.Next();

    // Must come before BeginPerson, which reads the current pp record.
    host::SeekWhole(sources.pp(), "lpp", employee);
    rows.BeginPerson(person);
    for (host::KeyWalk walk(ph, ph_lpp_p, employee); walk.Valid(); walk.Next()) {
      const std::string zmc = host::TrimRight(ph.Text(ph_zmc));
      // Months are compared as texts, and no text sorts before "", so an empty first_month skips
      // nothing.
      if (zmc < first_month) continue;
      // This call and SeekTaxAdvance must precede WriteMonth, which reads the current pa and pzal
      // records.
      if (!sources.SetContractState(employee, zmc)) continue;
      sources.WriteTaxParameters(zmc);
      const std::string wmc = host::TrimRight(ph.Text(ph_wmc));
      sources.SeekTaxAdvance(employee, zmc, wmc);
      rows.WriteMonth(zmc, wmc, files.file());
      // Counts months, not lines: a month split in two by WriteMaternity counts once.
      files.CountRow();
    }
  }

  files.Close();
  progress.Close();
  sources.Close();
  // The current file is numbered but may hold no month, as when an interrupt or persons without
  // rows follow Next().
  return files.rows_in_file() > 0 ? files.number() : files.number() - 1;
}

}  // namespace zyl::enova
