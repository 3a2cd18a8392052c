#ifndef ZYL_HOST_OFFICE_H_
#define ZYL_HOST_OFFICE_H_

#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/base/value.h"
#include "host/office/office_backend.h"

namespace zyl::host {

// The spreadsheet automation objects the tools drive, named as the tools
// name them ("excel.Application" and its workbooks, sheets and cells).
// One spreadsheet server serves a whole tool run, however many
// applications and workbooks the run makes (office_session.cc).
//
// Cell writes and number formats are buffered per sheet and reach the
// server in blocks: before a read, a column fit, a save or a close of the
// sheet's workbook. Errors of the server throw HostError.

class Workbook;
class Worksheet;

// Excel's file format numbers as the tools pass them to saveas.
inline constexpr int kXlWorkbookNormal = -4143;  // Excel 97-2003, .xls
inline constexpr int kXlExcel8 = 56;             // Excel 97-2003, .xls
inline constexpr int kXlOpenXmlWorkbook = 51;    // .xlsx

// Cells(row, column): one cell of a sheet.
class Cell {
 public:
  Cell(Worksheet* sheet, int row, int column) : sheet_(sheet), row_(row), column_(column) {}
  // Buffered. Text is kept as text (a leading "'" is Excel's text mark and
  // is dropped); a date becomes a date cell shown "YYYY-MM-DD" unless the
  // cell is given a format; a logical becomes TRUE or FALSE; NIL and ""
  // empty the cell.
  void set_value(const Value& value);
  // Flushes the sheet first. NIL for an empty cell, else text or number
  // (dates read as their serial numbers).
  Value value() const;
  int row() const { return row_; }
  int column() const { return column_; }

 private:
  Worksheet* sheet_;
  int row_;
  int column_;
};

// Range(cell, cell): the rectangle between two cells of one sheet.
class CellRange {
 public:
  CellRange(Worksheet* sheet, const CellRect& rect) : sheet_(sheet), rect_(rect) {}
  // code is an Excel number format in its Polish form ("rrrr-mm-dd",
  // "0,00", "0", "@"); it is translated so the saved file shows what it
  // means. Buffered; the last format given to a cell wins.
  void set_Numberformat(std::string_view code);
  // Range.Value = array: values holds the rectangle's cells row by row,
  // each as Cell::set_value takes it. Buffered. REQUIRES: one value per cell
  // (HostError otherwise).
  void set_Value(std::span<const Value> values);
  const CellRect& rect() const { return rect_; }

 private:
  Worksheet* sheet_;
  CellRect rect_;
};

// columns(n): one column of a sheet.
class Column {
 public:
  Column(Worksheet* sheet, int column) : sheet_(sheet), column_(column) {}
  // Fits the column to what the sheet holds now (later writes do not
  // refit it), as Excel's AutoFit does.
  void autofit();

 private:
  Worksheet* sheet_;
  int column_;
};

class Worksheet {
 public:
  Worksheet(Workbook* book, int index) : book_(book), index_(index) {}
  Worksheet(const Worksheet&) = delete;
  Worksheet& operator=(const Worksheet&) = delete;

  std::string name() const;
  // HostError when the server refuses the name (a duplicate, a bad one).
  void set_name(std::string_view name);
  void Activate();
  // REQUIRES: row and column from 1 (HostError otherwise).
  Cell Cells(int row, int column);
  CellRange Range(const Cell& first, const Cell& last);
  Column columns(int n);
  // The used rectangle from A1 (flushed first); rows() is 0 when empty.
  CellRect UsedArea();
  // A rectangle's cells row by row, as Cell::value gives them.
  std::vector<Value> Read(const CellRect& rect);
  // One cell as the sheet shows it (flushed first).
  ShownCell Shown(int row, int column);

  int index() const { return index_; }

  // Sends every buffered write and format to the server.
  void Flush();

 private:
  friend class Cell;
  friend class CellRange;
  friend class Column;
  friend class Workbook;

  using Position = std::pair<int, int>;  // row, column
  void Buffer(int row, int column, Value value);
  void BufferFormat(const CellRect& rect, std::string code);
  void Fit(int column);
  void FlushFits();
  // The pending formats and cells, taken from the buffer, as the server
  // takes them; SendPending sends both.
  std::vector<FormatRun> TakeFormats();
  std::vector<CellBlock> TakeBlocks();
  void SendPending();

  Workbook* book_;
  int index_;
  std::map<Position, Value> cells_;          // pending writes
  std::map<Position, std::string> formats_;  // pending formats, translated
  std::set<Position> date_cells_;            // pending cells written as dates
  std::set<int> fits_;                       // pending column fits
  // Rows below this one hold nothing (a sheet made empty, or below what an
  // opened sheet held, and not written since), so a block over them may
  // blank the cells not given.
  int fresh_below_ = 0;
  bool fresh_ = false;  // fresh_below_ is known (an opened sheet's at its first write)
};

class Workbook {
 public:
  Workbook(OfficeBackend* backend, int doc, std::string path, bool fresh);
  ~Workbook();
  Workbook(const Workbook&) = delete;
  Workbook& operator=(const Workbook&) = delete;

  // worksheets(n), from 1. HostError when there is no such sheet.
  Worksheet& worksheets(int n);
  int worksheet_count();
  // Adds a sheet after the last one (Worksheets.Add) and returns it.
  Worksheet& AddWorksheet(std::string_view name = "");
  // The sheet of the last Activate; before any, the sheet an opened file
  // shows (the first for a new workbook).
  Worksheet& ActiveSheet();

  // Saves under path in the given format (kXlWorkbookNormal, kXlExcel8,
  // kXlOpenXmlWorkbook; 0 picks it from the extension). The file is
  // written under a temporary name beside it and renamed when complete:
  // path holds the whole workbook or what it held before. HostError on
  // failure (the temporary file removed). The workbook is at path after.
  void saveas(std::string_view path, int format = 0);
  // Saves at the workbook's path in its format (as saveas does).
  // HostError for a workbook never saved as an .xls or .xlsx file.
  void save();
  // Drops the workbook without saving; idempotent.
  void close();

  bool closed() const { return closed_; }
  const std::string& path() const { return path_; }

 private:
  friend class Worksheet;
  friend class Workbooks;
  friend class Cell;
  friend class CellRange;
  friend class Column;
  void FlushAll();
  void RequireOpen() const;
  OfficeBackend& backend() const { return *backend_; }

  OfficeBackend* backend_;
  int doc_;
  std::string path_;
  bool fresh_;
  bool closed_ = false;
  int active_ = 1;
  std::string swept_for_;  // the last target whose stale temporaries were removed
  std::vector<std::unique_ptr<Worksheet>> sheets_;  // by index - 1, made on demand
};

class Workbooks {
 public:
  explicit Workbooks(OfficeBackend* backend) : backend_(backend) {}
  // Opens an .xls, .xlsx or .dbf file (a .dbf's code page from its header,
  // 852 when it names none). HostError when it cannot be opened.
  Workbook& Open(std::string_view path);
  // A new workbook with the server's default sheets (at least one).
  Workbook& add();
  // Drops every workbook unsaved.
  void CloseAll();

 private:
  OfficeBackend* backend_;
  std::vector<std::unique_ptr<Workbook>> books_;
};

// "excel.Application".
class Application {
 public:
  // The automation object on the run's office, started on first use.
  // nullptr when the office cannot be started (not installed, the
  // office_program setting pointing at nothing, or no answer in time).
  // REQUIRES: a current runtime.
  static std::unique_ptr<Application> Create();

  explicit Application(std::shared_ptr<OfficeBackend> backend);
  ~Application();  // quit()
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The server shows no dialogs and no windows; both settings are kept
  // only to be read back.
  void set_displayAlerts(bool on) { display_alerts_ = on; }
  bool displayAlerts() const { return display_alerts_; }
  void set_visible(bool on) { visible_ = on; }
  bool visible() const { return visible_; }
  // A handle standing for the application's window: GETPROCESSIDFROMWINDOW
  // gives the office's process id for it.
  long hwnd() const { return hwnd_; }

  // HostError after quit.
  Workbooks& workbooks();
  // Drops every workbook of this application unsaved and releases the
  // office for the run's next step; the office itself ends with the run.
  void quit();
  void destroy() { quit(); }

 private:
  std::shared_ptr<OfficeBackend> backend_;
  std::unique_ptr<Workbooks> workbooks_;
  long hwnd_ = 0;
  bool display_alerts_ = true;
  bool visible_ = false;
};

// GETPROCESSIDFROMWINDOW: the process id of the office behind an
// application's hwnd; 0 for any other handle.
long GETPROCESSIDFROMWINDOW(long hwnd);

// KILLPROCESS: ends a process group that this layer started, never another
// process (any other id: false, nothing done). The run's office, while it
// answers, is kept for the run's later steps and ends with the run; one
// that no longer answers is ended at once (SIGTERM, then SIGKILL).
bool KILLPROCESS(long pid);

// Ends the current run's office, if one was started. The next
// Application::Create starts a new one. Also done when the run ends, when
// its runtime goes, and at process exit.
void EndRunOffice();

// The Polish Excel number format code in the server's format language
// under pl-PL ("rrrr-mm-dd" -> "YYYY-MM-DD"; "0,00", "0" and "@" as they
// are).
std::string TranslateNumberFormat(std::string_view polish_code);

// The lock file the office keeps beside a document it holds open
// (".~lock.NAME#"); a killed office leaves it behind.
std::string OfficeLockFile(std::string_view document);

// The date as a spreadsheet serial number (days since 1899-12-30).
double DateSerial(Date date);

}  // namespace zyl::host

#endif  // ZYL_HOST_OFFICE_H_
