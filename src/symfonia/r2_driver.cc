#include "symfonia/r2_driver.h"

#include <optional>

#include "host/runtime/dialogs.h"
#include "selection/export_prologue.h"
#include "symfonia/r2_dane_personalne.h"

namespace zyl::symfonia {
namespace {

constexpr selection::ExportPrologueTexts kPrologue = {
    .chooser_title = "Konfiguracja eksportu do R2",
    .config_file = kConfigFile,
    .filter_description = "Plik R2_konfiguracja.txt",
    .filter_mask = "*.txt",
    .nobody_notice = kNobodyNotice,
    .employees_only_line = " -> Ilość pracowników tylko na umowę o pracę",
    .employees_with_holder_line = " -> Ilość pracowników na umowę o pracę + zlecenie",
    .holders_only_line = " -> Ilość pracowników tylko na umowę zlecenie",
};

}  // namespace

bool EKSPORTUJ_R2SYMFONIA() {
  // No old files are cleared: the only file this export makes is replaced
  // whole once the operator has confirmed, so a declined or failed run
  // leaves the folders exactly as they were, and files beside the
  // configuration file (a firm's tables, other exports) are never touched.
  const std::optional<selection::ExportStart> start = selection::RunExportPrologue(kPrologue);
  if (!start) return false;
  R2_DANE_PERSONALNE(*start->persons, start->output_folder);
  host::ALARM("2", "I", kDoneNotice, 200);
  return true;
}

}  // namespace zyl::symfonia
