// The jump routes of a sector as a graph: nodes 0..size() - 1, each with its links to other
// nodes and their exact lengths, stored side by side (node k's links are
// links[start[k] .. start[k + 1])).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace corv {

struct LinkGraph {
  struct Link {
    std::uint32_t to;
    double distance;  // exact length in cells, 0 or more
  };
  std::vector<std::size_t> start{0};  // one more than nodes
  std::vector<Link> links;

  std::uint32_t size() const { return static_cast<std::uint32_t>(start.size() - 1); }
  std::span<const Link> linksOf(std::uint32_t node) const {
    return {links.data() + start[node], links.data() + start[node + 1]};
  }
};

}  // namespace corv
