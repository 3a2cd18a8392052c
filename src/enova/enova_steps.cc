// The enova export's builders, in the order it runs them: the table the
// driver walks (eksportuj_enova.h).
#include "enova/absencja.h"
#include "enova/badania.h"
#include "enova/banki.h"
#include "enova/eksportuj_enova.h"
#include "enova/emeryt.h"
#include "enova/historia_etatu_xml.h"
#include "enova/kartoteka.h"
#include "enova/komornik.h"
#include "enova/podatki_koszty.h"
#include "enova/podatki_ulga.h"
#include "enova/szkola.h"
#include "enova/umowy_zlecenie.h"
#include "enova/ump_csv.h"
#include "enova/umz_csv.h"
#include "enova/usy.h"
#include "enova/usy_pracownika.h"
#include "enova/working_time_xml.h"

namespace zyl::enova {
namespace {

template <ColumnArray (*Build)(const host::Array&)>
ColumnArray OfPersons(EnovaRun& run) {
  return Build(run.persons);
}

// The garnishment workbook is written by its builder through the office.
ColumnArray Komornik(EnovaRun& run) {
  if (!MAKE_ENOVA_KOMORNIK(run.persons, run.output_folder)) run.books_written = false;
  return {};
}

ColumnArray Absencja(EnovaRun& run) { return MAKE_ENOVA_ABSENCJA(run.persons, run.rmc_abs); }

int EmploymentLists(const host::Array& persons, std::string_view rmc_wyp, int line_limit) {
  return MAKE_ENOVA_UMP_CSV(persons, rmc_wyp, line_limit);
}

constexpr EnovaSheetStep kSheetSteps[] = {
    {"01 Komornik", Komornik, Delivery::kKomornik},
    {nullptr, OfPersons<MAKE_ENOVA_EMERYT>, Delivery::kNiepelnosprawnosc},
    {"03 Wszystkie urzedy...", OfPersons<MAKE_ENOVA_USY>, Delivery::kUrzedySkarbowe},
    {"07 lista urzedow", OfPersons<MAKE_ENOVA_USY_PRACOWNIKA>, Delivery::kUrzadPracownika},
    {"05 koszty", OfPersons<MAKE_ENOVA_PODATKI_KOSZTY>, Delivery::kPodatkiKoszty},
    {"05 ulga", OfPersons<MAKE_ENOVA_PODATKI_ULGA>, Delivery::kPodatkiUlga},
    {"06 banki", OfPersons<MAKE_ENOVA_BANKI>, Delivery::kBanki},
    {"13 wyksztalcenie", OfPersons<MAKE_ENOVA_SZKOLA>, Delivery::kSzkola},
    {"16 absencja", Absencja, Delivery::kNieobecnosci},
    {"19 Zelcenia", OfPersons<MAKE_ENOVA_UMOWY_ZLECENIE>, Delivery::kUmowy},
    {"09 Badania", OfPersons<MAKE_ENOVA_BADANIA_LEKARSKIE>, Delivery::kBadania},
    {"10 BHP", OfPersons<MAKE_ENOVA_BHP>, Delivery::kBhp},
};

// Every delivery after "02 kadry" up to the payroll lists is one step, in the
// table's order: a step cannot name a file twice or skip one.
constexpr bool StepsFollowDeliveries() {
  int next = static_cast<int>(Delivery::kKomornik);
  for (const EnovaSheetStep& step : kSheetSteps) {
    if (static_cast<int>(step.sheet) != next++) return false;
  }
  return next == static_cast<int>(Delivery::kCivilList);
}
static_assert(StepsFollowDeliveries());

constexpr EnovaBuilders kBuilders = {
    .kartoteka = MAKE_ENOVA_KARTOTEKA,
    .sheets = kSheetSteps,
    .umz_csv = MAKE_ENOVA_UMZ_CSV,
    .ump_csv = EmploymentLists,
    .historia_xml = MAKE_ENOVA_HISTORIA_ETATU_XML,
    .working_time_xml = WriteWorkingTimeFiles,
};

}  // namespace

const EnovaBuilders& EnovaExportBuilders() { return kBuilders; }

bool EKSPORTUJ_ENOVA() { return RunEnovaExport(kBuilders); }

}  // namespace zyl::enova
