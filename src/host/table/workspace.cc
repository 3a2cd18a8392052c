/*
 * Keeps open tables in a map under lower-cased aliases and hands out references that last until
 * the alias is closed or opened again. Index tags are held apart, by file path, so they can be
 * registered before a file is opened and outlive its closing. The selection is an alias, not a
 * pointer; an empty one means none.
 */
#include "host/table/workspace.h"

#include <algorithm>
#include <filesystem>

#include "host/base/error.h"
#include "host/base/string_helpers.h"
#include "host/table/dbf_file.h"

namespace zyl::host {
namespace {

// Registered orders are kept per file, however the path was spelled.
std::string FileKey(const std::string& path) {
  // Works on the text and the current directory, so the file need not exist: data/../a.dbf and
  // a.dbf share a key. Links are not resolved.
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(path, ec);
  if (ec) return path;
  return p.lexically_normal().string();
}

}  // namespace

Workspace::Workspace(Clock clock) : clock_(std::move(clock)) {}
Workspace::~Workspace() = default;

Table& Workspace::Open(const std::string& path, std::string_view alias, OpenMode mode,
                       std::string_view order, CodePage fallback) {
  std::string key = Lower(alias);
  // Closed before the file is opened, so a failed open leaves the alias free, and the selection
  // empty if it was the selected one.
  Close(key);
  std::unique_ptr<Table> table(
      new Table(std::string(alias), DbfFile::Open(path, mode, fallback, clock_)));
  auto tags = orders_.find(FileKey(path));
  if (tags != orders_.end()) {
    for (const IndexTag& tag : tags->second) table->DeclareOrder(tag);
    table->SetOrder(order.empty() && !tags->second.empty() ? tags->second.front().name
                                                           : std::string(order));
  } else {
    table->SetOrder(order);
  }
  table->GoTop();
  // Taken before the move, which leaves the table at its address. A throw above this point frees
  // the table.
  Table& opened = *table;
  tables_[key] = std::move(table);
  selected_ = key;
  return opened;
}

void Workspace::Create(const std::string& path, const std::vector<FieldSpec>& fields,
                       CodePage code_page, const Clock& clock) {
  DbfFile::Create(path, fields, code_page, clock);
}

void Workspace::RegisterOrders(const std::string& path, std::vector<IndexTag> tags) {
  std::string key = FileKey(path);
  // Every table opened since these tags were registered has them built
  // already; building them again would only cost a sort per tag.
  auto known = orders_.find(key);
  if (known != orders_.end() && known->second == tags) return;
  for (auto& [alias, table] : tables_) {
    if (FileKey(table->path()) != key) continue;
    // Saved and put back so that code halfway through the open table keeps its place.
    std::string active = table->order();
    uint32_t recno = table->RecNo();
    for (const IndexTag& tag : tags) table->DeclareOrder(tag);
    table->SetOrder(active);
    table->Goto(recno);
  }
  // Stored last: if a build throws, the old list stays and a repeated call is not skipped.
  orders_[key] = std::move(tags);
}

void Workspace::Close(std::string_view alias) {
  std::string key = Lower(alias);
  auto it = tables_.find(key);
  if (it == tables_.end()) return;
  // Relations pointing at the closed table would dangle.
  for (auto& [other, table] : tables_) {
    if (other == key) continue;
    auto& rels = table->relations_;
    rels.erase(
        std::remove_if(rels.begin(), rels.end(),
                       [&](const Table::Relation& r) { return r.child == it->second.get(); }),
        rels.end());
  }
  tables_.erase(it);
  if (selected_ == key) selected_.clear();
}

void Workspace::CloseAll() {
  tables_.clear();
  selected_.clear();
}

Table* Workspace::Find(std::string_view alias) {
  auto it = tables_.find(Lower(alias));
  return it == tables_.end() ? nullptr : it->second.get();
}

Table& Workspace::Get(std::string_view alias) {
  Table* t = Find(alias);
  if (t == nullptr) throw HostError("nie otwarto tabeli " + std::string(alias));
  return *t;
}

Table& Workspace::Select(std::string_view alias) {
  // Throws before the selection changes.
  Table& t = Get(alias);
  selected_ = Lower(alias);
  return t;
}

Table* Workspace::Selected() { return selected_.empty() ? nullptr : Find(selected_); }

std::vector<std::string> Workspace::Aliases() const {
  std::vector<std::string> out;
  for (const auto& [key, table] : tables_) out.push_back(table->alias());
  return out;
}

}  // namespace zyl::host
