#include "cdn/cdn_frame.h"

#include <cstdio>
#include <string>
#include <utility>

#include "host/catalog.h"
#include "host/dialogs.h"
#include "host/error.h"
#include "host/kvo_us.h"
#include "host/office/office_step.h"
#include "host/pause.h"
#include "host/runtime.h"
#include "host/texts.h"

namespace zyl::cdn {
namespace {

// The run's own limit (a test's small fixture reaches it), else the format's.
int RowLimit() {
  const int rows = host::Runtime::Current().services().workbook_rows;
  return rows > 0 ? rows : kXlsRowLimit;
}

}  // namespace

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

std::string PersonCode(char kind, int number) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%03d", number);
  return std::string("'") + kind + "_" + digits;
}

std::string Percent(int part, int total, int width, int decimals) {
  const double share = 100.0 * part / (total < 1 ? 1 : total);
  return host::PadLeft(host::SL(share, decimals), width) + "%";
}

CdnFrame::CdnFrame(std::unique_ptr<host::Application> app, host::Workbook& book, long pid,
                   host::KVO_US& offices)
    : app_(std::move(app)), book_(book), pid_(pid), offices_(offices), row_limit_(RowLimit()) {}

void CdnFrame::Activate(int worksheet) {
  book_.worksheets(worksheet).Activate();
  sheet_ = &book_.ActiveSheet();
  worksheet_ = worksheet;
}

void CdnFrame::Write(int column, CellFormat format, const host::Value& value, bool pause) {
  FormatOnly(column, format);
  sheet_->Cells(row, column).set_value(value);
  if (pause) host::PAUSE(kCellPause);
}

void CdnFrame::FormatOnly(int column, CellFormat format) {
  if (row > row_limit_) {
    throw host::HostError("Arkusz " + std::to_string(worksheet_) + " (" + sheet_->name() +
                          ") skoroszytu " + book_.path() + " nie pomieści wiersza " +
                          std::to_string(row) + ": plik xls ma najwyżej " +
                          std::to_string(row_limit_) + " wierszy");
  }
  host::Cell cell = sheet_->Cells(row, column);
  sheet_->Range(cell, cell).set_Numberformat(FormatCode(format));
}

void CdnFrame::WriteSharedColumns(int number, const std::string& code, std::string_view surname,
                                  std::string_view first_name) {
  Write(1, CellFormat::kWhole, number);
  Write(2, CellFormat::kText, code);
  Write(3, CellFormat::kText, "'" + host::PL_1(surname));
  Write(4, CellFormat::kText, "'" + host::PL_1(first_name));
}

bool CdnFrame::Interrupted() {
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
  EndOffice(true);
  CloseProgress();
}

void CdnFrame::RowEnd(bool cell_pause) {
  ++row;
  if (cell_pause) host::PAUSE(kCellPause);
  if (row % kSaveInterval == 0) {
    Save();
    host::PAUSE(kSavePause);
  }
}

void CdnFrame::ClosingSave(int pause_before, int pause_after) {
  host::PAUSE(pause_before);
  Save();
  host::PAUSE(pause_after);
}

void CdnFrame::Save() { book_.save(); }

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
  ended_ = true;
  // Whatever fails here, the office is still ended.
  struct End {
    std::unique_ptr<host::Application>& app;
    long pid;
    ~End() {
      try {
        host::EndExcel(std::move(app), pid, 0);
      } catch (const std::exception&) {
        // An office that is gone has nothing left to quit.
        if (pid != 0) host::KILLPROCESS(pid);
      }
    }
  } end{app_, pid_};
  if (save) book_.save();
  book_.close();
}

}  // namespace zyl::cdn
