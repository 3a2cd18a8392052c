#include "selection/selection.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "host/base/error.h"
#include "host/lib/catalog.h"
#include "host/lib/checks.h"
#include "host/lib/dates.h"
#include "host/lib/texts.h"
#include "host/runtime/class_registry.h"
#include "host/runtime/dialogs.h"
#include "host/table/table.h"
#include "selection/alias_closer.h"
#include "selection/candidate.h"
#include "selection/kvo_prc.h"
#include "selection/person_index.h"

namespace zyl::selection {
namespace {

constexpr int kTinWidth = 20;

// The fields of one register that the passes read, by position.
struct Register {
  Register(host::Table& t, const char* pesel_field, const char* surname_field,
           const char* name_field)
      : table(t),
        lpp(t.RequireField("lpp")),
        pesel(t.RequireField(pesel_field)),
        nip(t.RequireField("nip")),
        surname(t.RequireField(surname_field)),
        name(t.RequireField(name_field)),
        obowiazek(t.RequireField("obowiazek")),
        rodz_id(t.RequireField("rodz_id")),
        kraj_id(t.RequireField("kraj_id")),
        nr_id(t.RequireField("nr_id")) {}

  host::Table& table;
  int lpp, pesel, nip, surname, name, obowiazek, rodz_id, kraj_id, nr_id;
};

// A key as stored; a blank one is "no key".
std::string Key(const host::Table& table, int pos) {
  std::string key = table.Text(pos);
  return host::IsBlank(key) ? std::string() : key;
}

// The identifier test; fills the candidate's names and identity on success.
bool Identify(const Register& r, Candidate* person) {
  const host::Table& t = r.table;
  std::string tin;
  // The raw bytes answer the blank tests; texts are made only for a TIN.
  if (host::TrimRight(t.Raw(r.obowiazek)) == "2" && !host::IsBlank(t.Raw(r.nr_id)) &&
      !host::IsBlank(t.Raw(r.kraj_id))) {
    tin = host::PadRight(t.Text(r.rodz_id) + t.Text(r.kraj_id) + t.Text(r.nr_id), kTinWidth);
  }
  const std::string pesel = t.Text(r.pesel);
  const std::string nip = t.Text(r.nip);
  if (!host::PESEL_OK(pesel, 1) && !host::NIP_OK(nip, 1) && tin.empty()) return false;
  person->nazwisko = host::PL_1(t.Text(r.surname));
  person->imie = host::PL_1(t.Text(r.name));
  person->keys.pesel = host::ONLY_NUM(pesel);
  person->keys.nip = host::ONLY_NUM(nip);
  person->keys.tin = tin;
  return true;
}

void AddHolder(Candidate& person, const std::string& lpp) {
  if (std::find(person.tu.begin(), person.tu.end(), lpp) == person.tu.end()) {
    person.tu.push_back(lpp);
  }
}

// Step 4.
void EmployeePass(host::Table& pp, const std::string& cutoff, std::vector<Candidate>& list,
                  PersonIndex& index) {
  const Register r(pp, "p6", "p7", "p8");
  const int p29 = pp.RequireField("p29");
  for (pp.GoTop(); !pp.Eof(); pp.Skip()) {
    Candidate person;
    if (!Identify(r, &person)) continue;
    person.keys.lpp_p = Key(pp, r.lpp);
    if (int found = index.FindByIdentity(person.keys, false)) ++list[found - 1].il;
    const host::Date left = pp.DateOf(p29);
    person.ok = left.empty() || host::D_TORMC(left) > cutoff;
    person.origin = {SourceRegister::kEmployees, pp.RecNo()};
    list.push_back(std::move(person));
    index.Append(list.back().keys);
  }
}

// Step 5; returns the number of holders merged by identity.
int HolderPass(host::Table& up, std::vector<Candidate>& list, PersonIndex& index) {
  const Register r(up, "p10", "p13", "p15");
  const int link = up.RequireField("lpp_p");
  int merged = 0;
  for (up.GoTop(); !up.Eof(); up.Skip()) {
    Candidate person;
    if (!Identify(r, &person)) continue;
    const std::string lpp = Key(up, r.lpp);
    person.keys.lpp_u = lpp;
    person.keys.lpp_p = Key(up, link);
    if (!lpp.empty()) person.tu.push_back(lpp);
    person.origin = {SourceRegister::kHolders, up.RecNo()};
    if (int found = index.FindByKey(person.keys)) {
      // A blank holder number never replaces a real one.
      if (!lpp.empty()) {
        Candidate& owner = list[found - 1];
        owner.keys.lpp_u = lpp;
        AddHolder(owner, lpp);
        index.SetHolder(found, lpp);
      }
      continue;
    }
    if (int found = index.FindByIdentity(person.keys, true)) {
      if (!lpp.empty()) AddHolder(list[found - 1], lpp);
      ++merged;
      continue;
    }
    list.push_back(std::move(person));
    index.Append(list.back().keys);
  }
  return merged;
}

// At least four digits; wider rather than repeated past 9999.
std::string PersonNumber(long long n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04lld", n);
  return buf;
}

// The record's member, by position in its class.
struct MemberOf {
  explicit MemberOf(const host::RuntimeClass& cls, const char* name)
      : index(cls.MemberIndex(name)) {
    if (index < 0) throw host::HostError(cls.ClassName() + " nie ma pola " + name);
  }
  int index;
};

host::ArrayRef ToRecords(const std::vector<Candidate>& list) {
  auto records = std::make_shared<host::Array>();
  records->reserve(list.size());
  host::RuntimeClass& cls = KVO_PRC();
  // Resolved once: the names are looked up without regard to case.
  const MemberOf nazwisko(cls, "nazwisko"), imie(cls, "imie"), tin(cls, "Tin"), pesel(cls, "Pesel"),
      nip(cls, "Nip"), lpp_p(cls, "lpp_p"), lpp_u(cls, "lpp_u"), il(cls, "il"), nr(cls, "nr"),
      ok(cls, "ok"), tu(cls, "tu");
  for (const Candidate& c : list) {
    std::shared_ptr<PersonRecord> record = NewPersonRecord(cls);
    record->origin = c.origin;
    record->at(nazwisko.index) = c.nazwisko;
    record->at(imie.index) = c.imie;
    record->at(tin.index) = c.keys.tin;
    record->at(pesel.index) = c.keys.pesel;
    record->at(nip.index) = c.keys.nip;
    record->at(lpp_p.index) = c.keys.lpp_p;
    record->at(lpp_u.index) = c.keys.lpp_u;
    record->at(il.index) = c.il;
    record->at(nr.index) = c.nr;
    record->at(ok.index) = c.ok;
    record->at(tu.index) = host::Value::NewArray(host::Array(c.tu.begin(), c.tu.end()));
    records->push_back(host::Value(host::ObjectRef(std::move(record))));
  }
  return records;
}

}  // namespace

host::ArrayRef USTAL_TABLICE_PRACOWNIKOW(const host::Value& cutoff_month,
                                         const host::Value& first_number) {
  const std::string cutoff = cutoff_month.is_nil() ? kNoCutoffMonth : cutoff_month.text();
  const long long first = first_number.is_nil() ? 1 : std::llround(first_number.number());

  std::vector<Candidate> list;
  PersonIndex index;
  int merged = 0;
  {
    AliasCloser close_pp("pp");
    AliasCloser close_up("up");
    host::Table& pp = host::OPEN_P();
    pp.SetOrder("");
    host::Table& up = host::OPEN_UP();
    up.SetOrder("");
    list.reserve(pp.RecCount() + up.RecCount());
    index.Reserve(pp.RecCount() + up.RecCount());
    EmployeePass(pp, cutoff, list, index);
    merged = HolderPass(up, list, index);
  }

  if (cutoff == kNoCutoffMonth) {
    for (Candidate& person : list) person.ok = true;
  }
  MarkActive(list, cutoff);

  long long count = 0;
  int duplicated = 0;
  for (Candidate& person : list) {
    if (!person.ok) continue;
    ++count;
    person.nr = PersonNumber(count + first - 1);
    if (person.il > 0) ++duplicated;
  }
  if (duplicated > 0) host::ALARM("2", "I", kDuplicatesNotice + host::SL(duplicated, 0), 200);
  if (merged > 0) host::ALARM("2", "I", kMergedNotice + host::SL(merged, 0), 200);
  return ToRecords(list);
}

}  // namespace zyl::selection
