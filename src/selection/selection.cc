#include "selection/selection.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "host/base/error.h"
#include "host/base/string_helpers.h"
#include "host/lib/catalog.h"
#include "host/lib/checks.h"
#include "host/lib/dates.h"
#include "host/lib/name_field.h"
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

// A person's names and identity as the identifier test reads them.
struct Identity {
  std::string nazwisko;
  std::string imie;
  std::string pesel;
  std::string nip;
  std::string tin;
};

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

// At least four digits; wider rather than repeated past 9999.
std::string PersonNumber(long long n) {
  if (n >= 0 && n <= INT_MAX) {
    std::string text;
    host::AppendDigits(static_cast<int>(n), 4, &text);
    return text;
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04lld", n);
  return buf;
}

// The record's members, by position in its class.
struct Members {
  explicit Members(const host::RuntimeClass& cls)
      : nazwisko(Of(cls, "nazwisko")),
        imie(Of(cls, "imie")),
        tin(Of(cls, "Tin")),
        pesel(Of(cls, "Pesel")),
        nip(Of(cls, "Nip")),
        lpp_p(Of(cls, "lpp_p")),
        lpp_u(Of(cls, "lpp_u")),
        il(Of(cls, "il")),
        nr(Of(cls, "nr")),
        ok(Of(cls, "ok")),
        tu(Of(cls, "tu")) {}
  // Resolved once: the names are looked up without regard to case.
  static int Of(const host::RuntimeClass& cls, const char* name) {
    const int index = cls.MemberIndex(name);
    if (index < 0) throw host::HostError(cls.ClassName() + " nie ma pola " + name);
    return index;
  }
  int nazwisko, imie, tin, pesel, nip, lpp_p, lpp_u, il, nr, ok, tu;
};

// The person list as the passes build it: the records in list order, the
// result itself, and beside them what the later steps read.
class PersonList {
 public:
  PersonList()
      : cls_(KVO_PRC().shared_from_this()),
        own_class_(IsOwnPersonClass(*cls_)),
        members_(*cls_),
        records_(std::make_shared<host::Array>()) {}

  void Reserve(size_t n) {
    records_->reserve(n);
    candidates_.reserve(n);
    keys_.Reserve(n);
  }

  std::vector<Candidate>& candidates() { return candidates_; }
  const ActivityKeys& keys() const { return keys_; }
  Candidate& at(int pos) { return candidates_[pos - 1]; }
  const host::ArrayRef& records() const { return records_; }

  // Appends a person made from his register record; holder is his holder
  // number ("" for none).
  void Add(Identity&& person, std::string lpp_p, std::string holder, RecordOrigin origin, bool ok) {
    std::shared_ptr<PersonRecord> record = NewPersonRecord(cls_);
    record->origin = origin;
    record->at(members_.nazwisko) = std::move(person.nazwisko);
    record->at(members_.imie) = std::move(person.imie);
    record->at(members_.tin) = std::move(person.tin);
    record->at(members_.pesel) = std::move(person.pesel);
    record->at(members_.nip) = std::move(person.nip);
    host::Value& tu = record->at(members_.tu);
    if (!own_class_) tu = host::Value::NewArray();  // our own init made one already
    if (!holder.empty()) tu.array()->push_back(host::Value(holder));
    record->at(members_.lpp_u) = std::move(holder);
    host::Value& employee = record->at(members_.lpp_p);
    employee = std::move(lpp_p);

    keys_.Add(employee.text(), record->at(members_.lpp_u).text());
    Candidate& candidate = candidates_.emplace_back();
    candidate.record = record.get();
    candidate.ok = ok;
    records_->push_back(host::Value(host::ObjectRef(std::move(record))));
  }

  // The holder number joins the person at pos; as lpp_u too when newest.
  void AddHolder(int pos, const std::string& holder, bool newest) {
    Candidate& person = at(pos);
    if (newest) person.record->at(members_.lpp_u) = holder;
    const host::ArrayRef& tu = person.record->at(members_.tu).array();
    if (std::find_if(tu->begin(), tu->end(),
                     [&](const host::Value& v) { return v.text() == holder; }) == tu->end()) {
      tu->push_back(host::Value(holder));
      keys_.AddHolder(pos - 1, holder);
    }
  }

  // Step 9's numbers, and the members the passes kept beside the records.
  // Returns the number of selected persons with duplicates.
  int Number(long long first) {
    long long count = 0;
    int duplicated = 0;
    for (Candidate& person : candidates_) {
      PersonRecord& record = *person.record;
      record.at(members_.il) = person.il;
      record.at(members_.ok) = person.ok;
      if (!person.ok) continue;
      ++count;
      record.at(members_.nr) = PersonNumber(count + first - 1);
      if (person.il > 0) ++duplicated;
    }
    return duplicated;
  }

 private:
  std::shared_ptr<host::RuntimeClass> cls_;
  bool own_class_;
  Members members_;
  host::ArrayRef records_;
  std::vector<Candidate> candidates_;
  ActivityKeys keys_;
};

// Step 4.
void EmployeePass(host::Table& pp, const std::string& cutoff, PersonList& list,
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
    if (int found = index.FindByIdentity(keys, false)) ++list.at(found).il;
    index.Append(keys);
    const host::Date left = pp.DateOf(p29);
    const bool ok = left.empty() || host::D_TORMC(left) > cutoff;
    list.Add(std::move(person), std::move(lpp_p), "", {SourceRegister::kEmployees, pp.RecNo()}, ok);
  }
}

// Step 5; returns the number of holders merged by identity.
int HolderPass(host::Table& up, PersonList& list, PersonIndex& index) {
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
    list.Add(std::move(person), std::move(lpp_p), std::move(lpp),
             {SourceRegister::kHolders, up.RecNo()}, false);
  }
  return merged;
}

}  // namespace

host::ArrayRef USTAL_TABLICE_PRACOWNIKOW(const host::Value& cutoff_month,
                                         const host::Value& first_number) {
  const std::string cutoff = cutoff_month.is_nil() ? kNoCutoffMonth : cutoff_month.text();
  const long long first = first_number.is_nil() ? 1 : std::llround(first_number.number());

  PersonList list;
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
    for (Candidate& person : list.candidates()) person.ok = true;
  }
  MarkActive(list.keys(), list.candidates(), cutoff);

  const int duplicated = list.Number(first);
  if (duplicated > 0) host::ALARM("2", "I", kDuplicatesNotice + host::SL(duplicated, 0), 200);
  if (merged > 0) host::ALARM("2", "I", kMergedNotice + host::SL(merged, 0), 200);
  return list.records();
}

}  // namespace zyl::selection
