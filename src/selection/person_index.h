#ifndef ZYL_SELECTION_PERSON_INDEX_H_
#define ZYL_SELECTION_PERSON_INDEX_H_

#include <cstdint>
#include <string>
#include <string_view>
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

// One key as the index looks it up: the text (held by the caller) and its
// hash, worked out once for every question and the Append about a person.
struct HashedKey {
  HashedKey() = default;
  explicit HashedKey(std::string_view key);

  std::string_view text;
  uint32_t hash = 0;
  bool blank = true;  // blank keys match nothing
};

// A person's keys, for a caller that holds the texts.
struct SoughtKeys {
  SoughtKeys(std::string_view pesel, std::string_view nip, std::string_view tin,
             std::string_view lpp_p, std::string_view lpp_u)
      : pesel(pesel), nip(nip), tin(tin), lpp_p(lpp_p), lpp_u(lpp_u) {}
  SoughtKeys(const PersonKeys& k)  // NOLINT: the index takes either
      : SoughtKeys(k.pesel, k.nip, k.tin, k.lpp_p, k.lpp_u) {}

  HashedKey pesel;
  HashedKey nip;
  HashedKey tin;
  HashedKey lpp_p;
  HashedKey lpp_u;
};

// Answers W_Y_SZUKAJ's two searches over a growing list with the same result
// as its scan in list order (the first matching position), in about constant
// time per question, so the selection passes grow linearly with the firm.
// Positions count from 1, in the order of Append.
//
// Every key of every person lies in one open-addressing table, by its kind
// and text; the texts themselves are kept once, in one buffer. A firm of
// 100,000 persons then costs a few allocations, not one per key.
class PersonIndex {
 public:
  // Room for n persons, so that building the index does not rehash.
  void Reserve(size_t n);
  // Adds a person at the next position; returns that position.
  int Append(const SoughtKeys& keys);
  // The person at pos now has holder number lpp_u (which may be empty).
  // REQUIRES: 1 <= pos <= size().
  void SetHolder(int pos, std::string_view lpp_u);

  // As W_Y_SZUKAJ with the key flag true: the first position whose lpp_p
  // equals sought's, else whose lpp_u equals sought's; 0 when none.
  int FindByKey(const SoughtKeys& sought) const;
  // As W_Y_SZUKAJ with the key flag false: the first position matching on
  // Pesel, Nip or Tin, among the persons with a holder number when
  // holders_only; 0 when none.
  int FindByIdentity(const SoughtKeys& sought, bool holders_only) const;

  int size() const { return static_cast<int>(persons_.size()); }

  // A hint, answering nothing: brings in the slots that the searches and
  // the Append of keys will read, so that a caller with other work to do
  // for the person meanwhile does not wait for memory afterwards.
  void Prefetch(const SoughtKeys& keys) const;

 private:
  // What a key of the table is: an identifier among all persons, the same
  // among the persons with a holder number, or a register number.
  enum Kind : uint8_t {
    kPesel,
    kNip,
    kTin,
    kHolderPesel,
    kHolderNip,
    kHolderTin,
    kLppP,
    kLppU,
  };
  static constexpr int kKindBits = 3;

  // The five keys of a person: where they start in texts_ and their lengths,
  // in PersonKeys' order.
  struct Stored {
    uint32_t offset = 0;
    uint16_t length[5] = {};
  };
  // One key text and the ascending positions that hold it. The hash picks
  // the slot; kind and text decide equality.
  struct Entry {
    uint32_t tag = 0;   // hash << kKindBits | kind
    int32_t first = 0;  // 0: a free slot
    int32_t more = -1;  // into more_: the positions after first, or -1
  };

  static uint32_t TagOf(Kind kind, const HashedKey& key) { return key.hash << kKindBits | kind; }
  // The slot where a text's entries start looking: the same for every kind,
  // so that a person's keys of one text share their cache line.
  size_t Home(uint32_t tag) const { return (tag >> kKindBits) & (table_.size() - 1); }
  std::string_view Text(Kind kind, int pos) const;
  // The slot of kind's key, or of the free slot where it would go.
  size_t Slot(Kind kind, const HashedKey& key) const;
  int First(Kind kind, const HashedKey& key) const;
  // Adds pos to the key's positions. Kinds whose positions are never taken
  // away keep only the first: later ones can never become first.
  void Add(Kind kind, const HashedKey& key, int pos);
  void Remove(Kind kind, const HashedKey& key, int pos);
  void Erase(size_t slot);
  void Grow();
  void AddIdentity(const SoughtKeys& keys, int pos, bool holder);
  void RemoveHolderIdentity(int pos);
  void Store(Stored& stored, const std::string_view (&texts)[5]);

  std::vector<Stored> persons_;
  std::string texts_;
  std::vector<Entry> table_;  // a power of two in size, at most 3/4 full
  size_t used_ = 0;
  std::vector<std::vector<int>> more_;
  std::vector<int32_t> free_more_;  // lists of more_ that no entry holds
};

}  // namespace zyl::selection

#endif  // ZYL_SELECTION_PERSON_INDEX_H_
