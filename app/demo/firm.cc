#include "app/demo/firm.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "app/demo/people.h"
#include "host/catalog.h"
#include "host/table/workspace.h"

namespace zyl::app {
namespace {

using host::Table;
using host::Value;

// A register number as the key fields hold it: digits filling the field.
std::string Key(int number, int width) {
  std::string digits = std::to_string(number);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

int KeyWidth(const host::CatalogTable& table, std::string_view field) {
  for (const host::CatalogField& f : table.fields) {
    if (field == f.name) return f.width;
  }
  return 6;
}

// NIPs as operators type them: every third with dashes (NIP_OK reads both).
std::string StoredNip(const std::string& nip, int number) {
  if (nip.size() != 10 || number % 3 != 0) return nip;
  return nip.substr(0, 3) + "-" + nip.substr(3, 3) + "-" + nip.substr(6, 2) + "-" + nip.substr(8);
}

Value DateOrBlank(host::Date date) { return date.empty() ? Value() : Value(date); }

// Creates every catalogue table of a firm folder and hands the ones the
// demo fills to fill, each open read-write under its alias.
template <typename Fill>
void WriteFirmTables(const std::string& folder, Fill fill) {
  for (const host::CatalogTable& table : host::CatalogTables()) {
    if (table.folder != 1) continue;  // the firm list lives in the firm root
    const std::string path = folder + "/" + table.file;
    host::Workspace::Create(path, host::FieldSpecs(table), table.code_page);
    host::Workspace tables;
    Table& t = tables.Open(path, table.alias, host::OpenMode::kReadWrite);
    fill(table, t);
  }
}

// Both registers hold the foreign identification in the same four fields.
void PutForeignIdentity(const DemoIdentity& w, Table& table) {
  table.Put("obowiazek", w.obowiazek);
  table.Put("rodz_id", w.rodz_id);
  table.Put("kraj_id", w.kraj_id);
  table.Put("nr_id", w.nr_id);
}

void FillEmployees(const DemoFirm& firm, int width, Table& pp) {
  for (const DemoEmployee& e : firm.employees) {
    const DemoIdentity& w = e.who;
    pp.AppendBlank();
    pp.Put("lpp", Key(e.number, width));
    pp.Put("p6", w.pesel);
    pp.Put("nip", StoredNip(w.nip, e.number));
    pp.Put("p7", w.surname);
    pp.Put("p8", w.first_name);
    pp.Put("p9", w.second_name);
    pp.Put("p10", w.father);
    pp.Put("p11", w.mother);
    pp.Put("p12", DateOrBlank(w.birth));
    pp.Put("p13", w.birth_place);
    pp.Put("p29", DateOrBlank(e.left));
    // Foreigners show their own document in nr_id, not in p36.
    pp.Put("p36", w.obowiazek == "2" ? "" : w.id_document);
    pp.Put("p37", w.sex);
    pp.Put("p38", w.family_name);
    pp.Put("kraj", e.kraj);
    pp.Put("kraj_kod", e.kraj_kod);
    PutForeignIdentity(w, pp);
  }
}

void FillHolders(const DemoFirm& firm, int width, Table& up) {
  for (const DemoHolder& h : firm.holders) {
    const DemoIdentity& w = h.who;
    up.AppendBlank();
    up.Put("lpp", Key(h.number, width));
    up.Put("lpp_p", h.employee != 0 ? Value(Key(h.employee, width)) : Value());
    up.Put("p9", w.sex);
    up.Put("p10", w.pesel);
    up.Put("nip", StoredNip(w.nip, h.number));
    up.Put("p13", w.surname);
    up.Put("p14", w.family_name);
    up.Put("p15", w.first_name);
    up.Put("p16", w.second_name);
    up.Put("p17", w.father);
    up.Put("p18", w.mother);
    up.Put("p19", DateOrBlank(w.birth));
    up.Put("p20", w.birth_place);
    up.Put("nr_dok_t", w.id_document);
    up.Put("obyw", h.obyw);
    PutForeignIdentity(w, up);
  }
}

void FillPayroll(const DemoFirm& firm, int width, Table& ph) {
  for (const DemoEmployee& e : firm.employees) {
    for (const std::string& month : PayrollMonths(firm, e)) {
      ph.AppendBlank();
      ph.Put("lpp_p", Key(e.number, width));
      ph.Put("wmc", month);
      ph.Put("zmc", month);
    }
  }
}

// uw, ug and uz: one row per month code of a holder's list.
void FillHolderMonths(const DemoFirm& firm, int width, std::vector<std::string> DemoHolder::*list,
                      const char* field, Table& t) {
  for (const DemoHolder& h : firm.holders) {
    for (const std::string& month : h.*list) {
      t.AppendBlank();
      t.Put("lpp_up", Key(h.number, width));
      t.Put(field, month);
    }
  }
}

void FillContracts(const DemoFirm& firm, int width, Table& um) {
  for (const DemoHolder& h : firm.holders) {
    for (const DemoContract& c : h.contracts) {
      um.AppendBlank();
      um.Put("lpp_up", Key(h.number, width));
      um.Put("p6", DateOrBlank(c.end));
    }
  }
}

void FillCreditors(const DemoFirm& firm, int width, Table& palk) {
  int number = 0;
  for (const DemoCreditor& c : firm.creditors) {
    palk.AppendBlank();
    palk.Put("lpp", Key(++number, width));
    palk.Put("nazwa", c.nazwa);
    palk.Put("ulica", c.ulica);
    palk.Put("nrd", c.nrd);
    palk.Put("nrm", c.nrm);
    palk.Put("pna", c.pna);
    palk.Put("miasto", c.miasto);
    palk.Put("konto", c.konto);
  }
}

void FillGarnishments(const DemoFirm& firm, int width, Table& palu) {
  for (const DemoGarnishment& g : firm.garnishments) {
    palu.AppendBlank();
    palu.Put("lpp_p", Key(g.employee, width));
    palu.Put("lpp_alk", Key(g.creditor, width));
    palu.Put("data", g.data);
    palu.Put("tytul", g.tytul);
    palu.Put("typ", g.typ);
    palu.Put("kwota", g.kwota);
    palu.Put("suma", g.suma);
  }
}

void FillPayouts(const DemoFirm& firm, int width, Table& t) {
  FillHolderMonths(firm, width, &DemoHolder::payouts, "rmc", t);
}
void FillMonthRecords(const DemoFirm& firm, int width, Table& t) {
  FillHolderMonths(firm, width, &DemoHolder::month_records, "wrmc", t);
}
void FillAbsences(const DemoFirm& firm, int width, Table& t) {
  FillHolderMonths(firm, width, &DemoHolder::absences, "wrmc", t);
}

// The tables the demo fills, with the key field whose width numbers take.
struct Filler {
  const char* alias;
  const char* key;
  void (*fill)(const DemoFirm& firm, int key_width, Table& table);
};
constexpr Filler kFillers[] = {
    {"pp", "lpp", FillEmployees},        {"up", "lpp", FillHolders},
    {"ph", "lpp_p", FillPayroll},        {"uw", "lpp_up", FillPayouts},
    {"ug", "lpp_up", FillMonthRecords},  {"uz", "lpp_up", FillAbsences},
    {"um", "lpp_up", FillContracts},     {"palk", "lpp", FillCreditors},
    {"palu", "lpp_p", FillGarnishments},
};

}  // namespace

void WriteDemoFirm(const std::string& folder, const DemoOptions& options) {
  const DemoFirm firm = MakeDemoFirm(options);
  WriteFirmTables(folder, [&](const host::CatalogTable& table, Table& t) {
    for (const Filler& f : kFillers) {
      if (std::string_view(table.alias) == f.alias) f.fill(firm, KeyWidth(table, f.key), t);
    }
  });
}

void WriteEmptyFirm(const std::string& folder) {
  WriteFirmTables(folder, [](const host::CatalogTable&, Table&) {});
}

}  // namespace zyl::app
