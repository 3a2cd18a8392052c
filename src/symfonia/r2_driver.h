#ifndef ZYL_SYMFONIA_R2_DRIVER_H_
#define ZYL_SYMFONIA_R2_DRIVER_H_

#include "selection/export_prologue.h"

namespace zyl::symfonia {

// The operator's notices of the export.
inline constexpr const char* kNoFirmNotice = selection::kNoFirmNotice;
inline constexpr const char kNobodyNotice[] =
    "Brak pracowników spełniających warunki do eksportu!;Zdefiniuj poprawnie plik "
    "R2_konfiguracja.txt";
inline constexpr const char kDoneNotice[] = "Eksport danych do R2 został zakończony!";
inline constexpr const char kConfigFile[] = "R2_konfiguracja.txt";

// EKSPORTUJ_R2SYMFONIA: the Symfonia R2 export on the current runtime.
// Runs the export prologue (selection/export_prologue.h: the firm check, the
// configuration file with the keys DATA, UMZ, UMP, the person list for the
// cut-off month, the contract-kind filters, the counts question) with this
// export's texts; on "Eksportuj" writes R2_dane_personalne.csv into the configuration file's
// folder and shows the final notice.
//
// Returns true when the file was written; false on an early end: no firm
// or nobody left (each with its error notice), the chooser cancelled, an
// empty person list, the question declined or closed (silently). Nothing
// in any folder is deleted or changed before the operator answers
// "Eksportuj", and then only R2_dane_personalne.csv is replaced, whole.
// Errors of the tables and files (HostError) reach the caller.
bool EKSPORTUJ_R2SYMFONIA();

}  // namespace zyl::symfonia

#endif  // ZYL_SYMFONIA_R2_DRIVER_H_
