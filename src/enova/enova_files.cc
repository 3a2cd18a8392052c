/*
 * Clears away an earlier export, brings finished work files to their delivered names and lists
 * what has arrived. Removal and listing both run over kDeliveries, where the kind of an entry
 * decides which names it can have on disk, so a new kind needs a case in both. The listing and
 * delivery functions join folder and name as they stand, so the folder passed in must end with its
 * separator.
 */
#include "enova/enova_files.h"

#include <cstdio>
#include <initializer_list>

#include "host/lib/files.h"
#include "host/lib/move_file.h"

namespace zyl::enova {
namespace {

std::string Numbered(std::string_view prefix, int number) {
  char digits[16];
  // Three digits are a minimum, not a limit: 7 gives "007" and 1000 gives "1000".
  std::snprintf(digits, sizeof digits, "%03d", number);
  return std::string(prefix) + digits + ".csv";
}

bool AllDigits(std::string_view text) {
  // An empty text is refused, so a file named just prefix + ".csv" is not taken for a numbered
  // one.
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Deletes folder's files named prefix + digits + ".csv" (with or without a
// leading "!"), the numbered files of a list.
void RemoveNumbered(const std::string& folder, std::string_view prefix) {
  // The mask also matches names with other text around the prefix; the checks below let through
  // just the numbered ones.
  for (const std::string& name : host::ListFiles(folder, "*" + std::string(prefix) + "*.csv")) {
    std::string_view rest(name);
    if (rest.starts_with("!")) rest.remove_prefix(1);
    if (!rest.starts_with(prefix) || !rest.ends_with(".csv")) continue;
    rest.remove_prefix(prefix.size());
    rest.remove_suffix(4);
    if (AllDigits(rest)) host::DEL_FILE(folder, name);
  }
}

}  // namespace

std::string PayrollListName(int number) { return Numbered(kPayrollListPrefix, number); }
std::string PayrollWorkName(int number) {
  return Numbered(WorkFileOf(Delivery::kPayrollLists), number);
}

void RemoveEnovaFiles(std::string_view output_folder, std::string_view work_folder) {
  const std::string out(output_folder);
  for (const DeliveredFile& file : kDeliveries) {
    const std::string name(file.name);
    switch (file.kind) {
      case FileKind::kSheet:
        for (const char* extension : {".xls", ".dbf", ".nag"})
          host::DEL_FILE(out, name + extension);
        host::DEL_FILE(out, "!" + name + ".txt");
        break;
      case FileKind::kOwnBook:
        host::DEL_FILE(out, name);
        break;
      case FileKind::kWorkFile:
        host::DEL_FILE(out, name);
        host::DEL_FILE(out, "!" + name);
        break;
      case FileKind::kPayrollLists:
        RemoveNumbered(out, name);
        break;
    }
  }

  const std::string work(work_folder);
  for (const DeliveredFile& file : kDeliveries) {
    // An entry without a work name has nothing to remove from the work folder.
    if (file.work == nullptr) continue;
    if (file.kind == FileKind::kPayrollLists) {
      RemoveNumbered(work, file.work);
    } else {
      host::DEL_FILE(work, file.work);
    }
  }
  // The sheets' work tables.
  for (const char* name : {"xls.dbf", "xlsa.dbf", "xlsa.ntx"}) host::DEL_FILE(work, name);
}

std::vector<std::string> DeliveredFiles(std::string_view output_folder) {
  const std::string out(output_folder);
  std::vector<std::string> found;
  // Adds at most one name per delivery, the first that exists, so the plain name wins over the "!"
  // one.
  auto keep_first = [&](std::initializer_list<std::string> names) {
    for (const std::string& name : names) {
      if (host::FileExists(out + name)) {
        found.push_back(name);
        return;
      }
    }
  };
  for (const DeliveredFile& file : kDeliveries) {
    const std::string name(file.name);
    switch (file.kind) {
      case FileKind::kSheet:
        keep_first({name + ".xls", "!" + name + ".txt"});
        break;
      case FileKind::kOwnBook:
        keep_first({name});
        break;
      case FileKind::kWorkFile:
        keep_first({name, "!" + name});
        break;
      case FileKind::kPayrollLists:
        // Counts up from 1 and stops at the first gap: with 001, 002 and 004 on disk, two lists
        // are reported.
        for (int i = 1; host::FileExists(out + PayrollListName(i)); ++i) {
          found.push_back(PayrollListName(i));
        }
        break;
    }
  }
  return found;
}

void DeliverWorkFile(std::string_view returned_path, std::string_view output_folder,
                     std::string_view name) {
  const std::string folder = host::FolderOf(returned_path);
  std::string file = host::BaseName(returned_path);
  std::string delivered(name);
  // The "!" is in the returned path but not in the name on disk: for "!czas_pracy.xml" the file
  // moved is "czas_pracy.xml", and the mark goes to the delivered name.
  if (file.starts_with("!")) {
    file.erase(0, 1);
    delivered.insert(0, "!");
  }
  host::MoveFile(folder + file, std::string(output_folder) + delivered);
}

void DeliverPayrollLists(int count, std::string_view work_folder, std::string_view output_folder) {
  for (int i = 1; i <= count; ++i) {
    const std::string work_path = std::string(work_folder) + PayrollWorkName(i);
    host::FCOPY(work_path, std::string(output_folder) + PayrollListName(i));
    // Deleted after the copy, so the list exists in at least one folder throughout; a count of 0
    // does nothing.
    host::DEL_FILE(work_path);
  }
}

}  // namespace zyl::enova
