#ifndef ZYL_ENOVA_ENOVA_FILES_H_
#define ZYL_ENOVA_ENOVA_FILES_H_

#include <array>
#include <string>
#include <string_view>

namespace zyl::enova {

// The names under which the enova export delivers its files, and the work
// files it leaves in the work folder while it runs. The export removes these
// and nothing else: an output folder may hold the operator's own files (a
// firm's tables, other workbooks), which stay.

// The twelve sheets that become workbooks through the sheet writer.
inline constexpr std::array<const char*, 12> kSheetNames = {
    "02 kadry",
    "04 niepelnosprawnosc",
    "03 Urzędy skarbowe",
    "07 Urząd skarbowy pracownika",
    "05 Podatki (koszty)",
    "05 Podatki (ulga)",
    "06 Rachunki bankowe pracownika",
    "13 Historia wykształcenia",
    "16 Nieobecności",
    "19 Umowy cywilnoprawne",
    "09 Badania",
    "10 Szkolenia BHP",
};
inline constexpr const char* kKomornikBook = "01 komornik.xls";
inline constexpr const char* kCivilList = "20 Listy płac - umowy cywilnoprawne.csv";
inline constexpr const char* kHistoryXml = "21 Historia etatu.xml";
inline constexpr const char* kNormXml = "23 Norma czasu pracy.xml";
inline constexpr const char* kTimeXml = "24 Czas pracy.xml";
inline constexpr const char* kPayrollListPrefix = "22 Listy płac - etaty_";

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

}  // namespace zyl::enova

#endif  // ZYL_ENOVA_ENOVA_FILES_H_
