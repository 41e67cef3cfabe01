// The search for the best way between two nodes of a graph of points in space (A*), shared by
// the ways a route network searches: along the sector's jumps, and by range.
//
// Ways are compared as the options ask, by length then jumps or by jumps then length; lengths are
// exact sums of straight distances, compared to a millionth of a cell (see Cost). The straight
// line to the target bounds the way left from below, so a search looks at few nodes off it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <queue>
#include <vector>

#include "stars/sector.h"

namespace corv::route_search {

// No node: a target that is not in the graph, the start's predecessor.
constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
constexpr double kFar = std::numeric_limits<double>::infinity();
// Lengths are compared to a millionth of a cell: two ways of one length, whose sums of square
// roots differ only in their last bits, are equally long, and fewer jumps decide between them.
constexpr double kLengthGrain = 1 << 20;

// The straight distance between two cells, in cells.
inline double straightDistance(const CellPosition3& a, const CellPosition3& b) {
  const double dx = static_cast<double>(a[0]) - static_cast<double>(b[0]);
  const double dy = static_cast<double>(a[1]) - static_cast<double>(b[1]);
  const double dz = static_cast<double>(a[2]) - static_cast<double>(b[2]);
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The cost of a way to a node, compared as the options ask: (distance, jumps), or (jumps,
// distance) for the fewest jumps. Distances are exact sums, jumps whole numbers.
struct Cost {
  double first = kFar;
  double second = kFar;
  friend auto operator<=>(const Cost&, const Cost&) = default;
  // The cost as compared: its lengths to the grain (jumps are whole already).
  Cost compared() const { return {toGrain(first), toGrain(second)}; }
  // Costs are never negative; one too large for the grain to matter (or infinite) stays as it is.
  static double toGrain(double length) {
    if (!(length < 1e12)) return length;
    return static_cast<double>(static_cast<std::int64_t>(length * kLengthGrain + 0.5)) /
           kLengthGrain;
  }
};

struct Queued {
  Cost estimate;  // the cost plus the lower bound of what remains, component by component
  Cost cost;
  std::uint32_t node;
  friend bool operator>(const Queued& a, const Queued& b) { return a.estimate > b.estimate; }
};

// What a search found, in nodes.
struct Found {
  std::vector<std::uint32_t> way;  // from the start to the target; empty when not reached
  std::uint32_t nearest = 0;
  double nearestDistance = 0.0;
};

// Lower bounds of the way left from a node that a search may add to the straight line's: of its
// length and of its number of jumps.
struct NoBound {
  double length(std::uint32_t) const { return 0.0; }
  double jumps(std::uint32_t) const { return 0.0; }
};

// A* from node `from` to node `to` over `positions`, `target` being the target's position; a
// target that is no node (kNone) is never reached, and the search then finds the nearest node to
// it. `forEachNext(n, fn)` calls fn(next, jumpLength) for every node one jump from n and returns
// how many; no jump is longer than `reach` cells. `bound` gives further lower bounds of the way
// left from a node (NoBound), consistent as the straight-line ones are. `watch.add(looked,
// nearest)` hears the nodes looked at and the nearest distance to the target so far, and may
// throw to stop the search.
template <typename ForEachNext, typename Bound>
Found search(const std::vector<CellPosition3>& positions, std::uint32_t from, std::uint32_t to,
             const CellPosition3& target, bool fewestJumps, double reach, ForEachNext&& forEachNext,
             const Bound& bound, auto& watch) {
  const std::size_t n = positions.size();
  std::vector<Cost> best(n);
  std::vector<std::uint32_t> previous(n, kNone);
  std::vector<std::uint8_t> settled(n, 0);
  // Every jump spans at most `reach` cells: a straight way of d cells takes d / reach jumps or
  // more (a hair fewer, so that rounding never makes the bound too high).
  const double jumpsPerCell = reach > 0.0 ? (1.0 - 1e-12) / reach : 0.0;
  const auto remaining = [&](std::uint32_t s, double straight) {
    const double length = std::max(straight, bound.length(s));
    if (!fewestJumps) return Cost{length, 0.0};
    const double jumps = straight > 0.0 ? std::ceil(straight * jumpsPerCell) : 0.0;
    return Cost{std::max(jumps, bound.jumps(s)), length};
  };
  const auto plus = [](const Cost& a, const Cost& b) {
    return Cost{a.first + b.first, a.second + b.second};
  };
  const auto step = [fewestJumps](const Cost& c, double length) {
    return fewestJumps ? Cost{c.first + 1, c.second + length}
                       : Cost{c.first + length, c.second + 1};
  };
  std::priority_queue<Queued, std::vector<Queued>, std::greater<>> queue;
  best[from] = {0, 0};
  const double fromStraight = straightDistance(positions[from], target);
  queue.push({remaining(from, fromStraight).compared(), best[from], from});
  Found found{{}, from, fromStraight};
  while (!queue.empty()) {
    const Queued top = queue.top();
    queue.pop();
    const std::uint32_t s = top.node;
    if (settled[s] || top.cost != best[s]) continue;
    settled[s] = 1;
    if (s == to) break;
    const double toTarget = straightDistance(positions[s], target);
    if (toTarget < found.nearestDistance) {
      found.nearest = s;
      found.nearestDistance = toTarget;
    }
    const std::uint64_t looked = forEachNext(s, [&](std::uint32_t next, double length) {
      if (settled[next]) return;
      const Cost cost = step(best[s], length);
      if (cost.compared() < best[next].compared()) {
        best[next] = cost;
        previous[next] = s;
        const Cost estimate =
            plus(cost, remaining(next, straightDistance(positions[next], target)));
        queue.push({estimate.compared(), cost, next});
      }
    });
    watch.add(1 + looked, found.nearestDistance);
  }
  if (to != kNone && settled[to]) {
    for (std::uint32_t s = to; s != kNone; s = previous[s])
      found.way.push_back(s);
    std::reverse(found.way.begin(), found.way.end());
  }
  return found;
}

}  // namespace corv::route_search
