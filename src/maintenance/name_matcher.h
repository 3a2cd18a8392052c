#ifndef ZYL_MAINTENANCE_NAME_MATCHER_H_
#define ZYL_MAINTENANCE_NAME_MATCHER_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zyl::maintenance {

// Finds every occurrence of the names of a set in a line without one
// search per name (Aho-Corasick over bytes), so that looking for thousands
// of names costs about as much as reading the line.
class NameMatcher {
 public:
  // names: the patterns, by id (their index). An empty name never matches.
  explicit NameMatcher(const std::vector<std::string>& names);

  // Calls found(id, end) for every occurrence of a name in text, end being
  // the offset just past it; an occurrence of several names (one a suffix
  // of another) is reported for each.
  template <typename Found>
  void Scan(std::string_view text, Found&& found) const {
    int32_t node = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      node = Step(node, static_cast<unsigned char>(text[i]));
      for (int32_t out = nodes_[node].output; out >= 0; out = nodes_[out].output_link) {
        for (int32_t p = nodes_[out].first_id; p >= 0; p = next_id_[p]) found(p, i + 1);
      }
    }
  }

 private:
  struct Node {
    int32_t fail = 0;
    int32_t output = -1;       // this node or the nearest suffix ending a name
    int32_t output_link = -1;  // the next such node below output
    int32_t first_id = -1;     // names ending here, chained through next_id_
    uint32_t first_edge = 0;   // edges_[first_edge, first_edge + edge_count)
    uint32_t edge_count = 0;
  };
  struct Edge {
    unsigned char byte;
    int32_t to;
  };
  int32_t Child(int32_t node, unsigned char byte) const;
  int32_t Step(int32_t node, unsigned char byte) const {
    for (;;) {
      const int32_t to = Child(node, byte);
      if (to >= 0) return to;
      if (node == 0) return 0;
      node = nodes_[node].fail;
    }
  }

  std::vector<Node> nodes_;
  std::vector<Edge> edges_;  // sorted by byte within a node
  std::vector<int32_t> next_id_;
};

}  // namespace zyl::maintenance

#endif  // ZYL_MAINTENANCE_NAME_MATCHER_H_
