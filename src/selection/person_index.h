#ifndef ZYL_SELECTION_PERSON_INDEX_H_
#define ZYL_SELECTION_PERSON_INDEX_H_

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zyl::selection {

// The keys of one person of the list that W_Y_SZUKAJ compares. Blank texts
// count as empty and never match.
struct PersonKeys {
  std::string pesel;
  std::string nip;
  std::string tin;
  std::string lpp_p;
  std::string lpp_u;
};

// Answers W_Y_SZUKAJ's two searches over a growing list with the same result
// as its scan in list order (the first matching position), in about constant
// time per question, so the selection passes grow linearly with the firm.
// Positions count from 1, in the order of Append.
class PersonIndex {
 public:
  // Room for n persons, so that building the index does not rehash.
  void Reserve(size_t n);
  // Adds a person at the next position; returns that position.
  int Append(const PersonKeys& keys);
  // The person at pos now has holder number lpp_u (which may be empty).
  // REQUIRES: 1 <= pos <= size().
  void SetHolder(int pos, const std::string& lpp_u);

  // As W_Y_SZUKAJ with the key flag true: the first position whose lpp_p
  // equals sought's, else whose lpp_u equals sought's; 0 when none.
  int FindByKey(const PersonKeys& sought) const;
  // As W_Y_SZUKAJ with the key flag false: the first position matching on
  // Pesel, Nip or Tin, among the persons with a holder number when
  // holders_only; 0 when none.
  int FindByIdentity(const PersonKeys& sought, bool holders_only) const;

  int size() const { return static_cast<int>(keys_.size()); }

 private:
  // Ascending positions per key text. Most keys have one, which then costs
  // no allocation of its own.
  class Positions {
   public:
    void Reserve(size_t n) { map_.reserve(n); }
    void Add(const std::string& key, int pos);
    void Remove(const std::string& key, int pos);
    int First(const std::string& key) const;  // 0 when none

   private:
    struct Slot {
      int first = 0;
      std::vector<int> rest;  // after first, ascending
    };
    std::unordered_map<std::string, Slot> map_;
  };
  struct Identity {
    Positions pesel, nip, tin;
    void Reserve(size_t n);
    void Add(const PersonKeys& keys, int pos);
    void Remove(const PersonKeys& keys, int pos);
    int First(const PersonKeys& sought) const;
  };

  std::vector<PersonKeys> keys_;
  Positions lpp_p_;
  Positions lpp_u_;
  Identity all_;
  Identity holders_;
};

}  // namespace zyl::selection

#endif  // ZYL_SELECTION_PERSON_INDEX_H_
