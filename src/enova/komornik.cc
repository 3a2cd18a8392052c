/*
 * Drives Excel to build a workbook of two linked sheets: the creditors of palk, then the
 * garnishments of the chosen persons. Both sheets derive a creditor's code from his palk record
 * number, which is what ties a garnishment row to its creditor. The first pass reads palk in
 * record order and the second seeks in it by key, so the order is switched in between. Rows go to
 * the active sheet, so each sheet must be activated before its headers and rows are written.
 */
#include "enova/komornik.h"

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "enova/enova_files.h"
#include "enova/sheet_frame.h"
#include "host/lib/catalog.h"
#include "host/lib/texts.h"
#include "host/office/office.h"
#include "host/office/office_step.h"
#include "host/runtime/pause.h"
#include "host/runtime/qsys.h"
#include "host/runtime/runtime.h"
#include "host/table/key_walk.h"
#include "selection/alias_closer.h"
#include "selection/kvo_prc.h"

namespace zyl::enova {
namespace {

constexpr const char* kCreditorHeaders[] = {
    "Kod",
    "NazwaFormatowana",
    "Adres.Linia1",
    "Adres.Linia2",
    "Rachunki:Class",
    "Rachunki:Rachunek.Numer.Pełny",
    "Kategorie:Kategoria:ID",
};

constexpr const char* kGarnishmentHeaders[] = {
    "Pracownik:Class",
    "Pracownik:Kod",
    "Rozliczenie.Odbiorca:Class",
    "Rozliczenie.Odbiorca:Kod",
    "Data",
    "NumerSprawy",
    "Element:Nazwa",
    "Rodzaj",
    "Last.Kwota",
    "Last.DepozytKomorniczy",
    "Rozliczenie",
};

// The columns are fitted while only row 1 is filled, so their widths follow the headers and not
// the data written later.
template <size_t N>
void WriteHeaders(host::Worksheet& sheet, const char* const (&headers)[N]) {
  for (size_t j = 0; j < N; ++j) sheet.Cells(1, static_cast<int>(j) + 1).set_value(headers[j]);
  for (size_t j = 0; j < N; ++j) sheet.columns(static_cast<int>(j) + 1).autofit();
}

// The code comes from the record number, not from the row counter: with no record passed over,
// record 7 lands on row 8 as "K007".
void WriteCreditors(host::Worksheet& sheet, host::Table& palk) {
  int row = 2;
  for (palk.GoTop(); !palk.Eof(); palk.Skip(), ++row) {
    sheet.Cells(row, 1).set_value(CreditorCode(palk.RecNo()));
    sheet.Cells(row, 2).set_value(palk.Text("nazwa"));
    sheet.Cells(row, 3).set_value(host::Trim(palk.Text("ulica")) + " " +
                                  host::NRD_NRM(palk.Text("nrd"), palk.Text("nrm")));
    // The outer Trim removes the joining space when pna or miasto is blank.
    sheet.Cells(row, 4).set_value(
        host::Trim(host::Trim(palk.Text("pna")) + " " + palk.Text("miasto")));
    sheet.Cells(row, 5).set_value("RachunekBankowyKontrahenta");
    const std::string account = AccountForm(palk.Text("konto"));
    if (!account.empty()) sheet.Cells(row, 6).set_value(account);
    sheet.Cells(row, 7).set_value("1");
  }
}

void WriteGarnishments(host::Worksheet& sheet, const host::Array& persons, host::Table& palu,
                       host::Table& palk) {
  int row = 2;
  for (const host::Value& item : persons) {
    const selection::Person person(item.object());
    if (!SheetTakesPerson(person, true)) continue;
    // The row moves on per garnishment, not per person: somebody without records takes no row, and
    // somebody with three takes three consecutive ones.
    for (host::KeyWalk walk(palu, "lpp_p", person.lpp_p()); walk.Valid(); walk.Next(), ++row) {
      // A creditor key not in palk names no creditor: the code stays empty.
      const bool found = palk.Seek(palu.Text("lpp_alk"));
      // What is still to be collected; a total paid beyond the sum is written as zero, so 1000
      // less 1200 gives 0, not -200.
      const double amount = palu.Number("kwota") - palu.Number("suma");
      // The order must match kGarnishmentHeaders, eleven entries in both, since cells and headers
      // are paired by position alone.
      const host::Value cells[] = {
          host::Value("PracownikFirmy"),
          host::Value(person.nr()),
          host::Value("Kontrahent"),
          host::Value(found ? CreditorCode(palk.RecNo()) : std::string()),
          host::Value(palu.DateOf("data")),
          host::Value(palu.Text("tytul")),
          host::Value(palu.Text("typ") == "1" ? "Alimenty" : "Zajęcie komornicze"),
          host::Value("Kwota"),
          host::Value(amount < 0 ? 0.0 : amount),
          host::Value("true"),
          host::Value("RozliczenieDodatku"),
      };
      for (size_t j = 0; j < std::size(cells); ++j) {
        sheet.Cells(row, static_cast<int>(j) + 1).set_value(cells[j]);
      }
    }
  }
}

}  // namespace

std::string CreditorCode(uint32_t recno) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%03u", recno);
  return std::string("K") + digits;
}

// Separators are dropped first, so "12 3456 7890" gives "PL-12-34567890". A single digit "5" gives
// "PL-5-"; without the size test substr(2) would throw there.
std::string AccountForm(std::string_view konto) {
  const std::string digits = host::ONLY_NUM(konto);
  if (digits.empty()) return "";
  return "PL-" + digits.substr(0, 2) + "-" + (digits.size() > 2 ? digits.substr(2) : "");
}

bool MAKE_ENOVA_KOMORNIK(const host::Array& persons, std::string_view output_folder) {
  long pid = 0;
  std::unique_ptr<host::Application> app = host::StartExcel(&pid);
  if (!app) return false;

  host::Workbook& book = app->workbooks().add();
  // The office may make a new workbook with one sheet; ours has two.
  while (book.worksheet_count() < 2) book.AddWorksheet();
  book.worksheets(1).set_name("Komornik");
  book.worksheets(2).set_name("Zajęcia wynagrodzenia");
  book.worksheets(1).Activate();
  WriteHeaders(book.ActiveSheet(), kCreditorHeaders);

  {  // the tables close here also when a row fails
    const std::string firm = host::FirmFolder();
    selection::AliasCloser close_palk("palk");
    host::Table& palk = host::OTWORZ(firm, "p_alk.dbf", "palk", "lpp");
    palk.SetOrder("");
    WriteCreditors(book.ActiveSheet(), palk);
    // WriteGarnishments seeks palk by the lpp_alk key, which needs this order back after the pass
    // in record order.
    palk.SetOrder("lpp");

    book.worksheets(2).Activate();
    host::PAUSE(10);
    WriteHeaders(book.ActiveSheet(), kGarnishmentHeaders);
    selection::AliasCloser close_palu("palu");
    host::Table& palu = host::OTWORZ(firm, "p_alu.dbf", "palu", "ppp");
    WriteGarnishments(book.ActiveSheet(), persons, palu, palk);
  }

  host::PAUSE(15);
  // Folder and name are joined without a separator, so output_folder must end with its own.
  book.saveas(std::string(output_folder) + kKomornikBook, host::kXlWorkbookNormal);
  host::PAUSE(20);
  book.close();
  // The book belongs to the application, so it is closed before app is given away; pid is the one
  // StartExcel filled in.
  host::EndExcel(std::move(app), pid);
  return true;
}

}  // namespace zyl::enova
