/*
 * Hands a workbook to a Python script through the shell and collects what it prints, one element
 * per line. The script picks its reader by the path's extension and prints both formats in the
 * same form. Failures arrive as lines of the same list, so a caller who compares lines sees them
 * in place of cells.
 */
#ifndef ZYL_TESTS_SUPPORT_XLS_READ_H_
#define ZYL_TESTS_SUPPORT_XLS_READ_H_

#include <stdio.h>

#include <string>
#include <vector>

namespace zyl::test {

// Reads a workbook with an independent reader (python3-xlrd for .xls,
// python3-openpyxl for .xlsx) and gives one line per sheet and per
// non-empty cell:
//   "sheet|<name>"
//   "<row>|<column>|<kind>|<value>|<format>"   kind T text, N number,
//                                              D date (value YYYY-MM-DD), B logical
// and, for .xls, "width|<column>|<width>" for every column with its own width.
// A reader that fails gives one line "error|<message>".
inline std::vector<std::string> ReadWorkbook(const std::string& path) {
  // The test for bool comes before the one for int because Python's bool is a kind of int: True
  // would otherwise print as a number. Whole numbers lose their fraction, so 3.0 prints as 3 while
  // 2.5 stays. xlrd counts from 0 and openpyxl from 1, hence the + 1: xlrd's cell (0, 0) prints as
  // 1|1. An .xls cell of a further type, such as an error, gets the kind E.
  static const char* kScript = R"PY(
import sys
path = sys.argv[1]
def num(v):
    return repr(int(v)) if float(v).is_integer() else repr(v)
try:
    if path.lower().endswith('.xlsx'):
        import openpyxl, datetime
        book = openpyxl.load_workbook(path)
        for s in book.worksheets:
            print('sheet|' + s.title)
            for row in s.iter_rows():
                for c in row:
                    v = c.value
                    if v is None: continue
                    if isinstance(v, bool): k, t = 'B', str(v)
                    elif isinstance(v, datetime.datetime): k, t = 'D', v.date().isoformat()
                    elif isinstance(v, (int, float)): k, t = 'N', num(v)
                    else: k, t = 'T', str(v)
                    print('%d|%d|%s|%s|%s' % (c.row, c.column, k, t, c.number_format))
    else:
        import xlrd
        book = xlrd.open_workbook(path, formatting_info=True)
        for s in book.sheets():
            print('sheet|' + s.name)
            for r in range(s.nrows):
                for c in range(s.ncols):
                    cell = s.cell(r, c)
                    if cell.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK): continue
                    fmt = book.format_map[book.xf_list[cell.xf_index].format_key].format_str
                    if cell.ctype == xlrd.XL_CELL_DATE:
                        k, t = 'D', xlrd.xldate_as_datetime(cell.value, book.datemode).date().isoformat()
                    elif cell.ctype == xlrd.XL_CELL_NUMBER: k, t = 'N', num(cell.value)
                    elif cell.ctype == xlrd.XL_CELL_BOOLEAN: k, t = 'B', str(bool(cell.value))
                    elif cell.ctype == xlrd.XL_CELL_TEXT: k, t = 'T', cell.value
                    else: k, t = 'E', str(cell.value)
                    print('%d|%d|%s|%s|%s' % (r + 1, c + 1, k, t, fmt))
            for c in sorted(s.colinfo_map):
                print('width|%d|%d' % (c + 1, s.colinfo_map[c].width))
except Exception as e:
    print('error|' + str(e).replace('\n', ' '))
)PY";
  // The shell takes everything between single quotes literally except the quote itself, so each
  // quote closes the text, adds an escaped quote and opens it again: a'b becomes 'a'\''b'.
  std::string quoted = "'";
  for (char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  quoted += "'";
  std::string script_quoted = "'";
  for (const char* p = kScript; *p; ++p) {
    script_quoted += *p == '\'' ? std::string("'\\''") : std::string(1, *p);
  }
  script_quoted += "'";
  // With stderr joined in, a shell message about an interpreter that cannot be started becomes a
  // line too.
  const std::string command =
      "PYTHONIOENCODING=utf-8 /usr/bin/python3 -c " + script_quoted + " " + quoted + " 2>&1";
  std::vector<std::string> lines;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {"error|popen"};
  std::string line;
  // ch is an int so that EOF stays distinct from the byte 0xFF.
  for (int ch; (ch = fgetc(pipe)) != EOF;) {
    if (ch == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += static_cast<char>(ch);
    }
  }
  // Keeps a last line that has no newline.
  if (!line.empty()) lines.push_back(line);
  pclose(pipe);
  return lines;
}

// The lines of ReadWorkbook without the column widths.
inline std::vector<std::string> WorkbookCells(const std::string& path) {
  std::vector<std::string> out;
  for (std::string& line : ReadWorkbook(path)) {
    // Position 0 limits the search to the start of the line; a cell's line starts with its row
    // number.
    if (line.rfind("width|", 0) != 0) out.push_back(std::move(line));
  }
  return out;
}

}  // namespace zyl::test

#endif  // ZYL_TESTS_SUPPORT_XLS_READ_H_
