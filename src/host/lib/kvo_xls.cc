#include "host/lib/kvo_xls.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "host/base/error.h"
#include "host/lib/dates.h"
#include "host/lib/files.h"
#include "host/lib/texts.h"
#include "host/office/office.h"
#include "host/office/xls_window.h"
#include "host/runtime/dialogs.h"
#include "host/runtime/pause.h"

namespace zyl::host {
namespace {

constexpr int kMaxColumn = 16384;     // XFD
constexpr int kMaxRow = 1048576;      // the largest sheet the office writes
constexpr long kBlockCells = 262144;  // one block read
constexpr int kBlockRows = 1024;
constexpr const char* kDateFormat = "dd.mm.rrrr";

// What a workbook file starts with: .xls is a compound document (BIFF8
// inside), .xlsx a zip package. A file named so that holds anything else is
// not loaded: the office would read it as text and save it back converted.
struct WorkbookKind {
  const char* extension;
  std::string_view magic;
};
constexpr WorkbookKind kKinds[] = {
    {".xlsx", std::string_view("PK\x03\x04", 4)},
    {".xls", std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)},
};

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && SameName(text.substr(text.size() - suffix.size()), suffix);
}

// "" when the file may be opened, else the fault.
std::string FileFault(const std::string& native) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(native, ec)) return "nie ma takiego pliku";
  const WorkbookKind* kind = nullptr;
  for (const WorkbookKind& k : kKinds) {
    if (EndsWithNoCase(native, k.extension)) {
      kind = &k;
      break;
    }
  }
  if (kind == nullptr) return "to nie jest skoroszyt .xls ani .xlsx";
  std::ifstream in(native, std::ios::binary);
  std::string head(kind->magic.size(), '\0');
  if (!in.read(head.data(), static_cast<std::streamsize>(head.size())) || head != kind->magic) {
    return std::string("plik nie jest skoroszytem ") + (kind->extension + 1);
  }
  // The office would load a damaged .xls as whatever it can make of it and
  // save that back: only a whole BIFF8 workbook is opened.
  if (kind->extension == std::string_view(".xls") && !ReadXlsInfo(native).biff8) {
    return "plik nie jest skoroszytem xls (Excel 97-2003) albo jest uszkodzony";
  }
  // The read-only mark counts even for a user whom the system would let
  // write: the operator set it to keep the file as it is.
  const auto perms = std::filesystem::status(native, ec).permissions();
  if (ec || (perms & std::filesystem::perms::owner_write) == std::filesystem::perms::none ||
      access(native.c_str(), W_OK) != 0) {
    return "plik jest tylko do odczytu";
  }
  // A save writes a temporary file beside the workbook and renames it.
  std::string folder = std::filesystem::path(native).parent_path().string();
  if (folder.empty()) folder = ".";
  if (access(folder.c_str(), W_OK | X_OK) != 0) return "nie można zapisywać w katalogu " + folder;
  return "";
}

// The DTOP form DD.MM.YYYY of a real day; the empty date otherwise.
Date DtopDate(std::string_view text) {
  if (text.size() != 10 || text[2] != '.' || text[5] != '.') return Date();
  for (size_t i : {0, 1, 3, 4, 6, 7, 8, 9}) {
    if (text[i] < '0' || text[i] > '9') return Date();
  }
  auto num = [&](size_t at, size_t n) { return std::stoi(std::string(text.substr(at, n))); };
  return Date::FromYmd(num(6, 4), num(3, 2), num(0, 2));
}

// A text as a number: blanks around it ignored, "," or "." as the decimal
// mark, nothing else in it; 0 otherwise.
double TextNumber(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
  std::string s(text.substr(b, e - b));
  size_t i = 0;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
  int digits = 0, marks = 0;
  for (; i < s.size(); ++i) {
    if (s[i] >= '0' && s[i] <= '9') {
      ++digits;
    } else if ((s[i] == ',' || s[i] == '.') && marks == 0) {
      ++marks;
      s[i] = '.';
    } else {
      return 0;
    }
  }
  return digits == 0 ? 0 : std::strtod(s.c_str(), nullptr);
}

Date SerialDate(double serial) {
  static const int32_t kEpoch = Date::FromYmd(1899, 12, 30).day_number();
  return Date::FromDayNumber(kEpoch + static_cast<int32_t>(std::floor(serial)));
}

const Value kEmpty;

}  // namespace

KVO_XLS::KVO_XLS() : app_(Application::Create()) {
  if (app_) {
    app_->set_displayAlerts(false);
    app_->set_visible(false);
  }
}

KVO_XLS::~KVO_XLS() {
  try {
    close();
  } catch (const std::exception&) {
    // An office that is gone has dropped the workbook already.
  }
}

void KVO_XLS::pisz_error() const {
  ALARM("3", "B",
        "Nie można uruchomić arkusza kalkulacyjnego (LibreOffice Calc);Program nie jest "
        "zainstalowany, ustawienie [tools] office_program w zyl.toml wskazuje zły program "
        "albo program nie odpowiedział w czasie");
}

bool KVO_XLS::open(std::string_view path) {
  close();
  if (!app_) {
    pisz_error();
    return false;
  }
  std::string native;
  std::string fault;
  try {
    native = NativePath(path);
    fault = FileFault(native);
    if (fault.empty()) book_ = &app_->workbooks().Open(native);
  } catch (const HostError& e) {
    fault = e.what();
  }
  if (!fault.empty()) {
    book_ = nullptr;
    ALARM("3", "B",
          "Nie można otworzyć skoroszytu " + (native.empty() ? std::string(path) : native) + ";" +
              fault);
    return false;
  }
  path_ = native;
  return true;
}

Worksheet& KVO_XLS::Sheet() {
  if (book_ == nullptr) throw HostError("Arkusz kalkulacyjny: nie otwarto skoroszytu");
  return book_->ActiveSheet();
}

const Value& KVO_XLS::Cell(int row, int column) {
  Worksheet& sheet = Sheet();
  if (!area_known_) {
    const CellRect used = sheet.UsedArea();
    last_row_ = used.rows() > 0 ? used.bottom : 0;
    last_column_ = used.columns() > 0 ? used.right : 0;
    area_known_ = true;
  }
  if (row < 1 || column < 1 || row > last_row_ || column > last_column_) return kEmpty;
  const int rows = static_cast<int>(std::clamp<long>(kBlockCells / last_column_, 1, kBlockRows));
  const int top = (row - 1) / rows * rows + 1;
  auto it = blocks_.find(top);
  if (it == blocks_.end()) {
    const CellRect rect{top, 1, std::min(top + rows - 1, last_row_), last_column_};
    it = blocks_.emplace(top, sheet.Read(rect)).first;
  }
  return it->second[static_cast<size_t>(row - top) * last_column_ + (column - 1)];
}

Value KVO_XLS::read(int row, int column, std::string_view kind) {
  const Value& cell = Cell(row, column);
  Value result;
  if (SameName(kind, "N")) {
    result = cell.is_number() ? cell.number() : cell.is_text() ? TextNumber(cell.text()) : 0.0;
  } else if (!cell.is_number()) {
    result = cell.TextOr();
  } else {
    const ShownCell shown = Sheet().Shown(row, column);
    const double n = cell.number();
    if (shown.date) {
      result = DTOP(SerialDate(n), true);
    } else if (shown.general && n == std::floor(n) && std::fabs(n) < 1e15) {
      char digits[32];
      std::snprintf(digits, sizeof digits, "%.0f", n == 0 ? 0.0 : n);
      result = std::string(digits);
    } else {
      result = shown.text;
    }
  }
  PAUSE(static_cast<int>(czas_r));
  return result;
}

int KVO_XLS::ColumnNumber(std::string_view letters) {
  if (letters.empty() || letters.size() > 3) return 0;
  int n = 0;
  for (char c : letters) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') return 0;
    n = n * 26 + (c - 'A' + 1);
  }
  return n <= kMaxColumn ? n : 0;
}

void KVO_XLS::write(int row, const Value& column, const Value& value) {
  int n = 0;
  if (column.is_number()) {
    const double c = column.number();
    n = c >= 1 && c <= kMaxColumn && c == std::floor(c) ? static_cast<int>(c) : 0;
  } else if (column.is_text()) {
    n = ColumnNumber(column.text());
  }
  if (n == 0) {
    throw HostError("Arkusz kalkulacyjny: zła kolumna " +
                    (column.is_number() ? SL(column.number()) : column.TextOr()));
  }
  write(row, n, value);
}

void KVO_XLS::write(int row, int column, const Value& value) {
  if (row < 1 || row > kMaxRow || column < 1 || column > kMaxColumn) {
    throw HostError("Arkusz kalkulacyjny: zła komórka (" + std::to_string(row) + ", " +
                    std::to_string(column) + ")");
  }
  Worksheet& sheet = Sheet();
  blocks_.clear();
  area_known_ = false;
  host::Cell cell = sheet.Cells(row, column);
  Date date;
  if (value.is_date()) {
    date = value.date();
    if (date.empty()) {
      cell.set_value(Value());
    }
  } else if (value.is_text()) {
    date = DtopDate(value.text());
    // The sheet layer reads a leading apostrophe as Excel's text mark.
    if (date.empty()) {
      cell.set_value(value.text().starts_with('\'') ? Value("'" + value.text()) : value);
    }
  } else {
    cell.set_value(value);
  }
  if (!date.empty()) {
    cell.set_value(date);
    sheet.Range(cell, cell).set_Numberformat(kDateFormat);
  }
  PAUSE(static_cast<int>(czas_w));
}

void KVO_XLS::save() {
  if (book_ == nullptr) throw HostError("Arkusz kalkulacyjny: nie otwarto skoroszytu");
  book_->save();
}

void KVO_XLS::close() {
  blocks_.clear();
  area_known_ = false;
  if (book_ == nullptr) return;
  Workbook* book = book_;
  book_ = nullptr;
  book->close();
}

}  // namespace zyl::host
