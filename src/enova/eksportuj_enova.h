#ifndef ZYL_ENOVA_EKSPORTUJ_ENOVA_H_
#define ZYL_ENOVA_EKSPORTUJ_ENOVA_H_

#include <span>
#include <string>
#include <string_view>

#include "enova/enova_files.h"
#include "enova/sheet_frame.h"
#include "enova/working_time_xml.h"
#include "host/base/value.h"

namespace zyl::enova {

// What one run of the enova export hands its builders.
struct EnovaRun {
  const host::Array& persons;
  std::string output_folder;  // ends with its separator
  std::string rmc_abs;        // first month of the absence sheet, "" for all
  std::string rmc_wyp;        // first payout month of the payroll lists
  int line_limit = 400000;    // lines per employment payroll list
  bool books_written = true;  // false once a workbook step found no office
};

// One sheet step: the progress caption it shows (nullptr: it runs under
// the step before), its builder, and what it delivers (enova_files.h): a
// sheet, whose column array the driver stores under the sheet's name, or a
// workbook the step writes itself.
struct EnovaSheetStep {
  const char* caption;
  ColumnArray (*build)(EnovaRun& run);
  Delivery sheet;
};

// The builders the export runs, in its order.
struct EnovaBuilders {
  ColumnArray (*kartoteka)(const host::Array& persons);  // "02 kadry"
  std::span<const EnovaSheetStep> sheets;
  std::string (*umz_csv)(const host::Array& persons, std::string_view rmc_wyp);
  int (*ump_csv)(const host::Array& persons, std::string_view rmc_wyp, int line_limit);
  std::string (*historia_xml)(const host::Array& persons);
  // Both working-time files, from one month walk.
  WorkingTimeFiles (*working_time_xml)(const host::Array& persons);
};

// The export's messages.
inline constexpr const char* kEnovaConfigFile = "enova_konfiguracja.txt";
inline constexpr const char* kEnovaNobodyNotice =
    "Brak pracowników spełniających warunki do eksportu!;Zdefiniuj poprawnie plik "
    "enova_konfiguracja.txt";
inline constexpr const char* kEnovaDoneNotice = "Eksport danych do enovy został zakończony!";

// EKSPORTUJ_ENOVA: the enova export of the chosen firm. The prologue (firm
// check, the chooser of enova_konfiguracja.txt, the configuration, the person
// selection from NR_PIERWSZEGO, the filters, the counts question) ends the run
// with false at every early end, having written and deleted nothing. Once
// the operator has confirmed, the export's own earlier files are removed
// (enova_files.h; nothing else), the sheets are built and stored, the
// workbooks made, and the payroll lists and XML files delivered under their
// numbered names, each whole or not at all; true after the final message.
// When the office cannot be started the CSV and XML files are delivered all
// the same and the sheets stay as their pairs; the run then ends with
// HostError saying so, not with the final message. Any other error after the
// deletion ends the run with HostError that carries the error's own text and
// says that the set is incomplete, naming the files delivered so far.
bool EKSPORTUJ_ENOVA();

// The same run over the given builders (the tests' own).
bool RunEnovaExport(const EnovaBuilders& builders);

// The export's own builders, in its order (enova_steps.cc).
const EnovaBuilders& EnovaExportBuilders();

}  // namespace zyl::enova

#endif  // ZYL_ENOVA_EKSPORTUJ_ENOVA_H_
