#include "maintenance/name_matcher.h"

#include <algorithm>
#include <map>

namespace zyl::maintenance {

NameMatcher::NameMatcher(const std::vector<std::string>& names) : next_id_(names.size(), -1) {
  // The trie first, with map edges while it grows; then packed edges.
  std::vector<std::map<unsigned char, int32_t>> trie(1);
  std::vector<int32_t> first_id(1, -1);
  for (size_t id = 0; id < names.size(); ++id) {
    if (names[id].empty()) continue;
    int32_t node = 0;
    for (unsigned char c : names[id]) {
      auto it = trie[node].find(c);
      if (it == trie[node].end()) {
        it = trie[node].emplace(c, static_cast<int32_t>(trie.size())).first;
        trie.emplace_back();
        first_id.push_back(-1);
      }
      node = it->second;
    }
    next_id_[id] = first_id[node];
    first_id[node] = static_cast<int32_t>(id);
  }
  nodes_.resize(trie.size());
  for (size_t n = 0; n < trie.size(); ++n) {
    nodes_[n].first_edge = static_cast<uint32_t>(edges_.size());
    nodes_[n].edge_count = static_cast<uint32_t>(trie[n].size());
    nodes_[n].first_id = first_id[n];
    for (const auto& [byte, to] : trie[n]) edges_.push_back({byte, to});
  }
  // Failure and output links, breadth first.
  std::vector<int32_t> queue;
  for (const auto& [byte, to] : trie[0]) queue.push_back(to);
  for (size_t q = 0; q < queue.size(); ++q) {
    const int32_t node = queue[q];
    Node& n = nodes_[node];
    const Node& fail = nodes_[n.fail];
    // output: the nearest node (this one, else a suffix) that ends a name;
    // output_link, from a node that ends one, the next such suffix.
    n.output_link = fail.output;
    n.output = n.first_id >= 0 ? node : fail.output;
    for (const auto& [byte, to] : trie[node]) {
      int32_t f = n.fail;
      int32_t target = Child(f, byte);
      while (target < 0 && f != 0) {
        f = nodes_[f].fail;
        target = Child(f, byte);
      }
      nodes_[to].fail = target >= 0 ? target : 0;
      queue.push_back(to);
    }
  }
}

int32_t NameMatcher::Child(int32_t node, unsigned char byte) const {
  const Node& n = nodes_[node];
  const Edge* begin = edges_.data() + n.first_edge;
  const Edge* end = begin + n.edge_count;
  const Edge* it =
      std::lower_bound(begin, end, byte, [](const Edge& e, unsigned char b) { return e.byte < b; });
  return it != end && it->byte == byte ? it->to : -1;
}

}  // namespace zyl::maintenance
