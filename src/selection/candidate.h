#ifndef ZYL_SELECTION_CANDIDATE_H_
#define ZYL_SELECTION_CANDIDATE_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "selection/kvo_prc.h"

namespace zyl::selection {

// A person of the list while the selection builds it: the record, and the
// members the last step writes, kept beside it until then.
struct Candidate {
  PersonRecord* record = nullptr;
  int il = 0;
  bool ok = false;
};

// The keys the activity passes seek, for every person of the list in list
// order: his employee number and his holder numbers (the texts of lpp_p and
// tu). They are copied together, apart from the records, so that the five
// passes sweep a few small arrays instead of reaching into every record.
class ActivityKeys {
 public:
  void Reserve(size_t persons);
  // The next person; "" for no employee number or no holder number.
  void Add(std::string_view lpp_p, std::string_view holder);
  // A holder number that joins person (from 0) after his others.
  void AddHolder(size_t person, std::string_view holder);

  size_t size() const { return persons_.size(); }
  std::string_view employee(size_t person) const;
  // The first of the person's holder numbers (-1 when he has none), the
  // one after holder (-1 after the last), and its text.
  int32_t first_holder(size_t person) const { return persons_[person].first; }
  int32_t next_holder(int32_t holder) const { return holders_[holder].next; }
  std::string_view holder(int32_t holder) const;

 private:
  struct Text {
    uint32_t offset = 0;
    uint32_t length = 0;
  };
  struct Person {
    Text employee;
    int32_t first = -1;
    int32_t last = -1;
  };
  struct Holder {
    Text text;
    int32_t next = -1;
  };
  Text Store(std::string_view text);

  std::string texts_;
  std::vector<Person> persons_;
  std::vector<Holder> holders_;
};

// Step 8: marks ok every candidate with a payroll, payout, month record,
// absence or contract row after cutoff (a month code), reading ph, uw, ug,
// uz and um, each opened and closed again. keys holds the candidates' keys,
// in the same order. Table errors throw HostError.
void MarkActive(const ActivityKeys& keys, std::vector<Candidate>& list, const std::string& cutoff);

}  // namespace zyl::selection

#endif  // ZYL_SELECTION_CANDIDATE_H_
