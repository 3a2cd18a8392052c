#ifndef ZYL_SELECTION_CANDIDATE_H_
#define ZYL_SELECTION_CANDIDATE_H_

#include <string>
#include <string_view>
#include <vector>

#include "host/base/value.h"
#include "selection/kvo_prc.h"

namespace zyl::selection {

// A person of the list while the selection builds it: the record, and what
// the later steps read of it, kept beside it so that they walk a small array
// instead of the records. lpp_p and tu point into the record.
struct Candidate {
  PersonRecord* record = nullptr;
  std::string_view lpp_p;           // the employee number ("" for none)
  const host::Array* tu = nullptr;  // the holder numbers; null while lpp_u is empty
  int il = 0;
  bool ok = false;
};

// Step 8: marks ok every candidate with a payroll, payout, month record,
// absence or contract row after cutoff (a month code), reading ph, uw, ug,
// uz and um, each opened and closed again. Table errors throw HostError.
void MarkActive(std::vector<Candidate>& list, const std::string& cutoff);

}  // namespace zyl::selection

#endif  // ZYL_SELECTION_CANDIDATE_H_
