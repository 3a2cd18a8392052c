/*
 * Moves a cursor over one DBF file, in natural order or in the order of an index held in memory.
 * GoTop, GoBottom, Skip and Locate find their record through ScanForward or ScanBackward, which
 * pass over deleted and filtered-out records. Landing goes through Position, which sets recno_ and
 * pos_ together and then fires the relations, so that child tables follow. The two must describe
 * the same record in the active order, so SetOrder works out pos_ again.
 */
#include "host/table/table.h"

#include <algorithm>

#include "host/base/error.h"
#include "host/base/string_helpers.h"
#include "host/table/dbf_file.h"
#include "host/table/key_expression.h"
#include "host/table/key_index.h"

namespace zyl::host {

// GoTop already reads records, so it runs once file_ and the member defaults are in place.
Table::Table(std::string alias, std::unique_ptr<DbfFile> file)
    : alias_(std::move(alias)), file_(std::move(file)) {
  GoTop();
}

// Defaulted here because the unique_ptr members need the complete DbfFile and KeyIndex, which
// table.h only declares.
Table::~Table() = default;

const std::string& Table::path() const { return file_->path(); }
CodePage Table::code_page() const { return file_->code_page(); }
bool Table::read_only() const { return file_->read_only(); }
uint32_t Table::RecCount() const { return file_->record_count(); }
uint32_t Table::RecNo() const { return recno_; }
bool Table::Eof() const { return recno_ > file_->record_count(); }
bool Table::Bof() const { return bof_; }

const char* Table::Current() const { return Eof() ? file_->BlankRecord() : file_->Record(recno_); }

size_t Table::OrderSize() const { return file_->record_count(); }

uint32_t Table::RecAt(size_t pos) const {
  return active_ != nullptr ? active_->RecAt(pos) : static_cast<uint32_t>(pos + 1);
}

// The condition may throw; the cursor is put back then too, or it would stay on a record that no
// movement chose.
bool Table::Meets(uint32_t recno, const Condition& condition) {
  // Conditions read the table through its cursor, so stand on the record
  // for the call without firing relations.
  uint32_t saved = recno_;
  recno_ = recno;
  bool ok = false;
  try {
    ok = condition(*this);
  } catch (...) {
    recno_ = saved;
    throw;
  }
  recno_ = saved;
  return ok;
}

// The mark is copied before CheckIntact and used after it: a vanished page reads as zeros, which
// would pass for a record not deleted.
bool Table::Visible(uint32_t recno) {
  const bool deleted = file_->Record(recno)[0] == '*';
  file_->CheckIntact();
  if (deleted) return false;
  return !filter_ || Meets(recno, filter_);
}

// On false the cursor has not moved; a caller that wants the blank record calls PositionEof
// itself.
bool Table::ScanForward(size_t pos, const Condition* condition) {
  for (size_t n = OrderSize(); pos < n; ++pos) {
    // A walk reads record after record of a file larger than the caches:
    // ask for a few records ahead so that their bytes are there in time.
    if (pos + 4 < n) __builtin_prefetch(file_->Record(RecAt(pos + 4)));
    uint32_t r = RecAt(pos);
    if (Visible(r) && (condition == nullptr || Meets(r, *condition))) {
      Position(r, pos);
      return true;
    }
  }
  return false;
}

bool Table::ScanBackward(size_t pos, const Condition* condition) {
  // Counts down without wrapping the unsigned i: from pos 2 it visits 2, 1 and 0, then stops.
  for (size_t i = pos + 1; i-- > 0;) {
    if (i >= OrderSize()) continue;
    uint32_t r = RecAt(i);
    if (Visible(r) && (condition == nullptr || Meets(r, *condition))) {
      Position(r, i);
      return true;
    }
  }
  return false;
}

void Table::Position(uint32_t recno, size_t pos) {
  recno_ = recno;
  pos_ = pos;
  FireRelations();
}

// Relations fire here as well, so the children seek the key of the blank record.
void Table::PositionEof() { Position(RecCount() + 1, OrderSize()); }

void Table::FireRelations() {
  for (const Relation& rel : relations_) {
    std::string key = rel.key->Evaluate(Current());
    file_->CheckIntact();
    // The child compares raw bytes in its own code page, so the key is converted by way of UTF-8.
    if (rel.child->code_page() != code_page())
      key = FromUtf8(ToUtf8(key, code_page()), rel.child->code_page());
    // The child's seek ends in its own Position, so a chain of relations follows from one
    // movement.
    rel.child->SeekBytes(key);
  }
}

void Table::GoTop() {
  bof_ = false;
  if (!ScanForward(0, nullptr)) {
    PositionEof();
    bof_ = true;
  }
}

void Table::GoBottom() {
  bof_ = false;
  // The size is tested first because OrderSize() - 1 would wrap on an empty table.
  if (OrderSize() == 0 || !ScanBackward(OrderSize() - 1, nullptr)) {
    PositionEof();
    bof_ = true;
  }
}

void Table::Skip(long n) {
  bof_ = false;
  if (n == 0) {
    // Skip(0) keeps the record but fires the relations again.
    Position(recno_, pos_);
    return;
  }
  for (; n > 0; --n) {
    if (Eof()) return;
    if (!ScanForward(pos_ + 1, nullptr)) {
      PositionEof();
      return;
    }
  }
  for (; n < 0; ++n) {
    // From the blank record the step back starts at the end: with 5 records, Skip(-1) scans from
    // place 4, which is record 5 in natural order.
    size_t from = Eof() ? OrderSize() : pos_;
    if (from == 0 || !ScanBackward(from - 1, nullptr)) {
      // Past the top: the cursor stays on the first visible record.
      bool any = !Eof() || ScanForward(0, nullptr);
      if (!any) PositionEof();
      bof_ = true;
      return;
    }
  }
}

void Table::Goto(uint32_t recno) {
  bof_ = false;
  if (recno < 1 || recno > RecCount()) {
    PositionEof();
    return;
  }
  Position(recno, active_ != nullptr ? active_->PosOf(recno) : recno - 1);
}

KeyIndex* Table::FindIndex(std::string_view tag) const {
  for (const auto& index : indexes_)
    if (SameName(index->name(), tag)) return index.get();
  return nullptr;
}

bool Table::HasOrder(std::string_view tag) const { return FindIndex(tag) != nullptr; }

KeyIndex* Table::AddIndex(const IndexTag& tag) {
  auto index = std::make_unique<KeyIndex>(
      tag.name, KeyExpression::Compile(tag.key, file_->fields(), code_page(), path()));
  KeyIndex* added = index.get();
  auto old = std::find_if(indexes_.begin(), indexes_.end(),
                          [&](const auto& i) { return SameName(i->name(), tag.name); });
  if (old != indexes_.end()) {
    // Compared before the assignment below destroys the old index, which active_ still points to.
    const bool was_active = old->get() == active_;
    *old = std::move(index);
    if (was_active) {
      added->Build(*file_);
      active_ = added;
    }
  } else {
    indexes_.push_back(std::move(index));
  }
  return added;
}

void Table::DeclareOrder(const IndexTag& tag) { AddIndex(tag); }

void Table::IndexOn(const IndexTag& tag) {
  KeyIndex* built = AddIndex(tag);
  // AddIndex has already built the order if it replaced the active one.
  if (!built->built()) built->Build(*file_);
  active_ = built;
  order_name_ = tag.name;
  GoTop();
}

void Table::SetOrder(std::string_view tag) {
  KeyIndex* index = nullptr;
  if (!tag.empty() && tag != "0") {
    index = FindIndex(tag);
    // A tag of up to three digits can be an order's number, counted from 1 as the orders were
    // added: "2" picks indexes_[1]. An order with that very name comes first.
    bool number = std::all_of(tag.begin(), tag.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (index == nullptr && number && tag.size() < 4) {
      size_t n = std::stoul(std::string(tag));
      if (n >= 1 && n <= indexes_.size()) index = indexes_[n - 1].get();
    }
    if (index == nullptr)
      throw HostError("Tabela " + path() + " nie ma indeksu \"" + std::string(tag) + "\"");
    // Built before active_ changes, so a build that throws leaves the former order active.
    if (!index->built()) index->Build(*file_);
  }
  active_ = index;
  order_name_ = index != nullptr ? index->name() : "";
  // The cursor keeps its record; only its place in the order changes.
  if (Eof()) {
    pos_ = OrderSize();
  } else {
    pos_ = active_ != nullptr ? active_->PosOf(recno_) : recno_ - 1;
  }
}

bool Table::SeekBytes(std::string_view key) {
  bof_ = false;
  if (active_ == nullptr) throw HostError("Tabela " + path() + ": szukanie bez aktywnego indeksu");
  size_t width = static_cast<size_t>(active_->width());
  // With a width of 3, "ab   " is cut to "ab " and sought, while "abcd" misses at once.
  if (key.size() > width) {
    // Blanks past the index key cannot change what matches; anything else
    // cannot match at all.
    if (key.find_first_not_of(' ', width) != std::string_view::npos) {
      found_ = false;
      PositionEof();
      return false;
    }
    key = key.substr(0, width);
  }
  // Keys with the same prefix lie together in the order, so the walk goes past hidden records and
  // ends at the first key that does not match.
  for (size_t pos = active_->LowerBound(key); active_->StartsWith(pos, key); ++pos) {
    uint32_t r = active_->RecAt(pos);
    if (Visible(r)) {
      found_ = true;
      Position(r, pos);
      return true;
    }
  }
  found_ = false;
  PositionEof();
  return false;
}

bool Table::Seek(std::string_view key) { return SeekBytes(FromUtf8(key, code_page())); }

std::string Table::CurrentKey() const {
  if (active_ == nullptr) return "";
  // The blank record has no entry in the index, so its key is evaluated directly.
  if (Eof()) return ToUtf8(active_->key().Evaluate(Current()), code_page());
  return ToUtf8(active_->KeyOf(recno_), code_page());
}

void Table::SetFilter(std::function<bool(const Table&)> condition) {
  filter_ = std::move(condition);
}
void Table::ClearFilter() { filter_ = nullptr; }

// Each expression is compiled once per table and kept by its exact text; relations share the
// compiled key.
std::shared_ptr<const KeyExpression> Table::Compiled(std::string_view expression) const {
  for (const auto& [text, key] : compiled_)
    if (text == expression) return key;
  auto key = std::make_shared<const KeyExpression>(
      KeyExpression::Compile(expression, file_->fields(), code_page(), path()));
  compiled_.emplace_back(std::string(expression), key);
  return key;
}

void Table::SetRelation(Table* child, std::string_view key_expression) {
  // Compiling now makes a bad expression fail here, not at a later movement. The child first moves
  // when this table next does.
  relations_.push_back({child, Compiled(key_expression)});
}

void Table::ClearRelations() { relations_.clear(); }

std::string Table::EvaluateKey(std::string_view expression) const {
  std::string key = Compiled(expression)->Evaluate(Current());
  file_->CheckIntact();
  return ToUtf8(key, code_page());
}

bool Table::Locate(std::function<bool(const Table&)> condition) {
  bof_ = false;
  locate_ = std::move(condition);
  // An empty condition finds nothing. Otherwise locate_ is kept for Continue, which starts one
  // place after the cursor.
  found_ = locate_ && ScanForward(0, &locate_);
  if (!found_) PositionEof();
  return found_;
}

bool Table::Continue() {
  bof_ = false;
  found_ = locate_ && !Eof() && ScanForward(pos_ + 1, &locate_);
  if (!found_) PositionEof();
  return found_;
}

bool Table::Lock() {
  if (Eof()) return false;
  if (locked_ == recno_) return true;
  // As the host's record lock: taking one lets go of the one held before.
  Unlock();
  // If this is refused the table holds no lock at all, since the earlier one is already gone.
  if (!file_->Lock(recno_)) return false;
  locked_ = recno_;
  return true;
}

void Table::Unlock() {
  if (locked_ == 0) return;
  // Frees the record that was locked, which need not be the one the cursor is on now.
  file_->Unlock(locked_);
  locked_ = 0;
}

}  // namespace zyl::host
