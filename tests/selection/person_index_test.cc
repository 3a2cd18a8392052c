// The selection's index must answer exactly as the host's scan would.
#include "selection/person_index.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "selection/kvo_prc.h"
#include "selection/selection.h"

namespace zyl::selection {
namespace {

// Few distinct values, blanks among them, so that matches, ties on several
// keys and blank keys are common.
std::string Pick(std::mt19937& rng, std::initializer_list<const char*> values) {
  std::uniform_int_distribution<size_t> d(0, values.size() - 1);
  return *(values.begin() + d(rng));
}

PersonKeys RandomKeys(std::mt19937& rng) {
  return {Pick(rng, {"", "", "1", "2", "3", "4"}), Pick(rng, {"", "", "7", "8", "9"}),
          Pick(rng, {"", "", "", "T1", "T2", "    "}), Pick(rng, {"", "", "a", "b", "c", "  "}),
          Pick(rng, {"", "", "", "u", "v", "w"})};
}

host::ObjectRef Record(const PersonKeys& k) {
  const Person p = Person::New();
  p.set("Pesel", k.pesel);
  p.set("Nip", k.nip);
  p.set("Tin", k.tin);
  p.set("lpp_p", k.lpp_p);
  p.set("lpp_u", k.lpp_u);
  return p.record();
}

TEST(PersonIndexTest, AnswersAsTheListScanOnRandomLists) {
  std::mt19937 rng(20240611);
  for (int round = 0; round < 200; ++round) {
    host::Array list;
    PersonIndex index;
    std::uniform_int_distribution<int> op(0, 3);
    for (int step = 0; step < 60; ++step) {
      const PersonKeys keys = RandomKeys(rng);
      const host::ObjectRef sought = Record(keys);
      ASSERT_EQ(index.FindByKey(keys), W_Y_SZUKAJ(list, sought, true)) << round << "/" << step;
      ASSERT_EQ(index.FindByIdentity(keys, false), W_Y_SZUKAJ(list, sought, false))
          << round << "/" << step;
      ASSERT_EQ(index.FindByIdentity(keys, true), W_Y_SZUKAJ(list, sought, false, true))
          << round << "/" << step;
      if (op(rng) == 0 && !list.empty()) {
        // A holder number given to (or changed on) an earlier person.
        std::uniform_int_distribution<int> at(1, static_cast<int>(list.size()));
        const int pos = at(rng);
        const std::string lpp_u = Pick(rng, {"u", "v", "w", "x", ""});
        Person(list[pos - 1].object()).set("lpp_u", lpp_u);
        index.SetHolder(pos, lpp_u);
      } else {
        list.push_back(host::Value(sought));
        index.Append(keys);
      }
    }
  }
}

TEST(WYSzukajTest, KeysFirstThenIdentityInListOrder) {
  const host::Array list = {
      host::Value(Record({"", "7", "", "a", ""})),    // 1
      host::Value(Record({"1", "", "", "b", "u"})),   // 2
      host::Value(Record({"1", "7", "", "c", "v"})),  // 3
  };
  static const struct {
    PersonKeys sought;
    bool by_key;
    host::Value holders;
    int expected;
  } cases[] = {
      {{"", "", "", "c", "u"}, true, {}, 3},     // lpp_p before lpp_u
      {{"", "", "", "z", "u"}, true, {}, 2},     // no lpp_p match: lpp_u
      {{"", "", "", "", ""}, true, {}, 0},       // nothing to seek
      {{"1", "7", "", "", ""}, false, {}, 1},    // any key, the earliest person
      {{"1", "7", "", "", ""}, false, true, 2},  // holders only
      {{"1", "7", "", "", ""}, false, false, 1},
      {{"", "", "", "", ""}, false, {}, 0},       // empty keys never match
      {{"9", "8", "T", "a", "u"}, false, {}, 0},  // identity ignores the keys
  };
  for (const auto& c : cases) {
    EXPECT_EQ(W_Y_SZUKAJ(list, Record(c.sought), c.by_key, c.holders), c.expected)
        << c.sought.pesel << "/" << c.sought.nip << "/" << c.sought.lpp_p << "/" << c.sought.lpp_u;
  }
}

}  // namespace
}  // namespace zyl::selection
