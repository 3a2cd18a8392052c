/*
 * Describes the sheets and cells as JSON and has a Python script build the workbook from it, by
 * way of RunPython. The script picks openpyxl or xlwt by the path's extension and converts each
 * cell's text by its kind. It prints nothing itself, so text in the result comes from an error or
 * a warning.
 */
#ifndef ZYL_TESTS_SUPPORT_XLS_WRITE_H_
#define ZYL_TESTS_SUPPORT_XLS_WRITE_H_

#include <string>
#include <vector>

#include "support/python_script.h"

namespace zyl::test {

// A cell for an independent writer: kind 'T' text, 'N' number, 'D' date
// (value "YYYY-MM-DD"); format the Excel number format, "" for general.
struct FixtureCell {
  // Row and column count from 1; the xlwt branch subtracts 1.
  int row;
  int column;
  char kind;
  // For 'N' a "." decides the type: "2.50" becomes the float 2.5 and "7" the integer 7.
  std::string value;
  std::string format = "";
};

struct FixtureSheet {
  std::string name;
  std::vector<FixtureCell> cells;
};

// Writes a workbook with python3-xlwt (.xls, BIFF8) or python3-openpyxl
// (.xlsx), active_sheet (from 1) the sheet it opens on. Gives "" on
// success, else the writer's output.
inline std::string WriteWorkbook(const std::string& path, const std::vector<FixtureSheet>& sheets,
                                 int active_sheet = 1) {
  // A new openpyxl workbook already has a sheet, which is removed so that only the given ones
  // remain. A date without a format gets YYYY-MM-DD in the xlwt branch, as with General it would
  // show as a serial number.
  static const char* kScript = R"PY(
import sys, json, datetime
path, spec = sys.argv[1], json.loads(sys.argv[2])
def value(kind, text):
    if kind == 'N': return float(text) if '.' in text else int(text)
    if kind == 'D': return datetime.datetime.strptime(text, '%Y-%m-%d')
    return text
active = spec['active'] - 1
if path.lower().endswith('.xlsx'):
    import openpyxl
    book = openpyxl.Workbook()
    book.remove(book.active)
    for i, s in enumerate(spec['sheets']):
        sheet = book.create_sheet(s['name'])
        sheet.sheet_view.tabSelected = (i == active)
        for r, c, kind, text, fmt in s['cells']:
            cell = sheet.cell(row=r, column=c, value=value(kind, text))
            if fmt: cell.number_format = fmt
    book.active = active
    book.save(path)
else:
    import xlwt
    book = xlwt.Workbook(encoding='utf-8')
    for i, s in enumerate(spec['sheets']):
        sheet = book.add_sheet(s['name'])
        sheet.set_selected(i == active)
        sheet.set_sheet_visible(i == active)
        for r, c, kind, text, fmt in s['cells']:
            style = xlwt.XFStyle()
            style.num_format_str = fmt or ('YYYY-MM-DD' if kind == 'D' else 'General')
            sheet.write(r - 1, c - 1, value(kind, text), style)
    book.set_active_sheet(active)
    book.save(path)
)PY";
  auto json = [](const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
      if (c == '"' || c == '\\') {
        out += '\\';
        out += static_cast<char>(c);
      } else if (c < 0x20) {
        char buf[8];
        snprintf(buf, sizeof buf, "\\u%04x", c);
        out += buf;
      } else {
        out += static_cast<char>(c);
      }
    }
    return out + "\"";
  };
  std::string spec = "{\"active\": " + std::to_string(active_sheet) + ", \"sheets\": [";
  for (size_t s = 0; s < sheets.size(); ++s) {
    spec += (s ? ", " : "") + std::string("{\"name\": ") + json(sheets[s].name) + ", \"cells\": [";
    for (size_t i = 0; i < sheets[s].cells.size(); ++i) {
      const FixtureCell& c = sheets[s].cells[i];
      // The order must match the script's unpacking r, c, kind, text, fmt: {1, 2, 'N', "2.5"}
      // becomes [1, 2, "N", "2.5", ""].
      spec += (i ? ", " : "") + std::string("[") + std::to_string(c.row) + ", " +
              std::to_string(c.column) + ", " + json(std::string(1, c.kind)) + ", " +
              json(c.value) + ", " + json(c.format) + "]";
    }
    spec += "]}";
  }
  spec += "]}";
  return RunPython(kScript, {path, spec});
}

}  // namespace zyl::test

#endif  // ZYL_TESTS_SUPPORT_XLS_WRITE_H_
