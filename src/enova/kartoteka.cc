/*
 * Builds the sheet of personal data, one row per visit of the registers' walk over the person
 * list. One table gives every column its header, its type and two sources: one read from pp for
 * employees, one read from up for everyone else. Headers and types shape the sheet frame, while
 * the sources are bound to their registers before the walk starts. On each visit the binding that
 * matches the person fills a new row, and the finished frame supplies the returned columns.
 */
#include "enova/kartoteka.h"

#include <vector>

#include "enova/enova_files.h"
#include "enova/person_registers.h"
#include "selection/kvo_prc.h"
#include "selection/register_columns.h"

namespace zyl::enova {
namespace {

using selection::Cell;
using selection::Day;
using selection::Field;
using selection::IfSet;
using selection::Literal;
using selection::Member;
using selection::Name;
using selection::None;
using selection::Polish;
using selection::Sources;

// The two sources name fields of different tables, and one name can stand for different data in
// them: p12 is the birth date in pp but the identity document's number in up. A field name
// therefore cannot be carried over from one side to the other.
struct Column {
  const char* header;
  const char* type;
  Sources source;  // from pp for an employee, from up for anyone else
};

// The order of the entries is the order of the sheet's columns. The document's kind and its number
// draw on the same field, p36 in pp and p12 in up, so a change to one belongs in the other as
// well. A fixed text has to fit its column: "Dowód osobisty" has 14 characters and fills C14
// exactly.
constexpr Column kColumns[] = {
    {"Class", "C14", {Literal("PracownikFirmy"), Literal("PracownikFirmy")}},
    {"Kod", "C4", {Member("nr"), Member("nr")}},
    {"Last.Nazwisko", "C23", {Member("nazwisko"), Member("nazwisko")}},
    {"Last.Imie", "C20", {Member("imie"), Member("imie")}},
    {"Last.ImieDrugie", "C20", {Name("p9"), Name("p16")}},
    {"Last.ImieOjca", "C20", {Name("p10"), Name("p17")}},
    {"Last.ImieMatki", "C20", {Name("p11"), Name("p18")}},
    {"Last.NazwiskoRodowe", "C31", {Name("p38"), Name("p14")}},
    {"Last.NIP", "C13", {Field("nip"), Field("p11")}},
    {"Last.Dokument.Rodzaj",
     "C14",
     {IfSet("p36", "Dowód osobisty"), IfSet("p12", "Dowód osobisty")}},
    {"Last.Dokument.SeriaNumer", "C9", {Field("p36"), Field("p12")}},
    {"Last.PESEL", "C11", {Member("pesel"), Member("pesel")}},
    {"Last.Obywatelstwo.Nazwa",
     "C20",
     {Polish("kraj", "kraj_kod", "POLSKIE"), Polish("kraj", "kraj_kod", "POLSKIE")}},
    {"Last.Urodzony.Data", "D", {Day("p12"), Day("p19")}},
    {"Last.Urodzony.Miejsce", "C20", {Field("p13"), Field("p20")}},
    {"Last.Adres.Kraj", "C30", {Field("kraj"), Field("kraj")}},
    {"Last.Adres.Wojewodztwo", "C20", {Field("p14"), Field("p21")}},
    {"Last.Adres.Gmina", "C31", {Field("p62"), Field("p28")}},
    {"Last.Adres.Ulica", "C20", {Field("p15"), Field("p22")}},
    {"Last.Adres.NrDomu", "C6", {Field("p16"), Field("p23")}},
    {"Last.Adres.NrLokalu", "C6", {Field("p17"), Field("p24")}},
    {"Last.Adres.Miejscowosc", "C25", {Field("p18"), Field("p25")}},
    {"Last.Adres.KodPocztowyS", "C6", {Field("p19"), Field("p26")}},
    {"Last.Adres.Poczta", "C25", {Field("p20"), Field("p27")}},
    {"Last.Adres.Powiat", "C31", {Field("p63"), Field("p30")}},
    {"Last.Kontakt.TelefonKomorkowy", "C21", {Field("p21"), Field("p31")}},
    // Carried in the import's layout, never filled.
    {"Last.Kontakt.SkrytkaPocztowa", "C1", {None(), None()}},
    {"Last.Adres.Telefon", "C1", {None(), None()}},
    {"Last.Adres.Faks", "C1", {None(), None()}},
    {"Last.AdresZamieszkania.Kraj", "C1", {None(), None()}},
    {"Last.AdresZamieszkania.Wojewodztwo", "C1", {None(), None()}},
    {"Last.AdresZamieszkania.Powiat", "C1", {None(), None()}},
    {"Last.AdresZamieszkania.Ulica", "C1", {None(), None()}},
    {"Last.AdresZamieszkania.NrDomu", "C1", {None(), None()}},
    {"Last.AdresZamieszkania.NrLokalu", "C1", {None(), None()}},
    {"Last.AdresZamieszkania.Miejscowosc", "C1", {None(), None()}},
    {"Last.AdresZamieszkania.KodPocztowy", "C1", {None(), None()}},
    {"Last.AdresZamieszkania.Poczta", "C1", {None(), None()}},
    {"Last.AdresDoKorespondencji.Kraj", "C1", {None(), None()}},
    {"Last.AdresDoKorespondencji.Wojewodztwo", "C1", {None(), None()}},
    {"Last.AdresDoKorespondencji.Powiat", "C1", {None(), None()}},
    {"Last.AdresDoKorespondencji.Ulica", "C1", {None(), None()}},
    {"Last.AdresDoKorespondencji.NrDomu", "C1", {None(), None()}},
    {"Last.AdresDoKorespondencji.NrLokalu", "C1", {None(), None()}},
    {"Last.AdresDoKorespondencji.Miejscowosc", "C1", {None(), None()}},
    {"Last.AdresDoKorespondencji.KodPocztowy", "C1", {None(), None()}},
    {"Last.AdresDoKorespondencji.Poczta", "C1", {None(), None()}},
    {"Last.StNiezdolnDoPracy.Kod", "C1", {None(), None()}},
    {"Last.OddzialNFZ.Kod", "C3", {Field("p52"), Field("p38")}},
    {"Last.OddzialNFZ.OdDnia", "D", {Day("p54"), Day("p40")}},
};
// Adding or dropping a column stops the build until this number is changed with it, so the layout
// cannot change size unnoticed.
static_assert(std::size(kColumns) == 50);

// The columns bound to one register, its fields resolved once.
selection::BoundCells Bind(const host::Table& table, Cell Sources::*which) {
  std::vector<Cell> cells;
  // which selects one side of every entry, and table order is kept, so cell i belongs to the
  // header and type at index i.
  for (const Column& column : kColumns) cells.push_back(column.source.*which);
  return selection::BoundCells(cells, table);
}

}  // namespace

ColumnArray MAKE_ENOVA_KARTOTEKA(const host::Array& persons) {
  std::vector<ColumnSpec> specs;
  for (const Column& c : kColumns) specs.push_back({c.header, c.type});
  SheetFrame frame(specs, NameOf(Delivery::kKadry));

  const PersonRegisters registers;
  // Both sides are bound once here, ahead of the walk, rather than again for every person.
  const selection::BoundCells employee = Bind(registers.pp(), &Sources::employee);
  const selection::BoundCells holder = Bind(registers.up(), &Sources::holder);

  // A miss stands on the blank record: the row keeps the record's members.
  registers.ForEachPerson(persons, [&](const PersonRegisters::Visit& at) {
    frame.NewRow();
    const selection::BoundCells& cells = at.employee ? employee : holder;
    // Cells count from 0 but the frame's columns from 1: cell 0, "Class", goes to column 1, and
    // cell 49, "Last.OddzialNFZ.OdDnia", to column 50.
    for (size_t i = 0; i < cells.size(); ++i)
      frame.Cell(static_cast<int>(i) + 1) = cells.Value(i, at.person);
    frame.StoreRow();
  });
  return frame.Finish();
}

}  // namespace zyl::enova
