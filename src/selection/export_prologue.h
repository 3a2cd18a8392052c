#ifndef ZYL_SELECTION_EXPORT_PROLOGUE_H_
#define ZYL_SELECTION_EXPORT_PROLOGUE_H_

#include <optional>
#include <string>

#include "host/base/value.h"
#include "selection/export_config.h"

namespace zyl::selection {

// The notice of the firm check, the same for every export of the person list.
inline constexpr const char kNoFirmNotice[] = "Musisz wybrać firmę do kontekstu!";

// What one export shows in its prologue; the rest is shared.
struct ExportPrologueTexts {
  const char* chooser_title;       // "Konfiguracja eksportu do R2"
  const char* config_file;         // the proposed file, "R2_konfiguracja.txt"
  const char* filter_description;  // "Plik R2_konfiguracja.txt"
  const char* filter_mask;         // "*.txt"
  const char* nobody_notice;       // nobody left after the filters
  // The counts question's three lines, each after its count (right-aligned
  // in four characters): " -> Ilość pracowników tylko na umowę o pracę"...
  const char* employees_only_line;
  const char* employees_with_holder_line;
  const char* holders_only_line;
  // NR_PIERWSZEGO of the configuration numbers the persons (else from 1).
  bool first_number_from_config = false;
};

// The persons left after the contract-kind filters, among those with ok.
struct PersonCounts {
  int employees = 0;              // with an employee number
  int employees_with_holder = 0;  // ... who also have a holder number
  int holders_only = 0;           // without an employee number
};

// Where the prologue leaves an export that goes on.
struct ExportStart {
  std::string config_path;    // as the chooser returned it
  std::string output_folder;  // the configuration file's folder, its separator at the end
  ExportConfig config;        // for the export's own keys
  host::ArrayRef persons;     // the person list, ok cleared by the filters
  PersonCounts counts;
};

// The prologue of the exports of the person list, run on the current
// runtime: the firm check (Qsys[34]; else the error box kNoFirmNotice), the
// file chooser (key "SVurdo", default extension ".txt"), the configuration
// file read (DATA, UMZ, UMP, and NR_PIERWSZEGO when asked), the person
// selection for its cut-off month, the contract-kind filters (UMZ not TAK:
// persons with only a holder number lose ok; UMP not TAK: every person with
// an employee number does), the counts, the nobody-left error box, and the
// counts question ("\L" and three lines; "Eksportuj" / "Rezygnuje").
//
// nullopt at every early end: no firm, nobody left (each after its error
// box), the chooser cancelled, an empty person list, the question declined
// or closed (silently). The prologue writes and deletes nothing: an export
// that clears old files does it once the operator has confirmed. A DATA
// value that is no date, and errors of the tables and files, throw
// HostError before anything is written.
std::optional<ExportStart> RunExportPrologue(const ExportPrologueTexts& texts);

// The counts question's text: "\L" and the three lines, ";" between them.
std::string CountsQuestion(const PersonCounts& counts, const ExportPrologueTexts& texts);

}  // namespace zyl::selection

#endif  // ZYL_SELECTION_EXPORT_PROLOGUE_H_
