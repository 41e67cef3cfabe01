#include "routes/route_network.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <string_view>
#include <unordered_map>

#include "common/error.h"
#include "routes/range_grid.h"

namespace corv {
namespace {

constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
constexpr std::int64_t kFar = std::numeric_limits<std::int64_t>::max();
// Enough to bound a search between far systems from some side, few enough to cost little.
constexpr std::size_t kLandmarks = 6;

std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  return __builtin_add_overflow(a, b, &sum) ? kFar : sum;
}

void throwIfStopped(const std::atomic<bool>* stop) {
  if (stop != nullptr && stop->load(std::memory_order_relaxed))
    throw Error(Error::Kind::kCancelled, "the route search was stopped");
}

double straightDistance(const CellPosition3& a, const CellPosition3& b) {
  const double dx = static_cast<double>(a[0]) - static_cast<double>(b[0]);
  const double dy = static_cast<double>(a[1]) - static_cast<double>(b[1]);
  const double dz = static_cast<double>(a[2]) - static_cast<double>(b[2]);
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The cost of a way to a node, compared as the options ask: distance first or jumps first.
struct Cost {
  std::int64_t first = kFar;
  std::int64_t second = kFar;
  friend auto operator<=>(const Cost&, const Cost&) = default;
};

struct Queued {
  std::int64_t estimate;  // cost.first plus the lower bound of what remains
  Cost cost;
  std::uint32_t node;
  friend bool operator>(const Queued& a, const Queued& b) {
    return std::tie(a.estimate, a.cost.second) > std::tie(b.estimate, b.cost.second);
  }
};

// What a search found, in nodes.
struct Found {
  std::vector<std::uint32_t> way;  // from the start to the target; empty when not reached
  std::uint32_t nearest = 0;
  std::int64_t nearestDistance = 0;
};

// A* from node `from` to node `to` over `positions`, `target` being the target's position; a
// target that is no node (kNone) is never reached, and the search then finds the nearest node to
// it. `forEachNext(n, fn)` calls fn(next, jumpLength) for every node one jump from n; no jump is
// longer than `longest` cells. `bound(n)` is a further lower bound of the cost still to pay from
// node n, consistent as the straight-line one is.
template <typename ForEachNext, typename Bound>
Found search(const std::vector<CellPosition3>& positions, std::uint32_t from, std::uint32_t to,
             const CellPosition3& target, bool fewestJumps, std::int64_t longest,
             ForEachNext&& forEachNext, Bound&& bound) {
  const std::size_t n = positions.size();
  std::vector<Cost> best(n);
  std::vector<std::uint32_t> previous(n, kNone);
  std::vector<std::uint8_t> settled(n, 0);
  // A lower bound of the first cost component still to pay from node `s`: an integer, so that
  // its sum with a cost stays exact, and rounded down, which keeps the bound consistent.
  const double perCell = fewestJumps ? 1.0 / (static_cast<double>(longest) + 0.5) : 0.65;
  const auto remaining = [&](std::uint32_t s) {
    const double straight = std::floor(straightDistance(positions[s], target) * perCell);
    return std::max(straight < 1e18 ? static_cast<std::int64_t>(straight) : std::int64_t{0},
                    bound(s));
  };
  const auto step = [fewestJumps](const Cost& c, std::int64_t length) {
    return fewestJumps ? Cost{c.first + 1, saturatingAdd(c.second, length)}
                       : Cost{saturatingAdd(c.first, length), c.second + 1};
  };
  std::priority_queue<Queued, std::vector<Queued>, std::greater<>> queue;
  best[from] = {0, 0};
  queue.push({remaining(from), best[from], from});
  Found found{{}, from, roundedDistance(positions[from], target)};
  while (!queue.empty()) {
    const Queued top = queue.top();
    queue.pop();
    const std::uint32_t s = top.node;
    if (settled[s] || top.cost != best[s]) continue;
    settled[s] = 1;
    if (s == to) break;
    const std::int64_t toTarget = roundedDistance(positions[s], target);
    if (toTarget < found.nearestDistance) {
      found.nearest = s;
      found.nearestDistance = toTarget;
    }
    forEachNext(s, [&](std::uint32_t next, std::int64_t length) {
      if (settled[next]) return;
      const Cost cost = step(best[s], length);
      if (cost < best[next]) {
        best[next] = cost;
        previous[next] = s;
        queue.push({saturatingAdd(cost.first, remaining(next)), cost, next});
      }
    });
  }
  if (to != kNone && settled[to]) {
    for (std::uint32_t s = to; s != kNone; s = previous[s])
      found.way.push_back(s);
    std::reverse(found.way.begin(), found.way.end());
  }
  return found;
}

// The outcome of a search whose nodes stand for the systems `systemOf(node)`.
template <typename SystemOf>
RouteOutcome outcomeOf(const Found& found, const std::vector<CellPosition3>& systemPositions,
                       SystemOf&& systemOf) {
  RouteOutcome outcome;
  if (found.way.empty()) {
    outcome.noRoute = {systemOf(found.nearest), found.nearestDistance};
    return outcome;
  }
  Route route;
  for (std::size_t i = 0; i < found.way.size(); ++i) {
    const std::uint32_t system = systemOf(found.way[i]);
    const std::int64_t jump = i == 0 ? 0
                                     : roundedDistance(systemPositions[route.stops.back().system],
                                                       systemPositions[system]);
    route.distance = saturatingAdd(route.distance, jump);
    route.stops.push_back({system, jump, route.distance});
  }
  outcome.route = std::move(route);
  return outcome;
}

}  // namespace

RouteNetwork::RouteNetwork(const std::vector<StarSystem>& systems, const std::vector<Jump>& jumps) {
  if (systems.size() >= kNone) {
    throw Error(Error::Kind::kTooLarge, "too many systems to find routes among", {},
                std::to_string(systems.size()));
  }
  positions_.reserve(systems.size());
  for (const StarSystem& s : systems)
    positions_.push_back({s.x, s.y, s.z});

  // The first system of each name that a jump names.
  std::unordered_map<std::string_view, std::uint32_t> named;
  for (const Jump& jump : jumps) {
    named.try_emplace(jump.first, kNone);
    named.try_emplace(jump.second, kNone);
  }
  for (std::uint32_t s = 0; s < systems.size() && !named.empty(); ++s) {
    const auto found = named.find(systems[s].name);
    if (found != named.end() && found->second == kNone) found->second = s;
  }
  nodeOf_.assign(systems.size(), kNone);
  std::vector<std::pair<std::uint32_t, std::uint32_t>> ends;  // in nodes
  ends.reserve(jumps.size());
  const auto nodeFor = [&](std::uint32_t system) {
    if (nodeOf_[system] == kNone) {
      nodeOf_[system] = static_cast<std::uint32_t>(linked_.size());
      linked_.push_back(system);
      linkedPositions_.push_back(positions_[system]);
    }
    return nodeOf_[system];
  };
  for (const Jump& jump : jumps) {
    const std::uint32_t a = named.find(jump.first)->second;
    const std::uint32_t b = named.find(jump.second)->second;
    if (a == kNone || b == kNone || a == b) continue;
    ends.emplace_back(nodeFor(a), nodeFor(b));
  }
  std::vector<std::size_t>& start = links_.start;
  start.assign(linked_.size() + 1, 0);
  for (const auto& [a, b] : ends) {
    ++start[a + 1];
    ++start[b + 1];
  }
  for (std::size_t i = 1; i < start.size(); ++i)
    start[i] += start[i - 1];
  links_.links.resize(start.back());
  std::vector<std::size_t> next(start.begin(), start.end() - 1);
  for (const auto& [a, b] : ends) {
    const std::int64_t d = roundedDistance(linkedPositions_[a], linkedPositions_[b]);
    longestLink_ = std::max(longestLink_, d);
    links_.links[next[a]++] = {b, d};
    links_.links[next[b]++] = {a, d};
  }
}

void RouteNetwork::prepareLandmarks() {
  landmarks_ = Landmarks(links_, linkedPositions_, kLandmarks);
}

RouteOutcome RouteNetwork::findRoute(std::uint32_t from, std::uint32_t to,
                                     const RouteOptions& options,
                                     const std::atomic<bool>* stop) const {
  if (from == to) {
    RouteOutcome same;
    same.route = Route{{{from, 0, 0}}, 0};
    return same;
  }
  return options.range ? byRange(from, to, options, stop)
                       : alongJumps(from, to, options.fewestJumps, stop);
}

RouteOutcome RouteNetwork::alongJumps(std::uint32_t from, std::uint32_t to, bool fewestJumps,
                                      const std::atomic<bool>* stop) const {
  if (nodeOf_[from] == kNone) {
    RouteOutcome none;
    none.noRoute = {from, roundedDistance(positions_[from], positions_[to])};
    return none;
  }
  const std::uint32_t target = nodeOf_[to];
  const auto forEachNext = [this, stop](std::uint32_t node, auto&& fn) {
    throwIfStopped(stop);
    for (const LinkGraph::Link& link : links_.linksOf(node))
      fn(link.to, link.distance);
  };
  const auto bound = [this, target, fewestJumps](std::uint32_t node) {
    if (target == kNone) return std::int64_t{0};
    return fewestJumps ? landmarks_.linkBound(node, target) : landmarks_.lengthBound(node, target);
  };
  const Found found = search(linkedPositions_, nodeOf_[from], target, positions_[to], fewestJumps,
                             longestLink_, forEachNext, bound);
  return outcomeOf(found, positions_, [this](std::uint32_t node) { return linked_[node]; });
}

RouteOutcome RouteNetwork::byRange(std::uint32_t from, std::uint32_t to,
                                   const RouteOptions& options,
                                   const std::atomic<bool>* stop) const {
  const RangeGrid grid(positions_, *options.range);
  throwIfStopped(stop);
  const Found found = search(
      positions_, from, to, positions_[to], options.fewestJumps, *options.range,
      [&grid, stop](std::uint32_t s, auto&& fn) {
        throwIfStopped(stop);
        grid.forEachWithin(s, fn);
      },
      [](std::uint32_t) { return std::int64_t{0}; });
  return outcomeOf(found, positions_, [](std::uint32_t s) { return s; });
}

}  // namespace corv
