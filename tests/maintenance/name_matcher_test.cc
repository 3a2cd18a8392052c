// The multi-name scans against a plain search of each name.
#include "maintenance/name_matcher.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "maintenance/name_endings.h"

namespace zyl::maintenance {
namespace {

using Hits = std::set<std::pair<int32_t, size_t>>;  // {name id, end}

Hits Plain(const std::vector<std::string>& names, const std::string& text) {
  Hits hits;
  for (size_t id = 0; id < names.size(); ++id) {
    // An empty name would be found at every position, so it is skipped, and the matcher is
    // likewise expected to report nothing for it.
    if (names[id].empty()) continue;
    // Searching on from at + 1 keeps overlapping hits: "aa" in "aaa" ends at 2 and at 3.
    for (size_t at = text.find(names[id]); at != std::string::npos;
         at = text.find(names[id], at + 1)) {
      hits.insert({static_cast<int32_t>(id), at + names[id].size()});
    }
  }
  return hits;
}

// The names that stand right before a '(' (the end offsets of Plain's
// hits that are followed by one).
std::set<int32_t> PlainBefore(const std::vector<std::string>& names, const std::string& text) {
  std::set<int32_t> ids;
  for (const auto& [id, end] : Plain(names, text)) {
    // A name that ends the text has no following character, hence the bound check. In "budget(1)"
    // the ids of "budget", "et" and both copies of "get" qualify.
    if (end < text.size() && text[end] == '(') ids.insert(id);
  }
  return ids;
}

std::set<int32_t> ScannedBefore(const NameEndings& endings, const std::string& text) {
  std::set<int32_t> ids;
  // Collecting into a set makes the order of the callbacks and repeated reports of one id
  // irrelevant.
  endings.ScanBefore(text, '(', [&](int32_t id) { ids.insert(id); });
  return ids;
}

Hits Scanned(const NameMatcher& matcher, const std::string& text) {
  Hits hits;
  matcher.Scan(text, [&](int32_t id, size_t end) { hits.insert({id, end}); });
  return hits;
}

TEST(NameMatcherTest, FindsWhatAPlainSearchOfEachNameFinds) {
  // The list has names that end other names, a duplicate with its own id, an empty name and a byte
  // above 127.
  const std::vector<std::string> names = {"get", "budget", "et", "a", "aa", "", "get", "b\xa5"};
  static const char* const texts[] = {"budget(1)",      "aaa", "", "xyz", "getget", "b\xa5\xa5",
                                      "(b\xa5(aa((get("};
  const NameMatcher matcher(names);
  const NameEndings endings(names);
  for (const char* text : texts) {
    EXPECT_EQ(Scanned(matcher, text), Plain(names, text)) << text;
    EXPECT_EQ(ScannedBefore(endings, text), PlainBefore(names, text)) << text;
  }

  // Small alphabets make many overlapping names.
  std::mt19937 rng(7);
  // Gives 1 to max characters, never none. The alphabet includes '(', so names can contain the
  // very character ScanBefore looks for.
  auto word = [&](int max) {
    std::string w(1 + rng() % max, ' ');
    for (char& c : w) c = "abc("[rng() % 4];
    return w;
  };
  for (int round = 0; round < 50; ++round) {
    std::vector<std::string> many;
    for (int i = 0; i < 30; ++i) many.push_back(word(5));
    const NameMatcher m(many);
    const NameEndings e(many);
    const std::string text = word(200);
    ASSERT_EQ(Scanned(m, text), Plain(many, text)) << text;
    ASSERT_EQ(ScannedBefore(e, text), PlainBefore(many, text)) << text;
  }
}

}  // namespace
}  // namespace zyl::maintenance
