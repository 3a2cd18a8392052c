#include "maintenance/name_matcher.h"

#include <algorithm>
#include <map>

namespace zyl::maintenance {

namespace {

// A trie of the names as map edges while it grows; ids ending at a node are
// chained through next_id.
struct GrowingTrie {
  std::vector<std::map<unsigned char, int32_t>> edges{1};
  std::vector<int32_t> first_id{-1};

  void Add(std::string_view name, int32_t id, std::vector<int32_t>* next_id) {
    int32_t node = 0;
    for (unsigned char c : name) {
      auto it = edges[node].find(c);
      if (it == edges[node].end()) {
        it = edges[node].emplace(c, static_cast<int32_t>(edges.size())).first;
        edges.emplace_back();
        first_id.push_back(-1);
      }
      node = it->second;
    }
    (*next_id)[id] = first_id[node];
    first_id[node] = id;
  }
};

}  // namespace

int32_t NameMatcher::Trie::Child(int32_t node, unsigned char byte) const {
  const Node& n = nodes[node];
  const Edge* begin = edges.data() + n.first_edge;
  const Edge* end = begin + n.edge_count;
  const Edge* it =
      std::lower_bound(begin, end, byte, [](const Edge& e, unsigned char b) { return e.byte < b; });
  return it != end && it->byte == byte ? it->to : -1;
}

NameMatcher::NameMatcher(const std::vector<std::string>& names)
    : next_id_(names.size(), -1), next_id_reversed_(names.size(), -1) {
  GrowingTrie backward;
  for (size_t id = 0; id < names.size(); ++id) {
    if (names[id].empty()) continue;
    const std::string reversed(names[id].rbegin(), names[id].rend());
    backward.Add(reversed, static_cast<int32_t>(id), &next_id_reversed_);
  }
  reversed_.nodes.resize(backward.edges.size());
  for (size_t n = 0; n < backward.edges.size(); ++n) {
    reversed_.nodes[n] = {backward.first_id[n], static_cast<uint32_t>(reversed_.edges.size()),
                          static_cast<uint32_t>(backward.edges[n].size())};
    for (const auto& [byte, to] : backward.edges[n]) reversed_.edges.push_back({byte, to});
  }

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
