#include "symfonia/r2_driver.h"

#include <string>
#include <vector>

#include "host/dialogs.h"
#include "host/files.h"
#include "host/qsys.h"
#include "host/runtime.h"
#include "host/texts.h"
#include "host/value.h"
#include "selection/export_config.h"
#include "selection/kvo_prc.h"
#include "selection/selection.h"
#include "symfonia/r2_dane_personalne.h"

namespace zyl::symfonia {
namespace {

// The settings the configuration file may change, with their defaults.
struct R2Settings {
  std::string cutoff_month = selection::kNoCutoffMonth;
  bool holders = true;    // contract holders who are not employees (UMZ)
  bool employees = true;  // employees (UMP)
};

struct Counts {
  int employees = 0;
  int employees_with_holder = 0;
  int holders_only = 0;
};

bool Blank(const std::string& key) { return host::Trim(key).empty(); }

// Right-aligned in four characters; a wider count is shown whole.
std::string Count4(int count) {
  std::string text = std::to_string(count);
  if (text.size() < 4) text.insert(0, 4 - text.size(), ' ');
  return text;
}

std::string CountsQuestion(const Counts& c) {
  return "\\L" + Count4(c.employees - c.employees_with_holder) +
         " -> Ilość pracowników tylko na umowę o pracę;" + Count4(c.employees_with_holder) +
         " -> Ilość pracowników na umowę o pracę + zlecenie;" + Count4(c.holders_only) +
         " -> Ilość pracowników tylko na umowę zlecenie";
}

// Clears ok for the excluded kinds and counts who is left.
Counts FilterAndCount(const host::Array& list, const R2Settings& settings) {
  Counts counts;
  for (const host::Value& element : list) {
    const selection::Person person(element.object());
    const bool employee = !Blank(person.lpp_p());
    const bool holder = !Blank(person.lpp_u());
    if (!settings.holders && !employee && holder) person.set("ok", false);
    if (!settings.employees && employee) person.set("ok", false);
    if (!person.ok()) continue;
    if (employee) {
      ++counts.employees;
      if (holder) ++counts.employees_with_holder;
    } else {
      ++counts.holders_only;
    }
  }
  return counts;
}

}  // namespace

bool EKSPORTUJ_R2SYMFONIA() {
  if (!host::FirmChosen()) {
    host::ALARM("3", "B", kNoFirmNotice, 200);
    return false;
  }
  R2Settings settings;

  std::string path = kConfigFile;
  if (!host::WEZ_PLIK("SVurdo", "Konfiguracja eksportu do R2", &path,
                      {{"Plik R2_konfiguracja.txt", "*.txt"}}, ".txt")) {
    return false;
  }
  const std::string folder = host::TO_OEM(host::FolderOf(path));

  const selection::ExportConfig config = selection::ExportConfig::Read(path);
  settings.cutoff_month = config.CutoffMonth();
  settings.holders = config.Tak("UMZ", settings.holders);
  settings.employees = config.Tak("UMP", settings.employees);

  const host::ArrayRef list =
      selection::USTAL_TABLICE_PRACOWNIKOW(host::Value(settings.cutoff_month));
  if (!list || list->empty()) return false;

  // No old files are cleared here: the only file this export makes is
  // replaced whole once the operator has confirmed, so a declined or failed
  // run leaves the folders exactly as they were, and files beside the
  // configuration file (a firm's tables, other exports) are never touched.

  const Counts counts = FilterAndCount(*list, settings);
  if (counts.employees + counts.holders_only == 0) {
    host::ALARM("3", "B", kNobodyNotice, 200);
    return false;
  }
  if (host::ALARM("4", "I", CountsQuestion(counts), {"Eksportuj", "Rezygnuje"}) != 1) {
    return false;
  }

  R2_DANE_PERSONALNE(*list, folder);
  host::ALARM("2", "I", kDoneNotice, 200);
  return true;
}

}  // namespace zyl::symfonia
