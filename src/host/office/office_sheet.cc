// A sheet's buffered writes: cells, formats and column fits reach the server
// in blocks, since each call over the bridge costs a fraction of a
// millisecond and a sheet may hold hundreds of thousands of cells.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/base/error.h"
#include "host/office/office.h"

namespace zyl::host {
namespace {

using Position = std::pair<int, int>;

// Pending cells beyond this are sent at once, to bound the buffer.
constexpr size_t kMaxPendingCells = 250000;
// A format over more cells than this goes out as one rectangle.
constexpr long kMaxExpandedFormat = 4096;
// A blank-filled block is cut at this many cells.
constexpr long kMaxBlockCells = 500000;

constexpr const char* kDateFormat = "YYYY-MM-DD";
constexpr const char* kLogicalFormat = "BOOLEAN";

// Rectangles covering exactly the given positions (sorted by row, then
// column): runs of columns per row, stacked while consecutive rows repeat
// the same run.
std::vector<CellRect> ExactRects(const std::vector<Position>& sorted) {
  std::vector<CellRect> done;
  std::map<std::pair<int, int>, CellRect> open;  // by (left, right)
  size_t i = 0;
  while (i < sorted.size()) {
    const int row = sorted[i].first;
    std::map<std::pair<int, int>, CellRect> next;
    while (i < sorted.size() && sorted[i].first == row) {
      int left = sorted[i].second;
      int right = left;
      ++i;
      while (i < sorted.size() && sorted[i].first == row && sorted[i].second == right + 1) {
        ++right;
        ++i;
      }
      auto it = open.find({left, right});
      if (it != open.end() && it->second.bottom == row - 1) {
        CellRect rect = it->second;
        rect.bottom = row;
        open.erase(it);
        next[{left, right}] = rect;
      } else {
        next[{left, right}] = CellRect{row, left, row, right};
      }
    }
    for (auto& [key, rect] : open) done.push_back(rect);
    open = std::move(next);
  }
  for (auto& [key, rect] : open) done.push_back(rect);
  return done;
}

}  // namespace

void Cell::set_value(const Value& value) { sheet_->Buffer(row_, column_, value); }

Value Cell::value() const { return sheet_->Read(CellRect{row_, column_, row_, column_})[0]; }

void CellRange::set_Numberformat(std::string_view code) {
  sheet_->BufferFormat(rect_, TranslateNumberFormat(code));
}

void CellRange::set_Value(std::span<const Value> values) {
  if (values.size() != static_cast<size_t>(rect_.rows()) * rect_.columns()) {
    throw HostError("Arkusz kalkulacyjny: " + std::to_string(values.size()) +
                    " wartości dla zakresu " + std::to_string(rect_.rows()) + " x " +
                    std::to_string(rect_.columns()) + " komórek");
  }
  size_t k = 0;
  for (int r = rect_.top; r <= rect_.bottom; ++r) {
    for (int c = rect_.left; c <= rect_.right; ++c) sheet_->Buffer(r, c, values[k++]);
  }
}

void Column::autofit() { sheet_->Fit(column_); }

std::string Worksheet::name() const {
  book_->RequireOpen();
  return book_->backend().SheetName(book_->doc_, index_);
}

void Worksheet::set_name(std::string_view name) {
  book_->RequireOpen();
  book_->backend().RenameSheet(book_->doc_, index_, std::string(name));
}

void Worksheet::Activate() {
  book_->RequireOpen();
  book_->backend().ActivateSheet(book_->doc_, index_);
  book_->active_ = index_;
}

Cell Worksheet::Cells(int row, int column) {
  if (row < 1 || column < 1) {
    throw HostError("Arkusz kalkulacyjny: zła komórka (" + std::to_string(row) + ", " +
                    std::to_string(column) + ")");
  }
  return Cell(this, row, column);
}

CellRange Worksheet::Range(const Cell& first, const Cell& last) {
  CellRect rect{std::min(first.row(), last.row()), std::min(first.column(), last.column()),
                std::max(first.row(), last.row()), std::max(first.column(), last.column())};
  return CellRange(this, rect);
}

Column Worksheet::columns(int n) {
  if (n < 1) throw HostError("Arkusz kalkulacyjny: zła kolumna " + std::to_string(n));
  return Column(this, n);
}

CellRect Worksheet::UsedArea() {
  book_->RequireOpen();
  Flush();
  return book_->backend().UsedArea(book_->doc_, index_);
}

std::vector<Value> Worksheet::Read(const CellRect& rect) {
  book_->RequireOpen();
  Flush();
  return book_->backend().ReadBlock(book_->doc_, index_, rect);
}

ShownCell Worksheet::Shown(int row, int column) {
  book_->RequireOpen();
  Flush();
  return book_->backend().Shown(book_->doc_, index_, row, column);
}

void Worksheet::Buffer(int row, int column, Value value) {
  book_->RequireOpen();
  FlushFits();  // a fit sees only what was written before it
  const Position at{row, column};
  date_cells_.erase(at);
  switch (value.kind()) {
    case Value::Kind::kText: {
      std::string text = value.text();
      // Excel's text mark: the apostrophe keeps the rest as text.
      if (!text.empty() && text[0] == '\'') text.erase(0, 1);
      value = text.empty() ? Value() : Value(std::move(text));
      break;
    }
    case Value::Kind::kDate:
      if (value.date().empty()) {
        value = Value();
      } else {
        value = Value(DateSerial(value.date()));
        date_cells_.insert(at);
      }
      break;
    case Value::Kind::kLogical:
      if (!formats_.contains(at)) formats_[at] = kLogicalFormat;
      value = Value(value.logical() ? 1.0 : 0.0);
      break;
    case Value::Kind::kNumber:
      // Readers refuse the INF and NaN cells a workbook would get.
      if (!std::isfinite(value.number())) {
        throw HostError("Arkusz kalkulacyjny: komórka (" + std::to_string(row) + ", " +
                        std::to_string(column) + ") dostałaby wartość " +
                        (std::isnan(value.number()) ? "NaN" : "nieskończoną"));
      }
      break;
    case Value::Kind::kNil:
      break;
    default:
      throw HostError("Arkusz kalkulacyjny: wartości typu " + std::string(KindName(value.kind())) +
                      " nie można wpisać do komórki");
  }
  cells_[at] = std::move(value);
  if (cells_.size() >= kMaxPendingCells) Flush();
}

void Worksheet::BufferFormat(const CellRect& rect, std::string code) {
  book_->RequireOpen();
  FlushFits();
  const long area = static_cast<long>(rect.rows()) * rect.columns();
  if (area > kMaxExpandedFormat) {
    // Keeps the order of formats: the earlier ones go first.
    book_->backend().WriteSheet(book_->doc_, index_, TakeFormats(), {});
    book_->backend().SetNumberFormat(book_->doc_, index_, {rect}, code);
    return;
  }
  for (int r = rect.top; r <= rect.bottom; ++r) {
    for (int c = rect.left; c <= rect.right; ++c) {
      formats_[{r, c}] = code;
      date_cells_.erase({r, c});  // an explicit format wins over the date default
    }
  }
}

void Worksheet::Fit(int column) {
  book_->RequireOpen();
  SendPending();
  fits_.insert(column);
}

void Worksheet::Flush() {
  FlushFits();
  SendPending();
}

void Worksheet::SendPending() {
  std::vector<FormatRun> formats = TakeFormats();
  std::vector<CellBlock> blocks = TakeBlocks();
  if (formats.empty() && blocks.empty()) return;
  book_->backend().WriteSheet(book_->doc_, index_, formats, blocks);
}

void Worksheet::FlushFits() {
  if (fits_.empty()) return;
  std::vector<int> columns(fits_.begin(), fits_.end());
  fits_.clear();
  for (size_t i = 0; i < columns.size();) {
    size_t j = i;
    while (j + 1 < columns.size() && columns[j + 1] == columns[j] + 1) ++j;
    book_->backend().FitColumns(book_->doc_, index_, columns[i], columns[j]);
    i = j + 1;
  }
}

// One run per code over every cell pending in it, so no two runs share a
// cell.
std::vector<FormatRun> Worksheet::TakeFormats() {
  for (const Position& at : date_cells_) {
    if (!formats_.contains(at)) formats_[at] = kDateFormat;
  }
  date_cells_.clear();
  std::map<std::string, std::vector<Position>> by_code;
  for (const auto& [at, code] : formats_) by_code[code].push_back(at);
  formats_.clear();
  std::vector<FormatRun> runs;
  runs.reserve(by_code.size());
  for (const auto& [code, positions] : by_code) runs.push_back({code, ExactRects(positions)});
  return runs;
}

std::vector<CellBlock> Worksheet::TakeBlocks() {
  if (cells_.empty()) return {};
  if (!fresh_) {
    // A template's data rows start empty: filled rows go out as blocks too.
    fresh_below_ = std::max(fresh_below_, book_->backend().UsedArea(book_->doc_, index_).bottom);
    fresh_ = true;
  }
  std::vector<Position> exact;
  std::vector<CellRect> blocks;
  int max_row = 0;
  // Rows never written on a sheet made empty: one block per run of
  // consecutive rows, the cells not given left blank.
  CellRect block{0, 0, -1, 0};
  auto close_block = [&] {
    if (block.bottom >= block.top) blocks.push_back(block);
    block = CellRect{0, 0, -1, 0};
  };
  for (auto it = cells_.begin(); it != cells_.end();) {
    const int row = it->first.first;
    auto row_end = it;
    int left = it->first.second;
    int right = left;
    while (row_end != cells_.end() && row_end->first.first == row) {
      right = row_end->first.second;
      ++row_end;
    }
    max_row = std::max(max_row, row);
    if (fresh_ && row > fresh_below_) {
      const bool joins = block.bottom == row - 1;
      const long cells = static_cast<long>(row - block.top + 1) *
                         (std::max(right, block.right) - std::min(left, block.left) + 1);
      if (joins && cells <= kMaxBlockCells) {
        block.bottom = row;
        block.left = std::min(left, block.left);
        block.right = std::max(right, block.right);
      } else {
        close_block();
        block = CellRect{row, left, row, right};
      }
    } else {
      for (auto c = it; c != row_end; ++c) exact.push_back(c->first);
    }
    it = row_end;
  }
  close_block();
  for (const CellRect& rect : ExactRects(exact)) blocks.push_back(rect);

  std::vector<CellBlock> out;
  out.reserve(blocks.size());
  for (const CellRect& rect : blocks) {
    std::vector<Value> values(static_cast<size_t>(rect.rows()) * rect.columns());
    auto it = cells_.lower_bound({rect.top, rect.left});
    for (; it != cells_.end() && it->first.first <= rect.bottom; ++it) {
      const auto& [row, column] = it->first;
      if (column < rect.left || column > rect.right) continue;
      values[static_cast<size_t>(row - rect.top) * rect.columns() + (column - rect.left)] =
          std::move(it->second);
    }
    out.push_back({rect, std::move(values)});
  }
  cells_.clear();
  fresh_below_ = std::max(fresh_below_, max_row);
  return out;
}

}  // namespace zyl::host
