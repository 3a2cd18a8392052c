// Every sheet builder over the demo firm's selection.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/demo/firm.h"
#include "app/demo/home.h"
#include "enova/absencja.h"
#include "enova/badania.h"
#include "enova/banki.h"
#include "enova/emeryt.h"
#include "enova/kartoteka.h"
#include "enova/okresy_zatr.h"
#include "enova/podatki_koszty.h"
#include "enova/podatki_ulga.h"
#include "enova/szkola.h"
#include "enova/umowy_zlecenie.h"
#include "enova/usy.h"
#include "enova/usy_pracownika.h"
#include "host/runtime/runtime.h"
#include "host/runtime/settings.h"
#include "host/testing/dialogs_scripted.h"
#include "selection/selection.h"
#include "sheet_fixture.h"
#include "support/dbf_fixture.h"

namespace zyl::enova {
namespace {

// Pairs each builder with a sheet name, which serves here only to label failures. The builders
// must fit one plain function pointer; the absence builder takes a second argument, so a lambda
// without captures fixes it at "202201" and converts to the same type.
constexpr struct {
  const char* sheet;
  ColumnArray (*build)(const host::Array&);
} kBuilders[] = {
    {"02 kadry", MAKE_ENOVA_KARTOTEKA},
    {"04 niepelnosprawnosc", MAKE_ENOVA_EMERYT},
    {"03 Urzędy skarbowe", MAKE_ENOVA_USY},
    {"07 Urząd skarbowy pracownika", MAKE_ENOVA_USY_PRACOWNIKA},
    {"05 Podatki (koszty)", MAKE_ENOVA_PODATKI_KOSZTY},
    {"05 Podatki (ulga)", MAKE_ENOVA_PODATKI_ULGA},
    {"06 Rachunki bankowe pracownika", MAKE_ENOVA_BANKI},
    {"13 Historia wykształcenia", MAKE_ENOVA_SZKOLA},
    {"16 Nieobecności", [](const host::Array& p) { return MAKE_ENOVA_ABSENCJA(p, "202201"); }},
    {"19 Umowy cywilnoprawne", MAKE_ENOVA_UMOWY_ZLECENIE},
    {"09 Badania", MAKE_ENOVA_BADANIA_LEKARSKIE},
    {"10 Szkolenia BHP", MAKE_ENOVA_BHP},
    {"okresy zatrudnienia", MAKE_ENOVA_OKRESY_ZATR},
};

TEST(SheetsOverTheDemoFirmTest, EveryBuildersWorkTableHoldsRows) {
  test::TempDir dir;
  const std::string home = dir.path() + "/home";
  app::WriteDemoHome(home, app::DemoOptions());
  // The runtime loads settings from the home written just above, and the scope must be in place
  // before the selection and the builders, which receive no runtime.
  host::Runtime runtime(host::Settings::Load(home), std::make_unique<host::ScriptedDialogs>());
  host::RuntimeScope scope(runtime);
  const host::ArrayRef persons = selection::USTAL_TABLICE_PRACOWNIKOW(host::Value("202203"));
  // Without persons no builder could be expected to write rows, so the test stops here and not
  // with a failure for each sheet.
  ASSERT_FALSE(persons->empty());
  const std::string work = runtime.settings().NativePath(runtime.settings().Qsys(2).TextOr());
  for (const auto& b : kBuilders) {
    b.build(*persons);
    // The work table is read right after each build, because the next builder reuses it. WorkRows
    // opens it in a workspace of its own, so a table still selected in the runtime on the next
    // line was left there by the builder.
    EXPECT_FALSE(test::WorkRows(work).empty()) << b.sheet;
    EXPECT_EQ(runtime.tables().Selected(), nullptr) << b.sheet << " left a table open";
  }
}

}  // namespace
}  // namespace zyl::enova
