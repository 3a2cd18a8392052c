/*
 * Gathers the cells of one worksheet row and sends them to the office in as few calls as it can,
 * and holds what the steps share: the employee list, the row and running counters, the progress
 * display and the office. A step calls BeginSheet, then for each row Write or FormatOnly in any
 * column order, then RowEnd. Cells reach the sheet only through FlushRow, which RowEnd, Save and
 * Activate call. Once Interrupted returns true the office has ended, and the step must return.
 */
#include "cdn/cdn_frame.h"

#include <cstdio>
#include <string>
#include <utility>

#include "host/base/error.h"
#include "host/lib/catalog.h"
#include "host/lib/kvo_us.h"
#include "host/lib/texts.h"
#include "host/office/office_step.h"
#include "host/runtime/dialogs.h"
#include "host/runtime/pause.h"
#include "host/runtime/runtime.h"

namespace zyl::cdn {
namespace {

// The run's own limit (a test's small fixture reaches it), else the format's.
int RowLimit() {
  const int rows = host::Runtime::Current().services().workbook_rows;
  return rows > 0 ? rows : kXlsRowLimit;
}

}  // namespace

// The codes use Polish spelling: a decimal comma, and r for the year.
const char* FormatCode(CellFormat format) {
  switch (format) {
    case CellFormat::kWhole:
      return "0";
    case CellFormat::kText:
      return "@";
    case CellFormat::kMoney:
      return "0,00";
    case CellFormat::kDate:
      return "rrrr-mm-dd";
  }
  return "@";
}

// Number 7 of kind E gives 'E_007; from 1000 on the code simply grows longer.
std::string PersonCode(char kind, int number) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%03d", number);
  return std::string("'") + kind + "_" + digits;
}

// 3 of 8 gives 37.5 before formatting; a total below 1 counts as 1, so nothing divides by zero.
std::string Percent(int part, int total, int width, int decimals) {
  const double share = 100.0 * part / (total < 1 ? 1 : total);
  return host::PadLeft(host::SL(share, decimals), width) + "%";
}

CdnFrame::CdnFrame(std::unique_ptr<host::Application> app, host::Workbook& book, long pid,
                   host::KVO_US& offices)
    : app_(std::move(app)), book_(book), pid_(pid), offices_(offices), row_limit_(RowLimit()) {}

void CdnFrame::ListEmployee(std::string lpp) {
  // emplace ignores an lpp already listed, so the map keeps its first entry. It comes before
  // push_back, while size() is still the new index and lpp is not yet moved away.
  first_listed_.emplace(lpp, employees_.size());
  employees_.push_back({std::move(lpp), ""});
}

void CdnFrame::LinkHolder(const std::string& lpp, const std::string& holder) {
  auto it = first_listed_.find(lpp);
  if (it != first_listed_.end()) employees_[it->second].holder = holder;
}

void CdnFrame::BeginSheet(int worksheet, int total, std::string_view caption) {
  Activate(worksheet);
  RestartProgress(total, caption);
  row_ = kFirstDataRow;
  running_ = 0;
}

void CdnFrame::Activate(int worksheet) {
  // A row still pending belongs to the old sheet and its row number, so it goes out before either
  // changes.
  FlushRow();
  book_.worksheets(worksheet).Activate();
  sheet_ = &book_.ActiveSheet();
  worksheet_ = worksheet;
}

void CdnFrame::Write(int column, CellFormat format, const host::Value& value, bool pause) {
  // Checked on writing, not in RowEnd, so a sheet that ends exactly on the last allowed row
  // passes.
  CheckRowLimit();
  PendingCell& cell = Pending(column);
  cell.format = format;
  cell.has_value = true;
  cell.value = value;
  if (pause) host::PAUSE(kCellPause);
}

void CdnFrame::FormatOnly(int column, CellFormat format) {
  CheckRowLimit();
  Pending(column).format = format;
}

void CdnFrame::CheckRowLimit() const {
  if (row_ > row_limit_) {
    throw host::HostError("Arkusz " + std::to_string(worksheet_) + " (" + sheet_->name() +
                          ") skoroszytu " + book_.path() + " nie pomieści wiersza " +
                          std::to_string(row_) + ": plik xls ma najwyżej " +
                          std::to_string(row_limit_) + " wierszy");
  }
}

// The reference holds only until the next call, which may resize pending_.
CdnFrame::PendingCell& CdnFrame::Pending(int column) {
  if (column < 1)
    throw host::HostError("Arkusz kalkulacyjny: zła kolumna " + std::to_string(column));
  if (pending_.size() < static_cast<size_t>(column)) pending_.resize(column);
  PendingCell& cell = pending_[column - 1];
  cell.used = true;
  row_pending_ = true;
  return cell;
}

// A run of columns of one number format gets it in one range, a run of
// written columns its values in one range; the last write to a column wins,
// as it would cell by cell.
void CdnFrame::FlushRow() {
  if (!row_pending_) return;
  row_pending_ = false;
  const int columns = static_cast<int>(pending_.size());
  // Formats go first, so each value arrives in a cell that already knows its type. A row with
  // column 1 whole and 2 to 4 text takes two format ranges and one value range.
  for (int first = 1; first <= columns;) {
    const PendingCell& start = pending_[first - 1];
    if (!start.used) {
      ++first;
      continue;
    }
    int last = first;
    while (last < columns && pending_[last].used && pending_[last].format == start.format) ++last;
    sheet_->Range(sheet_->Cells(row_, first), sheet_->Cells(row_, last))
        .set_Numberformat(FormatCode(start.format));
    first = last + 1;
  }
  std::vector<host::Value> values;
  // A cell with a format only ends the run, so no empty value is sent to it.
  for (int first = 1; first <= columns;) {
    if (!pending_[first - 1].has_value) {
      ++first;
      continue;
    }
    int last = first;
    while (last < columns && pending_[last].has_value) ++last;
    values.clear();
    for (int c = first; c <= last; ++c) values.push_back(std::move(pending_[c - 1].value));
    sheet_->Range(sheet_->Cells(row_, first), sheet_->Cells(row_, last)).set_Value(values);
    first = last + 1;
  }
  for (PendingCell& cell : pending_) cell = PendingCell();
}

void CdnFrame::WriteSharedColumns(int number, const std::string& code, std::string_view surname,
                                  std::string_view first_name) {
  Write(1, CellFormat::kWhole, number);
  Write(2, CellFormat::kText, code);
  Write(3, CellFormat::kText, "'" + host::PL_1(surname));
  Write(4, CellFormat::kText, "'" + host::PL_1(first_name));
}

bool CdnFrame::Interrupted() {
  // Asks only when NIC reports a stop; any answer but the first lets the export go on.
  if (!host::NIC()) return false;
  const int answer = host::ALARM("4", "Potwierdz", "Czy przerwać eksport danych?",
                                 std::vector<std::string>{"Przerwij", "Kontynuuj"});
  if (answer != 1) return false;
  Abort();
  return true;
}

// The operator's stop: what is written so far stays in the saved workbook,
// and no message follows.
void CdnFrame::Abort() {
  host::CLOSEALL();
  offices_.close();
  // Saving also flushes the row in progress, so a partly written row is kept.
  EndOffice(true);
  CloseProgress();
}

void CdnFrame::RowEnd(bool cell_pause) {
  FlushRow();
  ++row_;
  if (cell_pause) host::PAUSE(kCellPause);
  // row_ is already the next row here, so the interval follows sheet rows, not records.
  if (row_ % kSaveInterval == 0) {
    Save();
    host::PAUSE(kSavePause);
  }
}

void CdnFrame::ClosingSave(int pause_before, int pause_after) {
  host::PAUSE(pause_before);
  Save();
  host::PAUSE(pause_after);
}

void CdnFrame::Save() {
  FlushRow();
  book_.save();
}

void CdnFrame::RestartProgress(int total, std::string_view caption) {
  CloseProgress();
  host::LICZNIK(total, caption);
  progress_open_ = true;
}

void CdnFrame::StepProgress(std::string_view text) { host::LICZNIK(text); }

void CdnFrame::CloseProgress() {
  if (!progress_open_) return;
  progress_open_ = false;
  host::LICZNIK("S");
}

void CdnFrame::EndOffice(bool save) {
  if (ended_) return;
  // Set before any work, so a second call, even after a failure, does nothing.
  ended_ = true;
  // Whatever fails here, the office is still ended.
  struct End {
    std::unique_ptr<host::Application>& app;
    long pid;
    // Runs on return and also when Save or close throws; it catches errors itself because one
    // leaving a destructor would end the program.
    ~End() {
      try {
        host::EndExcel(std::move(app), pid, 0);
      } catch (const std::exception&) {
        // An office that is gone has nothing left to quit.
        if (pid != 0) host::KILLPROCESS(pid);
      }
    }
  } end{app_, pid_};
  if (save) Save();
  book_.close();
}

}  // namespace zyl::cdn
