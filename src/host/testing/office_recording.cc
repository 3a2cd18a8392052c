/*
 * Simulates a spreadsheet server in memory and logs a line of text for each call that changes
 * something, so a test can check both outcome and calls. The backends made by RecordingFactory
 * share one Recording with the test, which can still read it after a backend is gone. Documents
 * and sheets are reached through Doc and Sheet, which throw on a closed document or a wrong sheet
 * number. StoreTo writes a plain text form that ReadStored turns back into sheets, cells and
 * formats.
 */
#include "host/testing/office_recording.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/base/error.h"
#include "host/lib/texts.h"

namespace zyl::host {
namespace {

std::string ColumnName(int column) {
  std::string name;
  // Letters count from 1 with no zero, hence the c - 1, and come out last letter first. For 28, 27
  // % 26 gives B and 27 / 26 leaves 1, which gives A, so AB; 26 gives Z. Zero or less gives an
  // empty name.
  for (int c = column; c > 0; c = (c - 1) / 26) {
    name.insert(name.begin(), static_cast<char>('A' + (c - 1) % 26));
  }
  return name;
}

std::string RectName(const CellRect& r) {
  return CellName(r.top, r.left) + ":" + CellName(r.bottom, r.right);
}

class RecordingOffice : public OfficeBackend {
 public:
  explicit RecordingOffice(std::shared_ptr<Recording> recording) : r_(std::move(recording)) {}

  long ProcessId() const override { return r_->pid; }
  bool Alive() override { return !shut_; }
  void Shutdown() override {
    // A second call does nothing, so shutdown is logged once. Open documents are dropped, while
    // the recorded calls and stores stay for the test.
    if (shut_) return;
    shut_ = true;
    r_->documents.clear();
    Log("shutdown");
  }

  int NewDocument() override {
    RecordedDocument doc;
    for (int i = 1; i <= r_->default_sheets; ++i) {
      doc.sheets.push_back(RecordedSheet{"Arkusz" + std::to_string(i), {}, {}, {}});
    }
    int id = Add(std::move(doc));
    Log("new " + std::to_string(id));
    return id;
  }

  int OpenDocument(const std::string& path, const OpenSpec& spec) override {
    RecordedDocument doc;
    // A workbook prepared in files is matched by the exact path and copied, so edits do not reach
    // the prepared one. A file found only on disk is not read: plan.dbf opens as one empty sheet
    // named plan.
    auto it = r_->files.find(path);
    if (it != r_->files.end()) {
      doc = it->second;
    } else if (std::filesystem::exists(path)) {
      std::string stem = std::filesystem::path(path).stem().string();
      doc.sheets.push_back(RecordedSheet{stem, {}, {}, {}});
    } else {
      throw HostError("Arkusz kalkulacyjny: nie można otworzyć pliku " + path);
    }
    doc.path = path;
    int id = Add(std::move(doc));
    Log("open " + std::to_string(id) + " " + path +
        (spec.dbase ? " dbase " + std::to_string(spec.dbase_encoding) : ""));
    return id;
  }

  void CloseDocument(int doc) override {
    // Called for its check: erase alone would pass over an unknown id in silence, whereas closing
    // twice throws.
    Doc(doc);
    r_->documents.erase(doc);
    Log("close " + std::to_string(doc));
  }

  void StoreTo(int doc, const std::string& path, WorkbookFormat format) override {
    // Looked up before the file is opened, since opening truncates it and a bad id must not wipe
    // an existing file.
    const RecordedDocument& d = Doc(doc);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw HostError("Arkusz kalkulacyjny: nie można zapisać pliku " + path);
    out << "recorded-workbook\n";
    for (const RecordedSheet& s : d.sheets) {
      out << "sheet\t" << s.name << "\n";
      for (const auto& [at, v] : s.cells) {
        out << "cell\t" << at.first << "\t" << at.second << "\t"
            << (v.is_number() ? "N\t" + SL(v.number()) : "T\t" + v.text()) << "\n";
      }
      for (const auto& [at, code] : s.formats) {
        out << "format\t" << at.first << "\t" << at.second << "\t" << code << "\n";
      }
    }
    // The snapshot also holds what the text leaves out, such as fitted columns and the active
    // sheet. The format changes only the log line, not the file.
    r_->stores.push_back(d);
    Log("store " + std::to_string(doc) + " " + path +
        (format == WorkbookFormat::kXlsx ? " xlsx" : " xls"));
  }

  int SheetCount(int doc) override { return static_cast<int>(Doc(doc).sheets.size()); }

  void AppendSheet(int doc, const std::string& name) override {
    RecordedDocument& d = Doc(doc);
    d.sheets.push_back(RecordedSheet{
        name.empty() ? "Arkusz" + std::to_string(d.sheets.size() + 1) : name, {}, {}, {}});
    Log("addsheet " + std::to_string(doc) + " " + d.sheets.back().name);
  }

  std::string SheetName(int doc, int sheet) override { return Sheet(doc, sheet).name; }

  void RenameSheet(int doc, int sheet, const std::string& name) override {
    Sheet(doc, sheet).name = name;
    Log("rename " + std::to_string(doc) + " " + std::to_string(sheet) + " " + name);
  }

  void ActivateSheet(int doc, int sheet) override {
    Sheet(doc, sheet);
    Doc(doc).active = sheet;
    Log("activate " + std::to_string(doc) + " " + std::to_string(sheet));
  }

  int ActiveSheet(int doc) override { return Doc(doc).active; }

  // A number under a code naming days or years is a date; no code is the
  // general format.
  ShownCell Shown(int doc, int sheet, int row, int column) override {
    RecordedSheet& s = Sheet(doc, sheet);
    ShownCell shown;
    auto format = s.formats.find({row, column});
    const std::string code = format == s.formats.end() ? "" : format->second;
    shown.general = code.empty() || SameName(code, "General");
    // Code yyyy-mm-dd makes a date, 0.00 neither a date nor general. The cell is not consulted, so
    // an empty one can be marked as a date too.
    shown.date = code.find_first_of("DdYy") != std::string::npos && !shown.general;
    auto it = s.cells.find({row, column});
    if (it != s.cells.end()) {
      shown.text = it->second.is_number() ? SL(it->second.number()) : it->second.TextOr();
    }
    return shown;
  }

  void WriteBlock(int doc, int sheet, const CellRect& rect,
                  const std::vector<Value>& cells) override {
    RecordedSheet& s = Sheet(doc, sheet);
    size_t k = 0;
    for (int row = rect.top; row <= rect.bottom; ++row) {
      for (int column = rect.left; column <= rect.right; ++column, ++k) {
        // Values come row by row: in a block three columns wide, index 3 is the first cell of the
        // second row. With too few values, at throws after the earlier ones are written; extra
        // ones are ignored. A nil removes the cell, so UsedArea stops counting it.
        if (cells.at(k).is_nil()) {
          s.cells.erase({row, column});
        } else {
          s.cells[{row, column}] = cells[k];
        }
      }
    }
    Log("write " + std::to_string(doc) + " " + std::to_string(sheet) + " " + RectName(rect));
  }

  std::vector<Value> ReadBlock(int doc, int sheet, const CellRect& rect) override {
    RecordedSheet& s = Sheet(doc, sheet);
    std::vector<Value> out;
    for (int row = rect.top; row <= rect.bottom; ++row) {
      for (int column = rect.left; column <= rect.right; ++column) {
        auto it = s.cells.find({row, column});
        out.push_back(it == s.cells.end() ? Value() : it->second);
      }
    }
    return out;
  }

  CellRect UsedArea(int doc, int sheet) override {
    RecordedSheet& s = Sheet(doc, sheet);
    // Starts with bottom 0 above top 1, so a row loop over a blank sheet does not run. Top and
    // left stay 1: cells at row 3, column 2 and row 1, column 5 give bottom 3, right 5.
    CellRect rect{1, 1, 0, 0};
    for (const auto& [at, v] : s.cells) {
      rect.bottom = std::max(rect.bottom, at.first);
      rect.right = std::max(rect.right, at.second);
    }
    return rect;
  }

  void SetNumberFormat(int doc, int sheet, const std::vector<CellRect>& rects,
                       const std::string& code) override {
    RecordedSheet& s = Sheet(doc, sheet);
    std::string names;
    for (const CellRect& rect : rects) {
      for (int row = rect.top; row <= rect.bottom; ++row) {
        for (int column = rect.left; column <= rect.right; ++column) {
          // Formats are kept apart from cells, so an empty cell can have one.
          s.formats[{row, column}] = code;
        }
      }
      names += (names.empty() ? "" : ",") + RectName(rect);
    }
    Log("format " + std::to_string(doc) + " " + std::to_string(sheet) + " " + names + " " + code);
  }

  void FitColumns(int doc, int sheet, int first, int last) override {
    RecordedSheet& s = Sheet(doc, sheet);
    for (int c = first; c <= last; ++c) s.fitted.insert(c);
    Log("fit " + std::to_string(doc) + " " + std::to_string(sheet) + " " + ColumnName(first) + ":" +
        ColumnName(last));
  }

 private:
  void Log(std::string line) { r_->calls.push_back(std::move(line)); }

  int Add(RecordedDocument doc) {
    // The first id is 1, and a closed document's id is not given out again.
    int id = ++last_id_;
    r_->documents[id] = std::move(doc);
    return id;
  }

  RecordedDocument& Doc(int doc) {
    if (shut_) throw HostError("Arkusz kalkulacyjny: serwer zakończył pracę");
    auto it = r_->documents.find(doc);
    if (it == r_->documents.end()) throw HostError("Arkusz kalkulacyjny: skoroszyt jest zamknięty");
    return it->second;
  }

  RecordedSheet& Sheet(int doc, int sheet) {
    RecordedDocument& d = Doc(doc);
    if (sheet < 1 || sheet > static_cast<int>(d.sheets.size())) {
      throw HostError("Arkusz kalkulacyjny: nie ma arkusza " + std::to_string(sheet));
    }
    return d.sheets[sheet - 1];
  }

  std::shared_ptr<Recording> r_;
  int last_id_ = 0;
  bool shut_ = false;
};

}  // namespace

std::string CellName(int row, int column) { return ColumnName(column) + std::to_string(row); }

std::vector<std::string> Recording::Calls(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const std::string& call : calls) {
    // A plain text match: "open 1" also finds "open 12", and an empty prefix gives all calls.
    if (call.starts_with(prefix)) out.push_back(call);
  }
  return out;
}

OfficeFactory RecordingFactory(std::shared_ptr<Recording> recording) {
  return [recording]() -> std::unique_ptr<OfficeBackend> {
    // Read at each start, so a test can set it after making the factory. A failed start is neither
    // counted nor logged.
    if (recording->fail_start) return nullptr;
    ++recording->starts;
    recording->calls.push_back("start");
    return std::make_unique<RecordingOffice>(recording);
  };
}

RecordedDocument ReadStored(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string line;
  // A missing file fails this read too and gets the same error.
  if (!std::getline(in, line) || line != "recorded-workbook") {
    throw HostError("Arkusz kalkulacyjny: " + path + " nie jest zapisanym skoroszytem");
  }
  RecordedDocument doc;
  doc.path = path;
  while (std::getline(in, line)) {
    std::vector<std::string> parts;
    std::stringstream fields(line);
    for (std::string part; std::getline(fields, part, '\t');) parts.push_back(part);
    if (parts.size() >= 2 && parts[0] == "sheet") {
      doc.sheets.push_back(RecordedSheet{parts[1], {}, {}, {}});
    } else if (parts.size() >= 4 && parts[0] == "cell" && !doc.sheets.empty()) {
      std::pair<int, int> at{std::stoi(parts[1]), std::stoi(parts[2])};
      // getline yields no part after a final tab, so an empty text cell, stored with T and a tab
      // at its end, comes back as four parts.
      std::string text = parts.size() >= 5 ? parts[4] : "";
      doc.sheets.back().cells[at] = parts[3] == "N" ? Value(std::stod(text)) : Value(text);
    } else if (parts.size() >= 4 && parts[0] == "format" && !doc.sheets.empty()) {
      doc.sheets.back().formats[{std::stoi(parts[1]), std::stoi(parts[2])}] = parts[3];
    }
  }
  return doc;
}

}  // namespace zyl::host
