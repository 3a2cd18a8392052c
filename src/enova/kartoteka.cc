#include "enova/kartoteka.h"

#include <array>
#include <vector>

#include "enova/enova_files.h"
#include "enova/person_registers.h"
#include "host/catalog.h"
#include "host/runtime.h"
#include "host/texts.h"
#include "selection/kvo_prc.h"

namespace zyl::enova {
namespace {

// Where a cell comes from.
enum class Source {
  kNone,   // always empty
  kClass,  // "PracownikFirmy"
  kNr,     // record members
  kNazwisko,
  kImie,
  kPesel,
  kField,         // the register field as stored
  kName,          // PL_1 of the register field
  kDate,          // the register's date field
  kDocumentKind,  // "Dowód osobisty" when the document field is set
  kDocument,      // the document field
  kCitizenship,   // "POLSKIE" when kraj is empty or kraj_kod is "PL"
};

struct Column {
  const char* header;
  const char* type;
  Source source;
  const char* pp;  // the field of an employee's pp record
  const char* up;  // the field of a holder's up record
};

constexpr Column kColumns[] = {
    {"Class", "C14", Source::kClass, "", ""},
    {"Kod", "C4", Source::kNr, "", ""},
    {"Last.Nazwisko", "C23", Source::kNazwisko, "", ""},
    {"Last.Imie", "C20", Source::kImie, "", ""},
    {"Last.ImieDrugie", "C20", Source::kName, "p9", "p16"},
    {"Last.ImieOjca", "C20", Source::kName, "p10", "p17"},
    {"Last.ImieMatki", "C20", Source::kName, "p11", "p18"},
    {"Last.NazwiskoRodowe", "C31", Source::kName, "p38", "p14"},
    {"Last.NIP", "C13", Source::kField, "nip", "p11"},
    {"Last.Dokument.Rodzaj", "C14", Source::kDocumentKind, "p36", "p12"},
    {"Last.Dokument.SeriaNumer", "C9", Source::kDocument, "p36", "p12"},
    {"Last.PESEL", "C11", Source::kPesel, "", ""},
    {"Last.Obywatelstwo.Nazwa", "C20", Source::kCitizenship, "", ""},
    {"Last.Urodzony.Data", "D", Source::kDate, "p12", "p19"},
    {"Last.Urodzony.Miejsce", "C20", Source::kField, "p13", "p20"},
    {"Last.Adres.Kraj", "C30", Source::kField, "kraj", "kraj"},
    {"Last.Adres.Wojewodztwo", "C20", Source::kField, "p14", "p21"},
    {"Last.Adres.Gmina", "C31", Source::kField, "p62", "p28"},
    {"Last.Adres.Ulica", "C20", Source::kField, "p15", "p22"},
    {"Last.Adres.NrDomu", "C6", Source::kField, "p16", "p23"},
    {"Last.Adres.NrLokalu", "C6", Source::kField, "p17", "p24"},
    {"Last.Adres.Miejscowosc", "C25", Source::kField, "p18", "p25"},
    {"Last.Adres.KodPocztowyS", "C6", Source::kField, "p19", "p26"},
    {"Last.Adres.Poczta", "C25", Source::kField, "p20", "p27"},
    {"Last.Adres.Powiat", "C31", Source::kField, "p63", "p30"},
    {"Last.Kontakt.TelefonKomorkowy", "C21", Source::kField, "p21", "p31"},
    // Carried in the import's layout, never filled.
    {"Last.Kontakt.SkrytkaPocztowa", "C1", Source::kNone, "", ""},
    {"Last.Adres.Telefon", "C1", Source::kNone, "", ""},
    {"Last.Adres.Faks", "C1", Source::kNone, "", ""},
    {"Last.AdresZamieszkania.Kraj", "C1", Source::kNone, "", ""},
    {"Last.AdresZamieszkania.Wojewodztwo", "C1", Source::kNone, "", ""},
    {"Last.AdresZamieszkania.Powiat", "C1", Source::kNone, "", ""},
    {"Last.AdresZamieszkania.Ulica", "C1", Source::kNone, "", ""},
    {"Last.AdresZamieszkania.NrDomu", "C1", Source::kNone, "", ""},
    {"Last.AdresZamieszkania.NrLokalu", "C1", Source::kNone, "", ""},
    {"Last.AdresZamieszkania.Miejscowosc", "C1", Source::kNone, "", ""},
    {"Last.AdresZamieszkania.KodPocztowy", "C1", Source::kNone, "", ""},
    {"Last.AdresZamieszkania.Poczta", "C1", Source::kNone, "", ""},
    {"Last.AdresDoKorespondencji.Kraj", "C1", Source::kNone, "", ""},
    {"Last.AdresDoKorespondencji.Wojewodztwo", "C1", Source::kNone, "", ""},
    {"Last.AdresDoKorespondencji.Powiat", "C1", Source::kNone, "", ""},
    {"Last.AdresDoKorespondencji.Ulica", "C1", Source::kNone, "", ""},
    {"Last.AdresDoKorespondencji.NrDomu", "C1", Source::kNone, "", ""},
    {"Last.AdresDoKorespondencji.NrLokalu", "C1", Source::kNone, "", ""},
    {"Last.AdresDoKorespondencji.Miejscowosc", "C1", Source::kNone, "", ""},
    {"Last.AdresDoKorespondencji.KodPocztowy", "C1", Source::kNone, "", ""},
    {"Last.AdresDoKorespondencji.Poczta", "C1", Source::kNone, "", ""},
    {"Last.StNiezdolnDoPracy.Kod", "C1", Source::kNone, "", ""},
    {"Last.OddzialNFZ.Kod", "C3", Source::kField, "p52", "p38"},
    {"Last.OddzialNFZ.OdDnia", "D", Source::kDate, "p54", "p40"},
};
constexpr int kColumnCount = static_cast<int>(std::size(kColumns));
static_assert(kColumnCount == 50);

// One register with its fields resolved once.
struct Register {
  host::Table* table;
  std::array<int, kColumnCount> field{};  // 0: the column reads no field
  int kraj;
  int kraj_kod;

  Register(host::Table& t, const char* Column::*which) : table(&t) {
    for (int i = 0; i < kColumnCount; ++i) {
      const char* name = kColumns[i].*which;
      field[i] = *name ? t.RequireField(name) : 0;
    }
    kraj = t.RequireField("kraj");
    kraj_kod = t.RequireField("kraj_kod");
  }
};

void FillRow(SheetFrame& frame, const selection::Person& person, const Register& reg) {
  const host::Table& t = *reg.table;
  for (int i = 0; i < kColumnCount; ++i) {
    host::Value& cell = frame.Cell(i + 1);
    switch (kColumns[i].source) {
      case Source::kNone:
        break;
      case Source::kClass:
        cell = "PracownikFirmy";
        break;
      case Source::kNr:
        cell = person.nr();
        break;
      case Source::kNazwisko:
        cell = person.nazwisko();
        break;
      case Source::kImie:
        cell = person.imie();
        break;
      case Source::kPesel:
        cell = person.pesel();
        break;
      case Source::kField:
      case Source::kDocument:
        cell = t.Text(reg.field[i]);
        break;
      case Source::kName:
        cell = host::PL_1(t.Text(reg.field[i]));
        break;
      case Source::kDate:
        cell = t.DateOf(reg.field[i]);
        break;
      case Source::kDocumentKind:
        if (!host::Trim(t.Text(reg.field[i])).empty()) cell = "Dowód osobisty";
        break;
      case Source::kCitizenship:
        if (host::Trim(t.Text(reg.kraj)).empty() || host::Trim(t.Text(reg.kraj_kod)) == "PL") {
          cell = "POLSKIE";
        }
        break;
    }
  }
}

}  // namespace

ColumnArray MAKE_ENOVA_KARTOTEKA(const host::Array& persons) {
  std::vector<ColumnSpec> specs;
  for (const Column& c : kColumns) specs.push_back({c.header, c.type});
  SheetFrame frame(specs, NameOf(Delivery::kKadry));

  const PersonRegisters registers;
  const Register employee(registers.pp(), &Column::pp);
  const Register holder(registers.up(), &Column::up);

  // A miss stands on the blank record: the row keeps the record's members.
  registers.ForEachPerson(persons, [&](const PersonRegisters::Visit& at) {
    frame.NewRow();
    FillRow(frame, at.person, at.employee ? employee : holder);
    frame.StoreRow();
  });
  return frame.Finish();
}

}  // namespace zyl::enova
