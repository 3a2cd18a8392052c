/*
 * Runs the steps that come before an export: checks that a firm is chosen, has the operator pick a
 * configuration file, gets the persons selected, filters and counts them, and asks for a final
 * go-ahead. A step that ends the run returns nullopt. The filter clears ok in the records
 * themselves, so the list handed over carries the same choice as the counts in the question.
 */
#include "selection/export_prologue.h"

#include <string>
#include <utility>

#include "host/lib/files.h"
#include "host/lib/texts.h"
#include "host/runtime/dialogs.h"
#include "host/runtime/qsys.h"
#include "selection/kvo_prc.h"
#include "selection/person_index.h"
#include "selection/selection.h"

namespace zyl::selection {
namespace {

// Right-aligned in four characters; a wider count is shown whole.
std::string Count4(int count) {
  std::string text = std::to_string(count);
  if (text.size() < 4) text.insert(0, 4 - text.size(), ' ');
  return text;
}

// Clears ok for the excluded kinds and counts who is left.
PersonCounts FilterAndCount(const host::Array& list, bool holders, bool employees) {
  PersonCounts counts;
  for (const host::Value& element : list) {
    const Person person(element.object());
    const bool employee = !host::IsBlank(person.lpp_p());
    const bool holder = !host::IsBlank(person.lpp_u());
    // The two switches are not symmetrical. Without holders, an employee who also has a holder
    // number stays; without employees, he goes, even when holders are wanted.
    if (!holders && !employee && holder) person.set("ok", false);
    if (!employees && employee) person.set("ok", false);
    // Also passes over persons the selection left unmarked: the filter clears ok but never sets
    // it.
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

std::string CountsQuestion(const PersonCounts& c, const ExportPrologueTexts& texts) {
  // employees includes those with a holder number, so they are taken off here: 12 employees, 5 of
  // them with one, and 3 others show as 7, 5 and 3.
  return "\\L" + Count4(c.employees - c.employees_with_holder) + texts.employees_only_line + ";" +
         Count4(c.employees_with_holder) + texts.employees_with_holder_line + ";" +
         Count4(c.holders_only) + texts.holders_only_line;
}

std::optional<ExportStart> RunExportPrologue(const ExportPrologueTexts& texts) {
  if (!host::FirmChosen()) {
    host::ALARM("3", "B", kNoFirmNotice, 200);
    return std::nullopt;
  }
  ExportStart start;
  start.config_path = texts.config_file;
  if (!host::WEZ_PLIK("SVurdo", texts.chooser_title, &start.config_path,
                      {{texts.filter_description, texts.filter_mask}}, ".txt")) {
    return std::nullopt;
  }
  start.output_folder = host::TO_OEM(host::FolderOf(start.config_path));

  start.config = ExportConfig::Read(start.config_path);
  // Read before the selection runs, so that a bad value ends the run first.
  const std::string cutoff = start.config.CutoffMonth();
  const bool holders = start.config.Tak("UMZ", true);
  const bool employees = start.config.Tak("UMP", true);
  const host::Value first = texts.first_number_from_config
                                ? host::Value(start.config.LeadingNumber("NR_PIERWSZEGO", 1))
                                : host::Value();

  start.persons = USTAL_TABLICE_PRACOWNIKOW(host::Value(cutoff), first);
  if (!start.persons || start.persons->empty()) return std::nullopt;

  start.counts = FilterAndCount(*start.persons, holders, employees);
  // These two add up to everyone still ok, since employees_with_holder is already part of
  // employees.
  if (start.counts.employees + start.counts.holders_only == 0) {
    host::ALARM("3", "B", texts.nobody_notice, 200);
    return std::nullopt;
  }
  // Only the first button, Eksportuj, goes on; any other answer ends the run.
  if (host::ALARM("4", "I", CountsQuestion(start.counts, texts), {"Eksportuj", "Rezygnuje"}) != 1) {
    return std::nullopt;
  }
  return start;
}

}  // namespace zyl::selection
