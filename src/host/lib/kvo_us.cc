/*
 * Looks up tax offices by number in a register table and copies the found record's fields into
 * trimmed strings. The constructor opens the table, seek positions it and read copies the current
 * record, so seek comes first. The table is fetched by alias on each call, and open_ guards them
 * all.
 */
#include "host/lib/kvo_us.h"

#include <cmath>

#include "host/lib/catalog.h"
#include "host/lib/texts.h"
#include "host/runtime/runtime.h"
#include "host/table/workspace.h"

namespace zyl::host {
namespace {

// Runs body and selects again the table that was selected before.
template <class Body>
auto KeepingSelection(Body body) {
  Workspace& tables = Runtime::Current().tables();
  const Table* selected = tables.Selected();
  // Kept by name, so the restore can check that the table is still open.
  const std::string alias = selected != nullptr ? selected->alias() : "";
  struct Restore {
    Workspace& tables;
    const std::string& alias;
    // Runs on a throw too, so a failed open still restores the selection.
    ~Restore() {
      if (!alias.empty() && tables.Find(alias) != nullptr) tables.Select(alias);
    }
  } restore{tables, alias};
  return body(tables);
}

}  // namespace

KVO_US::KVO_US() {
  KeepingSelection([](Workspace&) {
    const CatalogTable* usa = FindCatalogTable("usa");
    return &OTWORZ(Qsys(usa->folder).TextOr(), usa->file, kAlias, "nr");
  });
  open_ = true;
}

KVO_US::~KVO_US() { close(); }

void KVO_US::cls() {
  nr_xml.clear();
  miasto.clear();
  ulica.clear();
  nrd.clear();
  pna.clear();
}

bool KVO_US::seek(double number) {
  if (!open_) return false;
  Table& usa = Runtime::Current().tables().Get(kAlias);
  // The key is the number as STR of the field's width.
  const int width = usa.Field(usa.RequireField("nr")).width;
  const std::string digits = SL(std::round(number), 0);
  // With width 4, 12345 is refused here, while 7 is sought padded to four characters.
  if (static_cast<int>(digits.size()) > width) {
    usa.Goto(0);
    return false;
  }
  return usa.Seek(PadLeft(digits, width));
}

void KVO_US::read() {
  if (!open_) return;
  const Table& usa = Runtime::Current().tables().Get(kAlias);
  nr_xml = Trim(usa.Text("kod_us"));
  miasto = Trim(usa.Text("us_m"));
  ulica = Trim(usa.Text("us_ul"));
  nrd = Trim(usa.Text("us_nrd"));
  pna = Trim(usa.Text("us_kod"));
}

void KVO_US::close() {
  if (!open_) return;
  // Cleared first, so the destructor after an explicit close does nothing.
  open_ = false;
  if (HasCurrentRuntime()) Runtime::Current().tables().Close(kAlias);
}

}  // namespace zyl::host
