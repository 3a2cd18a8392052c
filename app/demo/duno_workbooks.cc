// The person list shows every rule of the matching: employees, one of two
// employee records of one PESEL, a person in both registers, a contract
// holder only, an unknown PESEL, an empty PESEL cell, a duplicate row, a
// PESEL kept as a number, an old mark on a person who is found, and the
// list's end (an empty number cell) with one more row below it.
#include "app/demo/duno_workbooks.h"

#include <memory>
#include <set>
#include <vector>

#include "host/lib/dates.h"
#include "host/office/office.h"

namespace zyl::app {
namespace {

using host::Value;

struct PersonRow {
  std::string surname, first_name, pesel;
  bool pesel_as_number = false;
  const char* old_mark = "";
};

constexpr const char* kNotFound = "Brak pracownika w Zyl";

// Employees who turn 26 within the export's months, first.
bool Young(const DemoEmployee& e) {
  const host::Date until = host::DO_KIEDY_ZWOLNIONY(e.who.birth);
  return !until.empty() && until >= host::Date::FromYmd(2021, 9, 1) &&
         until <= host::Date::FromYmd(2022, 12, 31);
}

std::vector<PersonRow> PersonRows(const DemoFirm& firm) {
  std::vector<PersonRow> rows;
  std::set<std::string> employee_pesels;
  for (const DemoEmployee& e : firm.employees) employee_pesels.insert(e.who.pesel);
  auto row = [](const DemoIdentity& who) {
    return PersonRow{who.surname, who.first_name, who.pesel};
  };
  // The first employee: his PESEL is also that of the second record.
  rows.push_back(row(firm.employees.front().who));
  rows.back().old_mark = kNotFound;
  const DemoEmployee* young = nullptr;
  for (const DemoEmployee& e : firm.employees) {
    if (!Young(e)) continue;
    rows.push_back(row(e.who));
    if (young == nullptr) young = &e;
  }
  for (const DemoHolder& h : firm.holders) {
    if (h.employee != 0) {
      rows.push_back(row(h.who));  // in both registers
      break;
    }
  }
  for (const DemoHolder& h : firm.holders) {
    if (h.employee == 0 && !h.who.pesel.empty() && !employee_pesels.contains(h.who.pesel)) {
      rows.push_back(row(h.who));  // a contract holder only
      break;
    }
  }
  rows.push_back({"Obcy", "Jan", "99999999999"});  // in neither register
  rows.push_back({"Bezpesela", "Anna", ""});
  if (young != nullptr) rows.push_back(row(young->who));  // a duplicate row
  // A few more employees, one PESEL kept as a number.
  int more = 0;
  for (const DemoEmployee& e : firm.employees) {
    if (e.number < 3 || Young(e) || e.who.pesel.size() != 11 || more >= 4) continue;
    if (e.number % 4 != 1) continue;
    rows.push_back(row(e.who));
    rows.back().pesel_as_number = more++ == 0;
  }
  return rows;
}

void WritePersons(host::Application& app, const std::string& path, const DemoFirm& firm) {
  host::Workbook& book = app.workbooks().add();
  host::Worksheet& sheet = book.worksheets(1);
  sheet.set_name("Osoby");
  sheet.Cells(1, 1).set_value("Lista osób do eksportu DUNO");
  const char* headers[] = {"Lp.", "Numer", "Dział", "Nazwisko", "Imię", "Uwagi", "PESEL", "Status"};
  for (int c = 0; c < 8; ++c) sheet.Cells(2, c + 1).set_value(headers[c]);
  const std::vector<PersonRow> rows = PersonRows(firm);
  int row = 3;
  for (const PersonRow& p : rows) {
    sheet.Cells(row, 1).set_value(row - 2);
    sheet.Cells(row, 2).set_value(100 + row - 2);
    sheet.Cells(row, 4).set_value(p.surname);
    sheet.Cells(row, 5).set_value(p.first_name);
    if (p.pesel_as_number) {
      sheet.Cells(row, 7).set_value(std::stod(p.pesel));
      sheet.Range(sheet.Cells(row, 7), sheet.Cells(row, 7)).set_Numberformat("00000000000");
    } else if (!p.pesel.empty()) {
      sheet.Cells(row, 7).set_value(p.pesel);
    }
    sheet.Cells(row, 8).set_value(p.old_mark);
    ++row;
  }
  // The list ends at a row without a number; the row below is not read.
  sheet.Cells(row, 4).set_value("Koniec listy");
  sheet.Cells(row + 1, 2).set_value(999);
  sheet.Cells(row + 1, 4).set_value("Poniżej");
  sheet.Cells(row + 1, 7).set_value("99999999998");
  book.saveas(path);
  book.close();
}

// Row 14 names the columns the export fills.
constexpr const char* kPayrollHeaders[] = {
    "PESEL/Nazwisko/Imię",
    "Rodzaj",
    "Typ",
    "Numer",
    "Data od",
    "Data wypłaty",
    "Brutto",
    "KUP",
    "Ulga",
    "KUP 50%",
    "Przychód 50%",
    "Zaliczka",
    "Zdrowotna",
    "Emerytalna",
    "Rentowa",
    "Chorobowa",
    "Podstawa E/R",
    "Podstawa C",
    "Podstawa Z",
    "Podstawa FGŚP",
    "Wypadkowa",
    "FP",
    "FGŚP",
    "Zdrowotna odl.",
    "Rentowa pracodawcy",
    "Podstawa urlopowa",
    "Premia udział",
    "Premia",
    "Podstawa chorobowa",
    "Różnica",
    "Godziny",
};

void WritePayrollTemplate(host::Application& app, const std::string& path) {
  host::Workbook& book = app.workbooks().add();
  while (book.worksheet_count() < 2) book.AddWorksheet();
  host::Worksheet& data = book.worksheets(1);
  data.set_name("Dane");
  data.Cells(1, 1).set_value("Dane płacowe do programu DUNO");
  data.Cells(2, 1).set_value("Wiersze od 15. wypełnia eksport; wierszy 1-14 nie zmienia.");
  for (int c = 0; c < static_cast<int>(std::size(kPayrollHeaders)); ++c) {
    data.Cells(14, c + 1).set_value(kPayrollHeaders[c]);
  }
  host::Worksheet& help = book.worksheets(2);
  help.set_name("Instrukcja");
  help.Cells(1, 1).set_value("Instrukcja");
  help.Cells(2, 1).set_value("1. Uzupełnij osoby.xls: numer w kolumnie B, PESEL w kolumnie G.");
  help.Cells(3, 1).set_value("2. Uruchom eksport: zyl duno.");
  help.Cells(4, 1).set_value("3. Osoby spoza firmy są oznaczone w kolumnie H pliku osoby.xls.");
  data.Activate();
  book.saveas(path);
  book.close();
}

}  // namespace

bool WriteDunoWorkbooks(const std::string& folder, const DemoFirm& firm) {
  std::unique_ptr<host::Application> app = host::Application::Create();
  if (!app) return false;
  WritePersons(*app, folder + "/osoby.xls", firm);
  WritePayrollTemplate(*app, folder + "/dane.xlsx");
  app->quit();
  return true;
}

}  // namespace zyl::app
