#include "selection/selection.h"

#include <cmath>
#include <string>
#include <string_view>

#include "host/lib/catalog.h"
#include "host/lib/checks.h"
#include "host/lib/dates.h"
#include "host/lib/name_field.h"
#include "host/lib/texts.h"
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

// The identifier test; fills the identity on success.
bool Identify(const Register& r, Identity* person) {
  const host::Table& t = r.table;
  std::string tin;
  // The raw bytes answer the blank tests; texts are made only for a TIN.
  if (host::TrimRight(t.Raw(r.obowiazek)) == "2" && !host::IsBlank(t.Raw(r.nr_id)) &&
      !host::IsBlank(t.Raw(r.kraj_id))) {
    tin = host::PadRight(t.Text(r.rodz_id) + t.Text(r.kraj_id) + t.Text(r.nr_id), kTinWidth);
  }
  // Digits, blanks and dashes are the same bytes in every code page the
  // engine reads, and the checks and ONLY_NUM look at nothing else.
  const std::string_view pesel = t.Raw(r.pesel);
  const std::string_view nip = t.Raw(r.nip);
  if (!host::PESEL_OK(pesel, 1) && !host::NIP_OK(nip, 1) && tin.empty()) return false;
  person->pesel = host::ONLY_NUM(pesel);
  person->nip = host::ONLY_NUM(nip);
  person->tin = std::move(tin);
  return true;
}

// The names of an identified person. Read after the index was asked to
// prefetch his keys: the names take long enough to hide that wait.
void ReadNames(const Register& r, Identity* person) {
  person->nazwisko = host::PL_1_FIELD(r.table, r.surname);
  person->imie = host::PL_1_FIELD(r.table, r.name);
}

// Step 4.
void EmployeePass(host::Table& pp, const std::string& cutoff, CandidateList& list,
                  PersonIndex& index) {
  const Register r(pp, "p6", "p7", "p8");
  const int p29 = pp.RequireField("p29");
  for (pp.GoTop(); !pp.Eof(); pp.Skip()) {
    Identity person;
    if (!Identify(r, &person)) continue;
    std::string lpp_p = Key(pp, r.lpp);
    const SoughtKeys keys(person.pesel, person.nip, person.tin, lpp_p, "");
    index.Prefetch(keys);
    ReadNames(r, &person);
    if (int found = index.FindByIdentity(keys, false)) list.RaiseIl(found);
    index.Append(keys);
    const host::Date left = pp.DateOf(p29);
    const bool ok = left.empty() || host::D_TORMC(left) > cutoff;
    list.Add(person, lpp_p, "", {SourceRegister::kEmployees, pp.RecNo()}, ok);
  }
}

// Step 5; returns the number of holders merged by identity.
int HolderPass(host::Table& up, CandidateList& list, PersonIndex& index) {
  const Register r(up, "p10", "p13", "p15");
  const int link = up.RequireField("lpp_p");
  int merged = 0;
  for (up.GoTop(); !up.Eof(); up.Skip()) {
    Identity person;
    if (!Identify(r, &person)) continue;
    std::string lpp = Key(up, r.lpp);
    std::string lpp_p = Key(up, link);
    const SoughtKeys keys(person.pesel, person.nip, person.tin, lpp_p, lpp);
    index.Prefetch(keys);
    ReadNames(r, &person);
    if (int found = index.FindByKey(keys)) {
      // A blank holder number never replaces a real one.
      if (!lpp.empty()) {
        list.AddHolder(found, lpp, true);
        index.SetHolder(found, lpp);
      }
      continue;
    }
    if (int found = index.FindByIdentity(keys, true)) {
      if (!lpp.empty()) list.AddHolder(found, lpp, false);
      ++merged;
      continue;
    }
    index.Append(keys);
    list.Add(person, lpp_p, lpp, {SourceRegister::kHolders, up.RecNo()}, false);
  }
  return merged;
}

}  // namespace

host::ArrayRef USTAL_TABLICE_PRACOWNIKOW(const host::Value& cutoff_month,
                                         const host::Value& first_number) {
  const std::string cutoff = cutoff_month.is_nil() ? kNoCutoffMonth : cutoff_month.text();
  const long long first = first_number.is_nil() ? 1 : std::llround(first_number.number());

  CandidateList list;
  int merged = 0;
  {
    PersonIndex index;
    AliasCloser close_pp("pp");
    AliasCloser close_up("up");
    host::Table& pp = host::OPEN_P();
    pp.SetOrder("");
    host::Table& up = host::OPEN_UP();
    up.SetOrder("");
    list.Reserve(pp.RecCount() + up.RecCount());
    index.Reserve(pp.RecCount() + up.RecCount());
    EmployeePass(pp, cutoff, list, index);
    merged = HolderPass(up, list, index);
  }

  if (cutoff == kNoCutoffMonth) {
    for (int pos = 1; pos <= list.size(); ++pos) list.set_ok(pos);
  }
  MarkActive(list, cutoff);

  int duplicated = 0;
  host::ArrayRef records = list.MakeRecords(first, &duplicated);
  if (duplicated > 0) host::ALARM("2", "I", kDuplicatesNotice + host::SL(duplicated, 0), 200);
  if (merged > 0) host::ALARM("2", "I", kMergedNotice + host::SL(merged, 0), 200);
  return records;
}

}  // namespace zyl::selection
