#include "enova/eksportuj_enova.h"

#include <optional>
#include <string>
#include <vector>

#include "enova/zapisz_xls.h"
#include "host/base/error.h"
#include "host/lib/files.h"
#include "host/lib/folder_lock.h"
#include "host/office/office_step.h"
#include "host/runtime/dialogs.h"
#include "host/runtime/qsys.h"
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
  const int limit = config.LeadingInt("ILOSC_WIERSZY", kDefaultLineLimit);
  return limit < kLowestLineLimit ? kDefaultLineLimit : limit;
}

// The first sheet came back empty: the run ends early, as before any step.
struct NothingToExport {};

void DeleteWorkTables() {
  const std::string work = host::WorkFolder();
  for (const char* name : {"xls.dbf", "xlsa.dbf", "xlsa.ntx"}) host::DEL_FILE(work, name);
}

// Runs the steps after the earlier export is gone: an error from here on
// leaves a partial set in the output folder.
void RunSteps(const EnovaBuilders& builders, EnovaRun& run, const std::string& work) {
  const std::string& out = run.output_folder;
  const ColumnArray first = builders.kartoteka(run.persons);
  if (first.empty()) throw NothingToExport();
  host::WaitNotice wait = host::ALARM_WAIT("Obliczenia...", "Trwa eksport plików;Proszę czekać...");
  ZAPISZ_XLS(first, out, NameOf(Delivery::kKadry));
  DriverProgress progress(17, "Obliczenia");
  for (const EnovaSheetStep& step : builders.sheets) {
    if (step.caption != nullptr) progress.Step(step.caption);
    const ColumnArray columns = step.build(run);
    if (Delivered(step.sheet).kind == FileKind::kSheet)
      ZAPISZ_XLS(columns, out, NameOf(step.sheet));
  }
  DeleteWorkTables();
  BackgroundConversion conversion(out, kSheetNames);

  try {
    progress.Step("20 Wyplaty do zlecen");
    DeliverWorkFile(builders.umz_csv(run.persons, run.rmc_wyp), out, kCivilList);
    progress.Step("22 Wyplaty z umowy o prace");
    DeliverPayrollLists(builders.ump_csv(run.persons, run.rmc_wyp, run.line_limit), work, out);
    progress.Step("21 Historia Etatu");
    DeliverWorkFile(builders.historia_xml(run.persons), out, kHistoryXml);
    progress.Step("23 Norma czasu pracy");
    const WorkingTimeFiles times = builders.working_time_xml(run.persons);
    DeliverWorkFile(times.norm, out, kNormXml);
    progress.Step("24 Czas pracy");
    DeliverWorkFile(times.worked, out, kTimeXml);
  } catch (const host::ToolInterrupted&) {
    conversion.Stop();
    throw;
  }
  progress.Close();
  if (!conversion.Finish()) run.books_written = false;

  // Nothing is left to convert; the pass is the export's as it stands.
  if (!ZAPISZ_XLS(std::nullopt, out, kSheetNames)) run.books_written = false;
  wait.destroy();
}

// The error box of a run that broke after the deletion: the error, that the
// set is incomplete, and what of it the output folder holds.
std::string IncompleteExportNotice(std::string_view error, std::string_view output_folder) {
  const std::vector<std::string> delivered = DeliveredFiles(output_folder);
  std::string text(error);
  text +=
      ";Eksport danych do enovy nie został dokończony: pliki poprzedniego eksportu zostały "
      "usunięte, a zestaw plików w folderze ";
  text += output_folder;
  text += " jest niekompletny.;";
  if (delivered.empty()) {
    text += "Nie zapisano żadnego pliku eksportu.";
  } else {
    text += "Zapisano tylko: ";
    for (size_t i = 0; i < delivered.size(); ++i) text += (i ? ", " : "") + delivered[i];
    text += ".";
  }
  return text + ";Uruchom eksport ponownie, zanim pliki zostaną zaimportowane do enovy.";
}

}  // namespace

bool RunEnovaExport(const EnovaBuilders& builders) {
  const std::optional<selection::ExportStart> start = selection::RunExportPrologue(kPrologue);
  if (!start) return false;
  host::StartExcelEarly();
  const selection::ExportConfig& config = start->config;
  // Checked before anything is deleted or written.
  EnovaRun run{*start->persons, start->output_folder, config.MonthDigits("RMC_ABS"),
               config.MonthDigits("RMC_WYP"), LineLimit(config)};
  const std::string& out = run.output_folder;
  const std::string work = host::WorkFolder();

  // Only now that the operator has confirmed, and only the export's own.
  const host::FolderLock lock({work, out});
  RemoveEnovaFiles(out, work);

  CutValueLog cuts;
  try {
    RunSteps(builders, run, work);
  } catch (const NothingToExport&) {
    return false;
  } catch (const host::ToolInterrupted&) {
    throw;
  } catch (const host::ToolErrorShown&) {
    throw;
  } catch (const host::HostError& e) {
    throw host::HostError(IncompleteExportNotice(e.what(), out));
  } catch (const std::exception& e) {
    // As the tool boundary words an error that is not the host's.
    throw host::HostError(IncompleteExportNotice(std::string("Błąd wykonania: ") + e.what(), out));
  }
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
