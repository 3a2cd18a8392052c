#ifndef ZYL_ENOVA_ENOVA_FILES_H_
#define ZYL_ENOVA_ENOVA_FILES_H_

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zyl::enova {

// The names under which the enova export delivers its files, and the work
// files it leaves in the work folder while it runs. The export removes these
// and nothing else: an output folder may hold the operator's own files (a
// firm's tables, other workbooks), which stay.

// What the export delivers, one entry per file (a sheet, its own workbook,
// a work file copied under its name, the numbered payroll lists), in the
// order the driver makes them. The driver's steps, the builders' labels,
// the sweep of an earlier export and the list of what a broken run left all
// read their names from here.
enum class Delivery {
  kKadry,
  kKomornik,
  kNiepelnosprawnosc,
  kUrzedySkarbowe,
  kUrzadPracownika,
  kPodatkiKoszty,
  kPodatkiUlga,
  kBanki,
  kSzkola,
  kNieobecnosci,
  kUmowy,
  kBadania,
  kBhp,
  kCivilList,
  kPayrollLists,
  kHistoryXml,
  kNormXml,
  kTimeXml,
};

enum class FileKind {
  kSheet,         // stored as a .dbf/.nag pair, then its .xls workbook
  kOwnBook,       // written whole by its builder
  kWorkFile,      // copied from the work folder, "!" + name when empty
  kPayrollLists,  // name + number + ".csv", none when empty
};

struct DeliveredFile {
  Delivery id;
  FileKind kind;
  const char* name;  // sheet name, file name, or the lists' prefix
  // The builder's file in the work folder (the lists' prefix), swept with
  // the export's files; nullptr when it leaves none there.
  const char* work = nullptr;
};

inline constexpr DeliveredFile kDeliveries[] = {
    {Delivery::kKadry, FileKind::kSheet, "02 kadry"},
    {Delivery::kKomornik, FileKind::kOwnBook, "01 komornik.xls"},
    {Delivery::kNiepelnosprawnosc, FileKind::kSheet, "04 niepelnosprawnosc"},
    {Delivery::kUrzedySkarbowe, FileKind::kSheet, "03 Urzędy skarbowe"},
    {Delivery::kUrzadPracownika, FileKind::kSheet, "07 Urząd skarbowy pracownika"},
    {Delivery::kPodatkiKoszty, FileKind::kSheet, "05 Podatki (koszty)"},
    {Delivery::kPodatkiUlga, FileKind::kSheet, "05 Podatki (ulga)"},
    {Delivery::kBanki, FileKind::kSheet, "06 Rachunki bankowe pracownika"},
    {Delivery::kSzkola, FileKind::kSheet, "13 Historia wykształcenia"},
    {Delivery::kNieobecnosci, FileKind::kSheet, "16 Nieobecności"},
    {Delivery::kUmowy, FileKind::kSheet, "19 Umowy cywilnoprawne"},
    {Delivery::kBadania, FileKind::kSheet, "09 Badania"},
    {Delivery::kBhp, FileKind::kSheet, "10 Szkolenia BHP"},
    {Delivery::kCivilList, FileKind::kWorkFile, "20 Listy płac - umowy cywilnoprawne.csv",
     "aa.csv"},
    {Delivery::kPayrollLists, FileKind::kPayrollLists, "22 Listy płac - etaty_", "aa_"},
    {Delivery::kHistoryXml, FileKind::kWorkFile, "21 Historia etatu.xml", "etat.xml"},
    {Delivery::kNormXml, FileKind::kWorkFile, "23 Norma czasu pracy.xml", "czas_nom.xml"},
    {Delivery::kTimeXml, FileKind::kWorkFile, "24 Czas pracy.xml", "czas_pracy.xml"},
};

// The entry of a delivery; the table is in Delivery's order.
constexpr const DeliveredFile& Delivered(Delivery id) { return kDeliveries[static_cast<int>(id)]; }
constexpr const char* NameOf(Delivery id) { return Delivered(id).name; }
constexpr const char* WorkFileOf(Delivery id) { return Delivered(id).work; }

namespace internal {
constexpr bool InDeliveryOrder() {
  for (size_t i = 0; i < std::size(kDeliveries); ++i) {
    if (static_cast<size_t>(kDeliveries[i].id) != i) return false;
  }
  return true;
}
template <size_t N>
constexpr std::array<const char*, N> SheetNames() {
  std::array<const char*, N> names{};
  size_t n = 0;
  for (const DeliveredFile& file : kDeliveries) {
    if (file.kind == FileKind::kSheet) names[n++] = file.name;
  }
  return names;
}
constexpr size_t SheetCount() {
  size_t n = 0;
  for (const DeliveredFile& file : kDeliveries) n += file.kind == FileKind::kSheet ? 1 : 0;
  return n;
}
}  // namespace internal
static_assert(internal::InDeliveryOrder());

// The sheets that become workbooks through the sheet writer, "02 kadry"
// first.
inline constexpr std::array<const char*, internal::SheetCount()> kSheetNames =
    internal::SheetNames<internal::SheetCount()>();
inline constexpr const char* kKomornikBook = NameOf(Delivery::kKomornik);
inline constexpr const char* kCivilList = NameOf(Delivery::kCivilList);
inline constexpr const char* kHistoryXml = NameOf(Delivery::kHistoryXml);
inline constexpr const char* kNormXml = NameOf(Delivery::kNormXml);
inline constexpr const char* kTimeXml = NameOf(Delivery::kTimeXml);
inline constexpr const char* kPayrollListPrefix = NameOf(Delivery::kPayrollLists);

// "22 Listy płac - etaty_" + number with at least three digits + ".csv";
// numbers past 999 are written whole, so no list overwrites another.
std::string PayrollListName(int number);
// The work file of payroll list number: "aa_" + at least three digits + ".csv".
std::string PayrollWorkName(int number);

// Deletes the export's own files: in output_folder every delivered name
// above (workbooks, their ".dbf"/".nag" pairs and "!" markers, the CSV and
// XML files and their "!" forms, every numbered payroll list); in
// work_folder the work files. Every other file of both folders stays.
void RemoveEnovaFiles(std::string_view output_folder, std::string_view work_folder);

// Delivers the work file a builder returned (its full path, with "!" before
// the file name when the builder wrote no data) into output_folder as name,
// or as "!" + name for a marked one; the copy is whole or absent, and the
// work file is deleted afterwards.
void DeliverWorkFile(std::string_view returned_path, std::string_view output_folder,
                     std::string_view name);

// Delivers payroll lists 1..count of work_folder as their numbered names.
void DeliverPayrollLists(int count, std::string_view work_folder, std::string_view output_folder);

// The export's files that output_folder holds in their final form (a
// sheet's workbook or no-data marker, the garnishment workbook, a copied
// file or its "!" form, every numbered payroll list), in delivery order.
std::vector<std::string> DeliveredFiles(std::string_view output_folder);

}  // namespace zyl::enova

#endif  // ZYL_ENOVA_ENOVA_FILES_H_
