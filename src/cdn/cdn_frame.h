#ifndef ZYL_CDN_CDN_FRAME_H_
#define ZYL_CDN_CDN_FRAME_H_

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/base/value.h"
#include "host/office/office.h"
#include "host/runtime/qsys.h"

namespace zyl::host {
class KVO_US;
}

namespace zyl::cdn {

// The fixed values of the export.
inline constexpr const char* kTemplateName = host::kCdnTemplateFile;
inline constexpr int kTemplateSheets = 12;
inline constexpr int kFirstDataRow = 2;
inline constexpr int kCellPause = 1;
inline constexpr int kSavePause = 100;
inline constexpr int kSaveInterval = 20;  // a save whenever the row counter is a multiple
// Month codes outside these (compared as texts) are left out of worksheets 5 to 12.
inline constexpr const char* kPeriodLower = "180012";
inline constexpr const char* kPeriodUpper = "300012";
// An .xls worksheet holds no more rows; the office drops the rest silently.
inline constexpr int kXlsRowLimit = 65536;

// The four number formats of the workbook, in Excel's Polish codes.
enum class CellFormat { kWhole, kText, kMoney, kDate };
const char* FormatCode(CellFormat format);  // "0", "@", "0,00", "rrrr-mm-dd"

// How a step ended: run to its end, or stopped by the operator's "Przerwij"
// (the abort has then been made: the steps after it do not run).
enum class StepEnd { kDone, kAborted };

// One entry of the employee list: the employee number as pp holds it, and
// the holder number of a contract-holder record linked to him.
struct ListedEmployee {
  std::string lpp;
  std::string holder;
};

// A contract-holder row of worksheet 1, for its payment row on worksheet 4.
struct HolderRow {
  std::string lpp;  // up->lpp
  int number = 0;   // column 1
  int counter = 0;  // the person code's number
};

// "E_007": the person code of a list position or holder counter, at least
// three digits (as many as needed past 999, so no two persons share one).
std::string PersonCode(char kind, int number);
// The progress texts: 100 x part / total right-aligned in width with the
// decimals, then "%" ("   37.5%").
std::string Percent(int part, int total, int width, int decimals);
inline std::string PositionPercent(int position, int total) {
  return Percent(position, total, 7, 1);
}

// The driver's state and the frame every step repeats: sheet activation,
// the cell-write convention, the person codes and shared columns, the
// interrupt check with its abort, the row end with the periodic save and
// the closing save. A row's cells are gathered and go to the office at the
// row's end, a run of columns of one number format as one range.
class CdnFrame {
 public:
  // The frame ends the office (EndOffice, or the abort).
  CdnFrame(std::unique_ptr<host::Application> app, host::Workbook& book, long pid,
           host::KVO_US& offices);
  CdnFrame(const CdnFrame&) = delete;
  CdnFrame& operator=(const CdnFrame&) = delete;

  // The employee list of the set-up, in list order (positions from 1).
  void ListEmployee(std::string lpp);
  int list_size() const { return static_cast<int>(employees_.size()); }
  const std::string& employee_lpp(int position) const { return employees_[position - 1].lpp; }
  // Records the holder number on the first entry of that employee number.
  void LinkHolder(const std::string& lpp, const std::string& holder);
  void AddHolderRow(HolderRow row) { holder_rows_.push_back(std::move(row)); }
  const std::vector<HolderRow>& holder_rows() const { return holder_rows_; }
  // The payroll records of the listed employees, at least 1.
  void set_payroll_total(long total) { payroll_total_ = total < 1 ? 1 : static_cast<int>(total); }
  int payroll_total() const { return payroll_total_; }
  host::KVO_US& offices() { return offices_; }

  // A step's start on a worksheet: the worksheet activated, the progress
  // display restarted with the step's total, the row counter at the first
  // data row and the running number at 0.
  void BeginSheet(int worksheet, int total, std::string_view caption);
  // The running number of the next row (worksheets 5 to 12).
  int NextRunning() { return ++running_; }
  int row() const { return row_; }

  // The workbook's worksheets(n):Activate(); the current sheet := ActiveSheet.
  void Activate(int worksheet);
  // The cell-write convention on the current row: the cell's number format,
  // its value, the cell pause. A text is given with its leading "'". HostError
  // past the .xls row limit, naming the worksheet. A run of blank columns
  // shares one pause: pause false leaves it to the caller.
  void Write(int column, CellFormat format, const host::Value& value, bool pause = true);
  // The number format alone (a column whose value the rules leave unwritten).
  void FormatOnly(int column, CellFormat format);
  // Columns 1 to 4 of a row: number, person code, surname and first name
  // (PL_1 of the fields given as stored).
  void WriteSharedColumns(int number, const std::string& code, std::string_view surname,
                          std::string_view first_name);

  // The interrupt check: NIC, then the question; "Przerwij" makes the abort
  // and gives true, so the step returns StepEnd::kAborted.
  bool Interrupted();
  // Row counter + 1, the cell pause when asked, the periodic save.
  void RowEnd(bool cell_pause);
  // A step's closing save: pause, save, pause.
  void ClosingSave(int pause_before, int pause_after);
  void Save();

  // The progress display. A step restarts it with its own total; the host
  // nests a display opened over another, so the one shown is closed first.
  void RestartProgress(int total, std::string_view caption);
  void StepProgress(std::string_view text);
  void CloseProgress();

  // The end of the export and the error path: the workbook saved (or not),
  // closed, the office ended (KILLPROCESS by id). Idempotent.
  void EndOffice(bool save);
  bool office_ended() const { return ended_; }

  int worksheet() const { return worksheet_; }

 private:
  // A cell of the current row, not yet sent.
  struct PendingCell {
    bool used = false;
    bool has_value = false;
    CellFormat format = CellFormat::kText;
    host::Value value;
  };

  void Abort();
  void CheckRowLimit() const;
  PendingCell& Pending(int column);
  void FlushRow();

  std::unique_ptr<host::Application> app_;
  host::Workbook& book_;
  host::Worksheet* sheet_ = nullptr;
  int worksheet_ = 1;
  long pid_;
  host::KVO_US& offices_;
  bool progress_open_ = false;
  bool ended_ = false;
  int row_limit_;
  std::vector<ListedEmployee> employees_;
  std::unordered_map<std::string, size_t> first_listed_;  // by employee number
  std::vector<HolderRow> holder_rows_;
  int payroll_total_ = 1;
  int row_ = kFirstDataRow;           // the row counter
  int running_ = 0;                   // the running number of worksheets 5 to 12
  std::vector<PendingCell> pending_;  // by column - 1
  bool row_pending_ = false;
};

}  // namespace zyl::cdn

#endif  // ZYL_CDN_CDN_FRAME_H_
