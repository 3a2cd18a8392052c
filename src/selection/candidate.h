#ifndef ZYL_SELECTION_CANDIDATE_H_
#define ZYL_SELECTION_CANDIDATE_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/base/value.h"
#include "host/runtime/class_registry.h"
#include "selection/kvo_prc.h"

namespace zyl::selection {

// A person's names and identity as the identifier test reads them.
struct Identity {
  std::string nazwisko;
  std::string imie;
  std::string pesel;
  std::string nip;
  std::string tin;
};

// The person list while the selection builds it, in list order. The passes
// keep each person's texts together in one buffer and his holder numbers
// in one chain, so that they sweep a few small arrays; the KVO_PRC records
// are made once at the end, each written once, with its final members.
// Positions count from 1.
class CandidateList {
 public:
  // Resolves the members of KVO_PRC's class: a class without one of them
  // throws HostError here, before any table is read.
  CandidateList();

  void Reserve(size_t n);
  int size() const { return static_cast<int>(persons_.size()); }

  // Appends a person made from his register record: lpp_p his employee
  // number, holder his holder number ("" for none of either).
  void Add(const Identity& person, std::string_view lpp_p, std::string_view holder,
           RecordOrigin origin, bool ok);
  // The holder number joins the person at pos, unless his tu holds it
  // already; with newest, it becomes his lpp_u too.
  void AddHolder(int pos, std::string_view holder, bool newest);
  // One more later employee record identical to the person at pos.
  void RaiseIl(int pos) { ++persons_[pos - 1].il; }

  // What the activity passes read and write.
  bool ok(int pos) const { return persons_[pos - 1].ok; }
  void set_ok(int pos) { persons_[pos - 1].ok = true; }
  std::string_view employee(int pos) const;  // lpp_p
  // The person's holder numbers in tu's order: the first (-1 when he has
  // none, which is when his lpp_u is empty), the one after holder (-1
  // after the last), and its text.
  int32_t first_holder(int pos) const { return persons_[pos - 1].first_holder; }
  int32_t next_holder(int32_t holder) const { return holders_[holder].next; }
  std::string_view holder(int32_t holder) const { return TextOf(holders_[holder].text); }

  // Step 9 and the result: the records, numbered from first in list order
  // among the selected ones; *duplicated counts the selected persons with
  // il above zero.
  host::ArrayRef MakeRecords(long long first, int* duplicated) const;

 private:
  struct Text {
    uint32_t offset = 0;
    uint32_t length = 0;
  };
  enum Field { kNazwisko, kImie, kTin, kPesel, kNip, kLppP, kFields };
  struct Person {
    Text texts[kFields];
    RecordOrigin origin;
    int32_t first_holder = -1;
    int32_t last_holder = -1;
    int32_t lpp_u = -1;  // the holder whose number is lpp_u, -1 for none
    int il = 0;
    bool ok = false;
  };
  struct Holder {
    Text text;
    int32_t next = -1;
  };
  // The record's members, by position in its class.
  struct Members {
    explicit Members(const host::RuntimeClass& cls);
    int nazwisko, imie, tin, pesel, nip, lpp_p, lpp_u, il, nr, ok, tu;
  };

  Text Store(std::string_view text);
  std::string_view TextOf(const Text& text) const;
  int32_t AppendHolder(Person& person, std::string_view holder);

  std::shared_ptr<host::RuntimeClass> cls_;
  bool own_class_;
  Members members_;
  std::string texts_;
  std::vector<Person> persons_;
  std::vector<Holder> holders_;
};

// Step 8: marks ok every candidate with a payroll, payout, month record,
// absence or contract row after cutoff (a month code), reading ph, uw, ug,
// uz and um, each opened and closed again. Table errors throw HostError.
void MarkActive(CandidateList& list, const std::string& cutoff);

}  // namespace zyl::selection

#endif  // ZYL_SELECTION_CANDIDATE_H_
