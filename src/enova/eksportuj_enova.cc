#include "enova/eksportuj_enova.h"

#include <optional>

#include "enova/enova_files.h"
#include "enova/zapisz_xls.h"
#include "host/dialogs.h"
#include "host/error.h"
#include "host/files.h"
#include "host/qsys.h"
#include "selection/export_prologue.h"

namespace zyl::enova {
namespace {

constexpr selection::ExportPrologueTexts kPrologue = {
    .chooser_title = "Konfiguracja eksportu do enovy",
    .config_file = kEnovaConfigFile,
    .filter_description = "Plik enova_konfiguracja.txt",
    .filter_mask = "enova_konfiguracja.txt",
    .nobody_notice = kEnovaNobodyNotice,
    .employees_only_line = " -> Ilosc pracownikow tylko na umowe o prace",
    .employees_with_holder_line = " -> Ilosc pracownikow na umowe o prace + zlecenie",
    .holders_only_line = " -> Ilosc pracownikow tylko na umowe zlecenie",
    .first_number_from_config = true,
};

constexpr int kDefaultLineLimit = 400000;
constexpr int kLowestLineLimit = 1000;

// The driver's progress display, closed on every way out of the run.
class DriverProgress {
 public:
  DriverProgress(int total, const char* title) { host::LICZNIK(total, title); }
  ~DriverProgress() { Close(); }
  void Step(const char* caption) { host::LICZNIK(caption); }
  void Close() {
    if (open_) host::LICZNIK("S");
    open_ = false;
  }

 private:
  bool open_ = true;
};

int LineLimit(const selection::ExportConfig& config) {
  const double limit = config.LeadingNumber("ILOSC_WIERSZY", kDefaultLineLimit);
  return limit < kLowestLineLimit ? kDefaultLineLimit : static_cast<int>(limit);
}

void DeleteWorkTables() {
  const std::string work = host::WorkFolder();
  for (const char* name : {"xls.dbf", "xlsa.dbf", "xlsa.ntx"}) host::DEL_FILE(work, name);
}

}  // namespace

bool RunEnovaExport(const EnovaBuilders& builders) {
  const std::optional<selection::ExportStart> start = selection::RunExportPrologue(kPrologue);
  if (!start) return false;
  const selection::ExportConfig& config = start->config;
  // Checked before anything is deleted or written.
  EnovaRun run{*start->persons, start->output_folder, config.MonthDigits("RMC_ABS"),
               config.MonthDigits("RMC_WYP"), LineLimit(config)};
  const std::string& out = run.output_folder;
  const std::string work = host::WorkFolder();

  // Only now that the operator has confirmed, and only the export's own.
  RemoveEnovaFiles(out, work);

  CutValueLog cuts;
  const ColumnArray first = builders.kartoteka(run.persons);
  if (first.empty()) return false;
  host::WaitNotice wait = host::ALARM_WAIT("Obliczenia...", "Trwa eksport plików;Proszę czekać...");
  ZAPISZ_XLS(first, out, kSheetNames[0]);
  DriverProgress progress(17, "Obliczenia");
  for (const EnovaSheetStep& step : builders.sheets) {
    if (step.caption != nullptr) progress.Step(step.caption);
    const ColumnArray columns = step.build(run);
    if (step.sheet != nullptr) ZAPISZ_XLS(columns, out, step.sheet);
  }
  DeleteWorkTables();
  if (!ZAPISZ_XLS(std::nullopt, out, kSheetNames)) run.books_written = false;

  progress.Step("20 Wyplaty do zlecen");
  DeliverWorkFile(builders.umz_csv(run.persons, run.rmc_wyp), out, kCivilList);
  progress.Step("22 Wyplaty z umowy o prace");
  DeliverPayrollLists(builders.ump_csv(run.persons, run.rmc_wyp, run.line_limit), work, out);
  progress.Step("21 Historia Etatu");
  DeliverWorkFile(builders.historia_xml(run.persons), out, kHistoryXml);
  progress.Step("23 Norma czasu pracy");
  DeliverWorkFile(builders.norma_xml(run.persons), out, kNormXml);
  progress.Step("24 Czas pracy");
  DeliverWorkFile(builders.czas_xml(run.persons), out, kTimeXml);
  progress.Close();

  // Nothing is left to convert; the pass is the export's as it stands.
  if (!ZAPISZ_XLS(std::nullopt, out, kSheetNames)) run.books_written = false;
  wait.destroy();
  if (const std::string cut = cuts.Notice(); !cut.empty()) host::ALARM("2", "I", cut, 200);
  if (!run.books_written) {
    throw host::HostError(
        "Nie utworzono skoroszytów enovy: nie można uruchomić programu Excel. Pliki CSV i XML "
        "zostały zapisane, a arkusze zostały w folderze " +
        out + " jako pliki .dbf i .nag");
  }
  host::ALARM("2", "I", kEnovaDoneNotice, 200);
  return true;
}

}  // namespace zyl::enova
