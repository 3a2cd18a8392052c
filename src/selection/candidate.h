#ifndef ZYL_SELECTION_CANDIDATE_H_
#define ZYL_SELECTION_CANDIDATE_H_

#include <string>
#include <vector>

#include "selection/kvo_prc.h"
#include "selection/person_index.h"

namespace zyl::selection {

// A person of the list while the selection builds it; it becomes a KVO_PRC
// record once the list is complete.
struct Candidate {
  std::string nazwisko;
  std::string imie;
  PersonKeys keys;  // Pesel, Nip, Tin, lpp_p, lpp_u
  int il = 0;
  bool ok = false;
  std::vector<std::string> tu;
  std::string nr;
  RecordOrigin origin;  // the record the person was made from
};

// Step 8: marks ok every candidate with a payroll, payout, month record,
// absence or contract row after cutoff (a month code), reading ph, uw, ug,
// uz and um, each opened and closed again. Table errors throw HostError.
void MarkActive(std::vector<Candidate>& list, const std::string& cutoff);

}  // namespace zyl::selection

#endif  // ZYL_SELECTION_CANDIDATE_H_
