/*
 * Builds the workbook from constant tables: one header table per filled worksheet, gathered in
 * kLayout in worksheet order. MakeCdnTemplate starts Excel, brings a new workbook up to the
 * required number of sheets, then names each sheet and writes its row 1 from the layout entry of
 * the same position. It saves and closes the workbook before it ends Excel. TemplateLayout hands
 * out the same tables, so a caller reads exactly the layout that the workbook is made from.
 */
#include "cdn/cdn_template.h"

#include <memory>
#include <string>
#include <utility>

#include "cdn/cdn_frame.h"
#include "host/office/office.h"
#include "host/office/office_step.h"
#include "host/runtime/dialogs.h"

namespace zyl::cdn {
namespace {

// Worksheet 1: the persons, employees and contract holders alike.
constexpr TemplateHeader kPersons[] = {
    {1, "Lp."},
    {2, "Kod osoby"},
    {3, "Nazwisko"},
    {4, "Imię"},
    {5, "Drugie imię"},
    {6, "Data urodzenia"},
    {7, "Miejsce urodzenia"},
    {8, "Imię ojca"},
    {9, "Imię matki"},
    {10, "Nazwisko rodowe"},
    {11, nullptr},
    {12, "Płeć"},
    {13, "PESEL"},
    {14, "NIP"},
    {15, "Dokument tożsamości"},
    {16, nullptr},
    {19, nullptr},
    {20, nullptr},
    {21, nullptr},
    {22, nullptr},
    {25, "Kraj"},
    {26, "Województwo"},
    {27, "Powiat"},
    {28, "Gmina"},
    {29, "Miejscowość"},
    {30, "Ulica"},
    {31, "Numer domu"},
    {32, "Numer lokalu"},
    {33, "Kod pocztowy"},
    {34, "Poczta"},
    {35, nullptr},
    {36, nullptr},
    {37, "Telefon komórkowy"},
    {38, nullptr},
    {39, nullptr},
    {40, nullptr},
    {41, nullptr},
    {42, nullptr},
    {43, nullptr},
    {44, nullptr},
    {45, nullptr},
    {46, nullptr},
    {47, nullptr},
    {48, nullptr},
    {49, nullptr},
    {50, nullptr},
    {51, nullptr},
    {52, nullptr},
    {53, nullptr},
    {54, nullptr},
    {55, nullptr},
    {56, nullptr},
    {57, nullptr},
    {58, "Początek umowy"},
    {59, "Koniec umowy"},
    {60, nullptr},
    {61, "Rodzaj umowy"},
    {62, "Stanowisko"},
    {63, "Wymiar etatu: licznik"},
    {64, "Wymiar etatu: mianownik"},
    {65, "Rodzaj stawki"},
    {66, nullptr},
    {67, "Stawka"},
    {68, nullptr},
    {69, nullptr},
    {71, "Kod tytułu ubezpieczenia"},
    {72, "Prawo do emerytury lub renty"},
    {73, "Stopień niepełnosprawności"},
    {74, "Stopień niepełnosprawności od"},
    {75, "Stopień niepełnosprawności do"},
    {76, nullptr},
    {77, nullptr},
    {78, nullptr},
    {79, nullptr},
    {80, nullptr},
    {81, nullptr},
    {82, nullptr},
    {83, nullptr},
    {85, nullptr},
    {87, nullptr},
    {89, nullptr},
    {91, nullptr},
    {94, nullptr},
    {97, "Kod zawodu"},
    {98, "Oddział NFZ"},
    {99, "Oddział NFZ od"},
    {100, nullptr},
    {103, nullptr},
    {104, "Termin badań okresowych"},
    {105, "Koszty uzyskania przychodu"},
    {106, "Ulga podatkowa"},
    {107, nullptr},
    {108, "Kod urzędu skarbowego zleceniobiorcy"},
    {109, nullptr},
    {110, "Kod urzędu skarbowego"},
    {111, "Urząd skarbowy: miejscowość"},
    {112, "Urząd skarbowy: ulica"},
    {113, "Urząd skarbowy: numer domu"},
    {114, "Urząd skarbowy: kod pocztowy"},
    {115, nullptr},
    {116, nullptr},
    {117, nullptr},
};

// Columns 10 to 14 have no entry, so their cells in row 1 stay empty. Each entry names its column,
// which lets a table have gaps without filler entries.
constexpr TemplateHeader kPayments[] = {
    {1, "Lp."},   {2, "Kod osoby"},       {3, "Nazwisko"},        {4, "Imię"},
    {5, nullptr}, {6, "Forma płatności"}, {7, nullptr},           {8, "Numer rozliczeniowy banku"},
    {9, "Bank"},  {15, nullptr},          {16, "Numer rachunku"}, {17, "Udział procentowy"},
};

// Runs from 1 to 11 without a gap; column 10 has no text of its own and gets "Kolumna 10".
constexpr TemplateHeader kAbsences[] = {
    {1, "Lp."},
    {2, "Kod osoby"},
    {3, "Nazwisko"},
    {4, "Imię"},
    {5, "Rodzaj nieobecności"},
    {6, "Opis nieobecności"},
    {7, "Od"},
    {8, "Do"},
    {9, "Zwolnienie lekarskie"},
    {10, nullptr},
    {11, "Urlop na żądanie"},
};

// Column 7 has an entry although it has no text, so it is headed "Kolumna 7" and not left blank.
constexpr TemplateHeader kHolidayBases[] = {
    {1, "Lp."},     {2, "Kod osoby"}, {3, "Nazwisko"}, {4, "Imię"},
    {5, "Miesiąc"}, {6, "Rok"},       {7, nullptr},    {8, "Podstawa urlopu"},
};

// Must stay in step with SicknessBases, which fills 5 to 12 in every row and then either 13 or 14.
// January 2005 is the last month for 13; February 2005 already belongs to 14.
constexpr TemplateHeader kSicknessBases[] = {
    {1, "Lp."},
    {2, "Kod osoby"},
    {3, "Nazwisko"},
    {4, "Imię"},
    {5, "Miesiąc"},
    {6, "Rok"},
    {7, nullptr},
    {8, "Podstawa chorobowego"},
    {9, nullptr},
    {10, nullptr},
    {11, nullptr},
    {12, nullptr},
    {13, "Kwota do lutego 2005"},
    {14, "Kwota od lutego 2005"},
};

// Captions repeat because the sum table of this balance puts one field in several columns: p14 in
// 9 and 12, p15 in 15, 17, 19 and 21. Columns 23 and 24 need headers too, since BalanceRows writes
// 0 there.
constexpr TemplateHeader kZusBalance[] = {
    {1, "Lp."},
    {2, "Kod osoby"},
    {3, "Nazwisko"},
    {4, "Imię"},
    {5, "Miesiąc"},
    {6, "Rok"},
    {7, nullptr},
    {8, nullptr},
    {9, "Podstawa emerytalna i rentowa"},
    {10, "Emerytalna pracownika"},
    {11, "Emerytalna pracodawcy"},
    {12, "Podstawa emerytalna i rentowa"},
    {13, "Rentowa pracownika"},
    {14, "Rentowa pracodawcy"},
    {15, "Podstawa chorobowa"},
    {16, "Chorobowa"},
    {17, "Podstawa chorobowa"},
    {18, "Wypadkowa"},
    {19, "Podstawa chorobowa"},
    {20, "Fundusz Pracy"},
    {21, "Podstawa chorobowa"},
    {22, "FGŚP"},
    {23, nullptr},
    {24, nullptr},
    {25, "Podstawa zdrowotna"},
    {26, "Zdrowotna odliczana"},
    {27, "Zdrowotna nieodliczana"},
};

// Ends at 11, the row size of the PIT-11 balance. Columns 7 and 8 hold its two constants, 9 the
// sum of p8, p9 and p10.
constexpr TemplateHeader kPitBalance[] = {
    {1, "Lp."},
    {2, "Kod osoby"},
    {3, "Nazwisko"},
    {4, "Imię"},
    {5, "Miesiąc"},
    {6, "Rok"},
    {7, nullptr},
    {8, nullptr},
    {9, "Przychód"},
    {10, nullptr},
    {11, "Zaliczki przekazane do urzędu skarbowego"},
};

// Columns 7 and 8 split the pay: with p8 + p9 = 3000 and p53 + p55 + p57 = 500, a record adds 2500
// to 7 and 500 to 8. Columns 10 and 11 belong to no sum but are written as 0, so they have
// headers.
constexpr TemplateHeader kRp7Balance[] = {
    {1, "Lp."},
    {2, "Kod osoby"},
    {3, "Nazwisko"},
    {4, "Imię"},
    {5, "Miesiąc"},
    {6, "Rok"},
    {7, "Wynagrodzenie bez premii i składników"},
    {8, "Premie i składniki"},
    {9, "Zasiłki"},
    {10, nullptr},
    {11, nullptr},
};

// Column 19 has no entry and keeps an empty header cell between 18 and 20.
constexpr TemplateHeader kEmploymentHistory[] = {
    {1, "Lp."},
    {2, "Kod osoby"},
    {3, "Nazwisko"},
    {4, "Imię"},
    {5, "Obowiązuje od"},
    {6, "Obowiązuje do"},
    {7, "Początek umowy"},
    {8, "Koniec umowy"},
    {9, nullptr},
    {10, "Rodzaj umowy"},
    {11, "Stanowisko"},
    {12, "Wymiar etatu: licznik"},
    {13, "Wymiar etatu: mianownik"},
    {14, "Rodzaj stawki"},
    {15, nullptr},
    {16, "Stawka"},
    {17, nullptr},
    {18, nullptr},
    {20, nullptr},
};

// The position in this table is the worksheet number less one. The entries without headers keep
// the later sheets at their numbers: without "Arkusz 10", the RP-7 balance would move from
// worksheet 11 to 10.
constexpr TemplateSheet kLayout[] = {
    {"Osoby", kPersons},
    {"Arkusz 2", {}},
    {"Arkusz 3", {}},
    {"Płatności", kPayments},
    {"Nieobecności", kAbsences},
    {"Podstawy urlopu", kHolidayBases},
    {"Podstawy chorobowego", kSicknessBases},
    {"Bilans ZUS", kZusBalance},
    {"Bilans PIT-11", kPitBalance},
    {"Arkusz 10", {}},
    {"Bilans RP-7", kRp7Balance},
    {"Historia etatu", kEmploymentHistory},
};
// The loop in MakeCdnTemplate indexes kLayout up to kTemplateSheets, so a differing size would
// read past the table or drop its last sheets; this stops the build instead.
static_assert(std::size(kLayout) == kTemplateSheets);

}  // namespace

// The span points at constants with static lifetime, so it stays valid for the whole run.
std::span<const TemplateSheet> TemplateLayout() { return kLayout; }

bool MakeCdnTemplate(std::string_view path) {
  long pid = 0;
  std::unique_ptr<host::Application> app = host::StartExcel(&pid);
  // Nothing has been created at this point, so there is nothing to close or end.
  if (!app) return false;
  // How many sheets a new Excel workbook has depends on the user's settings, so the loop below
  // tops up to the count instead of adding a fixed number.
  host::Workbook& book = app->workbooks().add();
  while (book.worksheet_count() < kTemplateSheets) book.AddWorksheet();
  // Worksheets count from 1 and the table from 0, hence n - 1.
  for (int n = 1; n <= kTemplateSheets; ++n) {
    const TemplateSheet& layout = kLayout[n - 1];
    host::Worksheet& sheet = book.worksheets(n);
    sheet.set_name(layout.name);
    // For a sheet with an empty span the loop does nothing, and the sheet gets only its name.
    for (const TemplateHeader& header : layout.headers) {
      // The null test has to come first, because a std::string must not be built from a null
      // pointer. Column 11 of the first sheet becomes "Kolumna 11" this way.
      const std::string text = header.text != nullptr ? std::string(header.text)
                                                      : "Kolumna " + std::to_string(header.column);
      sheet.Cells(1, header.column).set_value(text);
    }
  }
  // Excel stores the active sheet in the file, so the saved template opens on the persons.
  book.worksheets(1).Activate();
  book.saveas(path, host::kXlExcel8);
  book.close();
  // Takes over the application object together with the process id that StartExcel filled in.
  host::EndExcel(std::move(app), pid, 0);
  return true;
}

}  // namespace zyl::cdn
