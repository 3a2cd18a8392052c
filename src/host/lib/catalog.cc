/*
 * Opens host tables by catalogue alias or by folder and file, and wraps the workspace calls that
 * close, unlock, create and index them. Both ways of opening refuse a blank folder, turn the path
 * into its native form and meet in OpenChecked, which checks the fields, registers the tags and
 * sets the order. The workspace belongs to the current Runtime, so an opened table stays there
 * under its alias until it is closed, and the last one opened is the selected one.
 */
#include "host/lib/catalog.h"

#include <cstdio>

#include "host/base/error.h"
#include "host/lib/files.h"
#include "host/lib/texts.h"
#include "host/runtime/runtime.h"

namespace zyl::host {
namespace {

std::vector<IndexTag> TagsOf(const CatalogTable& entry) {
  std::vector<IndexTag> tags;
  for (const CatalogTag& tag : entry.tags) tags.push_back({tag.name, tag.key});
  return tags;
}

// Opens path under alias; for a catalogue file, checks the catalogue's
// fields and builds its tags. Nothing stays open under alias on failure.
Table& OpenChecked(const std::string& path, std::string_view alias, const CatalogTable* entry,
                   std::string_view tag, OpenMode mode) {
  Workspace& tables = Runtime::Current().tables();
  Table& table = tables.Open(path, alias, mode, "", entry ? entry->code_page : CodePage::k852);
  try {
    if (entry) {
      for (const CatalogField& field : entry->fields) {
        // Position 0 means the field is absent. Name and kind are compared, but not width or
        // decimals, and further fields in the file are accepted.
        const int pos = table.FieldPos(field.name);
        if (pos == 0) {
          throw HostError("W tabeli " + path + " brak pola " + field.name);
        }
        const char kind = table.Field(pos).kind;
        if (kind != field.kind) {
          throw HostError("W tabeli " + path + " pole " + field.name + " jest typu " +
                          std::string(1, kind) + ", a powinno być typu " +
                          std::string(1, field.kind));
        }
      }
      // Tags are registered before SetOrder, which may name one of them.
      if (!entry->tags.empty()) tables.RegisterOrders(path, TagsOf(*entry));
    }
    table.SetOrder(tag);
  } catch (...) {
    tables.Close(alias);
    throw;
  }
  return tables.Select(alias);
}

}  // namespace

// For 2024-03-05 and sequence 7: 99999999 - 20240305 = 79759694, so the key is "797596940007". An
// empty date gives 99999999 and sorts after the dated ones. The remainder keeps the key at 12
// characters, the width of pa.sort, so sequence 10000 repeats 0.
std::string PaSortKey(Date update, int sequence) {
  const long ymd =
      update.empty() ? 0 : update.year() * 10000L + update.month() * 100 + update.day();
  char text[32];
  std::snprintf(text, sizeof text, "%08ld%04d", 99999999L - ymd, sequence % 10000);
  return text;
}

const CatalogTable* FindCatalogTable(std::string_view alias) {
  for (const CatalogTable& entry : CatalogTables()) {
    // The loop takes entries by reference: the returned address points into the constant table and
    // stays valid, where a copy's would not.
    if (SameName(entry.alias, alias)) return &entry;
  }
  return nullptr;
}

const CatalogTable* FindCatalogFile(std::string_view name) {
  for (const CatalogTable& entry : CatalogTables()) {
    if (SameName(entry.file, name)) return &entry;
  }
  return nullptr;
}

std::vector<FieldSpec> FieldSpecs(const CatalogTable& table) {
  std::vector<FieldSpec> specs;
  for (const CatalogField& f : table.fields) specs.push_back({f.name, f.kind, f.width, f.decimals});
  return specs;
}

Table& OpenCatalogTable(std::string_view alias) {
  const CatalogTable* entry = FindCatalogTable(alias);
  if (entry == nullptr) throw HostError("Nieznana tabela hosta: " + std::string(alias));
  Runtime& runtime = Runtime::Current();
  const std::string folder = runtime.settings().Qsys(entry->folder).TextOr();
  if (Trim(folder).empty()) {
    // A blank firm folder means that no firm is chosen, so it gets its own message; other folders
    // are named by their Qsys number.
    throw HostError(entry->folder == qsys::kFirmFolder
                        ? std::string("Nie wybrano firmy: brak folderu danych firmy (Qsys[1])")
                        : "Brak folderu Qsys[" + std::to_string(entry->folder) + "]");
  }
  const std::string path = runtime.settings().NativePath(JoinPath(folder, entry->file));
  return OpenChecked(path, entry->alias, entry, entry->default_order,
                     entry->writable ? OpenMode::kReadWrite : OpenMode::kReadOnly);
}

// These openers differ in the alias alone; it must match a catalogue entry, or the call throws
// when it runs.
Table& OPEN_P() { return OpenCatalogTable("pp"); }
Table& OPEN_UP() { return OpenCatalogTable("up"); }
Table& OPEN_H() { return OpenCatalogTable("ph"); }
Table& OPEN_UW() { return OpenCatalogTable("uw"); }
Table& OPEN_UG() { return OpenCatalogTable("ug"); }
Table& OPEN_UZ() { return OpenCatalogTable("uz"); }
Table& OPEN_UM() { return OpenCatalogTable("um"); }
Table& OPEN_PA() { return OpenCatalogTable("pa"); }
Table& OPEN_N() { return OpenCatalogTable("pn"); }
Table& OPEN_C() { return OpenCatalogTable("pc"); }
Table& OPEN_HOUR() { return OpenCatalogTable("hour"); }
Table& OPEN_SNP() { return OpenCatalogTable("psnp"); }
Table& OPEN_PEM() { return OpenCatalogTable("pem"); }
Table& OPEN_US() { return OpenCatalogTable("usa"); }
Table& OPEN_INS() { return OpenCatalogTable("ins"); }
void CLOSE_INS() { ZAMKNIJ("ins"); }

Table& OTWORZ(std::string_view folder, std::string_view file, std::string_view alias,
              std::string_view tag, bool writable) {
  // An empty folder (no firm chosen, a setting left out) would open
  // whatever the bare name resolves to.
  if (Trim(folder).empty()) {
    throw HostError("Nie wybrano firmy: brak folderu tabeli " + std::string(file));
  }
  const std::string path = Runtime::Current().settings().NativePath(JoinPath(folder, file));
  // The entry is found by file name, whatever alias the caller picks. A file outside the catalogue
  // is opened with no field check and no tags registered here. Order and write access come from
  // the arguments, not from the entry.
  return OpenChecked(path, alias, FindCatalogFile(BaseName(file)), tag,
                     writable ? OpenMode::kReadWrite : OpenMode::kReadOnly);
}

bool S_OTWORZ(std::string_view folder, std::string_view file, std::string_view alias,
              std::string_view tag, bool writable) {
  try {
    OTWORZ(folder, file, alias, tag, writable);
    return true;
  } catch (const HostError&) {
    return false;
  }
}

Table& OPEN_STR(std::string_view file, std::string_view alias) {
  const CatalogTable* entry = FindCatalogFile(file);
  if (entry == nullptr) throw HostError("Nieznana tabela parametrów hosta: " + std::string(file));
  const std::string folder = Runtime::Current().settings().Qsys(entry->folder).TextOr();
  // Checked ahead of OTWORZ, whose message would blame a firm not being chosen.
  if (Trim(folder).empty()) {
    throw HostError("Brak folderu Qsys[" + std::to_string(entry->folder) + "]");
  }
  // With the default arguments the table opens read-only and in natural order.
  return OTWORZ(folder, entry->file, alias);
}

void ZAMKNIJ(std::string_view alias) { Runtime::Current().tables().Close(alias); }

void CLOSEALL() { Runtime::Current().tables().CloseAll(); }

void UNBLOCK() {
  // With no table selected this does nothing.
  if (Table* table = Runtime::Current().tables().Selected()) table->Unlock();
}

void LBCREATE(std::string_view path, const std::vector<FieldSpec>& structure) {
  // The same code page that OpenChecked assumes for files outside the catalogue, so a table made
  // here reads back with its letters intact.
  Workspace::Create(Runtime::Current().settings().NativePath(path), structure, CodePage::k852);
}

void INDEXON(std::string_view path_without_extension, const std::vector<IndexTag>& tags) {
  // The path is built as in OTWORZ, with ".dbf" added, so that the tags are registered under the
  // table file's own native path.
  Runtime::Current().tables().RegisterOrders(
      Runtime::Current().settings().NativePath(std::string(path_without_extension) + ".dbf"), tags);
}

}  // namespace zyl::host
