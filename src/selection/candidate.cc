/*
 * Gathers persons in three flat stores, one text buffer, the persons and the holder numbers, and
 * turns them into records in one final step. Texts are kept as offset and length, holder numbers
 * as indexes linked by next, so a store may grow and move without breaking the links. Persons have
 * to be added before holder numbers or marks can be given to them by position. MakeRecords changes
 * nothing in the list; it reads the state reached so far.
 */
#include "selection/candidate.h"

#include <climits>
#include <cstdio>
#include <utility>

#include "host/base/error.h"
#include "host/base/string_helpers.h"
#include "selection/record_arena.h"

namespace zyl::selection {
namespace {

// Resolved once: the names are looked up without regard to case.
int MemberOf(const host::RuntimeClass& cls, const char* name) {
  const int index = cls.MemberIndex(name);
  if (index < 0) throw host::HostError(cls.ClassName() + " nie ma pola " + name);
  return index;
}

// At least four digits; wider rather than repeated past 9999.
std::string PersonNumber(long long n) {
  // AppendDigits takes an int, so a negative or larger number goes through snprintf instead. 7
  // gives "0007", 12345 stays "12345" and -5 gives "-005".
  if (n >= 0 && n <= INT_MAX) {
    std::string text;
    host::AppendDigits(static_cast<int>(n), 4, &text);
    return text;
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04lld", n);
  return buf;
}

}  // namespace

CandidateList::Members::Members(const host::RuntimeClass& cls)
    : nazwisko(MemberOf(cls, "nazwisko")),
      imie(MemberOf(cls, "imie")),
      tin(MemberOf(cls, "Tin")),
      pesel(MemberOf(cls, "Pesel")),
      nip(MemberOf(cls, "Nip")),
      lpp_p(MemberOf(cls, "lpp_p")),
      lpp_u(MemberOf(cls, "lpp_u")),
      il(MemberOf(cls, "il")),
      nr(MemberOf(cls, "nr")),
      ok(MemberOf(cls, "ok")),
      tu(MemberOf(cls, "tu")) {}

// The initialisers rely on the order of declaration in the class: cls_ comes first because
// own_class_ and members_ are both worked out from it.
CandidateList::CandidateList()
    : cls_(KVO_PRC().shared_from_this()), own_class_(IsOwnPersonClass(*cls_)), members_(*cls_) {}

// Estimates, not limits: 1000 persons reserve room for 500 holder numbers and 40000 bytes of text,
// and each store still grows past that.
void CandidateList::Reserve(size_t n) {
  persons_.reserve(n);
  holders_.reserve(n / 2);
  texts_.reserve(n * 40);
}

CandidateList::Text CandidateList::Store(std::string_view text) {
  // Offsets and lengths are kept in 32 bits. The check comes before the append, so a refused text
  // leaves the buffer as it was.
  if (texts_.size() + text.size() > UINT32_MAX) {
    throw host::HostError("Za dużo danych osób do wyboru");
  }
  const Text stored = {static_cast<uint32_t>(texts_.size()), static_cast<uint32_t>(text.size())};
  texts_.append(text);
  return stored;
}

// The view points into texts_, so it holds only until the next Store, which may move the buffer.
std::string_view CandidateList::TextOf(const Text& text) const {
  return std::string_view(texts_).substr(text.offset, text.length);
}

std::string_view CandidateList::employee(int pos) const {
  return TextOf(persons_[pos - 1].texts[kLppP]);
}

int32_t CandidateList::AppendHolder(Person& person, std::string_view holder) {
  const int32_t added = static_cast<int32_t>(holders_.size());
  holders_.push_back({Store(holder), -1});
  // last_holder spares a walk along the chain. If person 1 gets a number, then person 2, then
  // person 1 again, the indexes are 0, 1 and 2, and person 1's chain runs 0, 2, -1.
  if (person.last_holder < 0) {
    person.first_holder = added;
  } else {
    holders_[person.last_holder].next = added;
  }
  person.last_holder = added;
  return added;
}

void CandidateList::Add(const Identity& person, std::string_view lpp_p, std::string_view holder,
                        RecordOrigin origin, bool ok) {
  // The reference stays good to the end of the method, since Store and AppendHolder grow only the
  // other two stores.
  Person& p = persons_.emplace_back();
  p.texts[kNazwisko] = Store(person.nazwisko);
  p.texts[kImie] = Store(person.imie);
  p.texts[kTin] = Store(person.tin);
  p.texts[kPesel] = Store(person.pesel);
  p.texts[kNip] = Store(person.nip);
  p.texts[kLppP] = Store(lpp_p);
  p.origin = origin;
  p.ok = ok;
  if (!holder.empty()) p.lpp_u = AppendHolder(p, holder);
}

void CandidateList::AddHolder(int pos, std::string_view holder, bool newest) {
  Person& p = persons_[pos - 1];
  int32_t found = p.first_holder;
  while (found >= 0 && TextOf(holders_[found].text) != holder) found = holders_[found].next;
  if (found < 0) found = AppendHolder(p, holder);
  // Applies to a number found in the chain as well: with 11 and 22 held, adding 11 as newest makes
  // lpp_u 11 and leaves the order of tu alone.
  if (newest) p.lpp_u = found;
}

host::ArrayRef CandidateList::MakeRecords(long long first, int* duplicated) const {
  auto records = std::make_shared<host::Array>();
  records->reserve(persons_.size());
  // A record and its tu array, per person, with room for the headers.
  constexpr size_t kRecordBytes = sizeof(PersonRecord) + 14 * sizeof(host::Value) + 64;
  RecordArena* arena = RecordArena::Create(persons_.size() * kRecordBytes);
  // Releases the arena on every way out, also when making a record throws.
  struct Releaser {
    RecordArena* arena;
    ~Releaser() { arena->Release(); }
  } releaser{arena};
  long long count = 0;
  *duplicated = 0;
  for (const Person& p : persons_) {
    std::shared_ptr<PersonRecord> record = NewPersonRecord(cls_, arena);
    record->origin = p.origin;
    record->at(members_.nazwisko) = TextOf(p.texts[kNazwisko]);
    record->at(members_.imie) = TextOf(p.texts[kImie]);
    record->at(members_.tin) = TextOf(p.texts[kTin]);
    record->at(members_.pesel) = TextOf(p.texts[kPesel]);
    record->at(members_.nip) = TextOf(p.texts[kNip]);
    record->at(members_.lpp_p) = TextOf(p.texts[kLppP]);
    record->at(members_.lpp_u) = p.lpp_u < 0 ? std::string_view() : holder(p.lpp_u);
    host::Value& tu = record->at(members_.tu);
    if (!own_class_) tu = host::Value::NewArray();  // our own init made one already
    for (int32_t h = p.first_holder; h >= 0; h = holders_[h].next) {
      tu.array()->push_back(host::Value(holder(h)));
    }
    record->at(members_.il) = p.il;
    record->at(members_.ok) = p.ok;
    if (p.ok) {
      ++count;
      // count is raised first, so the first selected person gets first itself: with first = 5 the
      // numbers run 0005, 0006 and so on. Persons who are not ok use up no number.
      record->at(members_.nr) = PersonNumber(count + first - 1);
      // Counts persons, not their repeated records: an il of 3 adds one.
      if (p.il > 0) ++*duplicated;
    } else {
      record->at(members_.nr) = "";
    }
    records->push_back(host::Value(host::ObjectRef(std::move(record))));
  }
  return records;
}

}  // namespace zyl::selection
