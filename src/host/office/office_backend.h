#ifndef ZYL_HOST_OFFICE_BACKEND_H_
#define ZYL_HOST_OFFICE_BACKEND_H_

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/base/value.h"
#include "host/runtime/services.h"

namespace zyl::host {

// A rectangle of cells, 1-based and inclusive, as the tools count rows and
// columns.
struct CellRect {
  int top = 1;
  int left = 1;
  int bottom = 1;
  int right = 1;
  int rows() const { return bottom - top + 1; }
  int columns() const { return right - left + 1; }
  bool operator==(const CellRect&) const = default;
};

enum class WorkbookFormat { kXls, kXlsx };

// What a cell shows: its text under its own number format, and what kind of
// format that is.
struct ShownCell {
  std::string text;
  bool date = false;     // a date or date-time format
  bool general = false;  // the general (standard) number format
};

// How a file is loaded: by type detection, or as a dBase table whose texts
// are in the given code page.
struct OpenSpec {
  bool dbase = false;
  int dbase_encoding = 0;  // the office's encoding number (25 = 852, 33 = 1250)
};

// One number format over the cells of some rectangles.
struct FormatRun {
  std::string code;  // in the server's own format language, for pl-PL
  std::vector<CellRect> rects;
};

// A rectangle's cells row by row, as WriteBlock takes them.
struct CellBlock {
  CellRect rect;
  std::vector<Value> cells;
};

// One running spreadsheet server, as the automation objects of office.h see
// it. Documents are numbered by the backend; sheets are counted from 1.
// Every failure the server reports throws HostError naming the operation
// and, where there is one, the file. The front end buffers and batches; a
// backend does each call as it comes.
class OfficeBackend {
 public:
  virtual ~OfficeBackend() = default;

  // The id of the server's process (its process group), 0 when it has none.
  virtual long ProcessId() const = 0;
  // True while the server answers calls.
  virtual bool Alive() = 0;
  // Ends the server; every open document is dropped unsaved. Idempotent.
  virtual void Shutdown() = 0;

  virtual int NewDocument() = 0;
  // HostError when the file cannot be loaded as a spreadsheet.
  virtual int OpenDocument(const std::string& path, const OpenSpec& spec) = 0;
  // Drops the document without saving.
  virtual void CloseDocument(int doc) = 0;
  // Writes a copy of the document to path (replacing a file there); the
  // document itself stays as it is.
  virtual void StoreTo(int doc, const std::string& path, WorkbookFormat format) = 0;

  virtual int SheetCount(int doc) = 0;
  virtual void AppendSheet(int doc, const std::string& name) = 0;
  virtual std::string SheetName(int doc, int sheet) = 0;
  virtual void RenameSheet(int doc, int sheet, const std::string& name) = 0;
  virtual void ActivateSheet(int doc, int sheet) = 0;
  // The sheet the document shows: for an opened file, the one it was saved
  // showing (the first when the file names none).
  virtual int ActiveSheet(int doc) = 0;

  // cells holds rect's cells row by row: NIL (an empty cell), text (kept as
  // text, never parsed) or number. Cells of rect hold nothing else after.
  virtual void WriteBlock(int doc, int sheet, const CellRect& rect,
                          const std::vector<Value>& cells) = 0;
  // rect's cells row by row: NIL for an empty cell, else text or number.
  virtual std::vector<Value> ReadBlock(int doc, int sheet, const CellRect& rect) = 0;
  // One cell as the sheet shows it.
  virtual ShownCell Shown(int doc, int sheet, int row, int column) = 0;
  // The rectangle from A1 to the last used row and column; rows() or
  // columns() is 0 on an empty sheet.
  virtual CellRect UsedArea(int doc, int sheet) = 0;
  // code is in the server's own format language, for the locale pl-PL.
  virtual void SetNumberFormat(int doc, int sheet, const std::vector<CellRect>& rects,
                               const std::string& code) = 0;
  // Fits the columns first..last to their contents now.
  virtual void FitColumns(int doc, int sheet, int first, int last) = 0;

  // The formats, then the blocks, as SetNumberFormat and WriteBlock do
  // them. No two runs share a cell, nor do two blocks, so the calls may go
  // in any order, several at once. HostError for the first that fails (the
  // others done or not).
  virtual void WriteSheet(int doc, int sheet, const std::vector<FormatRun>& formats,
                          const std::vector<CellBlock>& blocks) {
    for (const FormatRun& run : formats) SetNumberFormat(doc, sheet, run.rects, run.code);
    for (const CellBlock& block : blocks) WriteBlock(doc, sheet, block.rect, block.cells);
  }
};

// Starts a server for the current run. Returns nullptr when none can be
// started (the program missing, or the server not answering in time).

}  // namespace zyl::host

#endif  // ZYL_HOST_OFFICE_BACKEND_H_
