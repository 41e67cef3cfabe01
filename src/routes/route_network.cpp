#include "routes/route_network.h"

#include <algorithm>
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

std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  return __builtin_add_overflow(a, b, &sum) ? kFar : sum;
}

// The cost of a way to a system, compared as the options ask: distance first or jumps first.
struct Cost {
  std::int64_t first = kFar;
  std::int64_t second = kFar;
  friend auto operator<=>(const Cost&, const Cost&) = default;
};

struct Queued {
  Cost cost;
  std::uint32_t system;
  friend bool operator>(const Queued& a, const Queued& b) { return a.cost > b.cost; }
};

// Dijkstra's search from `from` until `to` is settled or nothing more is reachable.
// `forEachNext(s, fn)` calls fn(next, jumpLength) for every system one jump from s.
template <typename ForEachNext>
RouteOutcome search(const RouteNetwork& network, std::uint32_t from, std::uint32_t to,
                    bool fewestJumps, ForEachNext&& forEachNext) {
  const std::uint32_t n = network.size();
  std::vector<Cost> best(n);
  std::vector<std::uint32_t> previous(n, kNone);
  std::vector<std::uint8_t> settled(n, 0);
  const auto step = [fewestJumps](const Cost& c, std::int64_t length) {
    return fewestJumps ? Cost{c.first + 1, saturatingAdd(c.second, length)}
                       : Cost{saturatingAdd(c.first, length), c.second + 1};
  };
  std::priority_queue<Queued, std::vector<Queued>, std::greater<>> queue;
  best[from] = {0, 0};
  queue.push({best[from], from});
  std::uint32_t nearest = from;
  std::int64_t nearestDistance = roundedDistance(network.position(from), network.position(to));
  while (!queue.empty()) {
    const Queued top = queue.top();
    queue.pop();
    const std::uint32_t s = top.system;
    if (settled[s] || top.cost != best[s]) continue;
    settled[s] = 1;
    if (s == to) break;
    const std::int64_t toTarget = roundedDistance(network.position(s), network.position(to));
    if (toTarget < nearestDistance) {
      nearest = s;
      nearestDistance = toTarget;
    }
    forEachNext(s, [&](std::uint32_t next, std::int64_t length) {
      if (settled[next]) return;
      const Cost cost = step(best[s], length);
      if (cost < best[next]) {
        best[next] = cost;
        previous[next] = s;
        queue.push({cost, next});
      }
    });
  }
  RouteOutcome outcome;
  if (!settled[to]) {
    outcome.noRoute = {nearest, nearestDistance};
    return outcome;
  }
  std::vector<std::uint32_t> way;
  for (std::uint32_t s = to; s != kNone; s = previous[s])
    way.push_back(s);
  std::reverse(way.begin(), way.end());
  Route route;
  for (std::size_t i = 0; i < way.size(); ++i) {
    const std::int64_t jump =
        i == 0 ? 0 : roundedDistance(network.position(way[i - 1]), network.position(way[i]));
    route.distance = saturatingAdd(route.distance, jump);
    route.stops.push_back({way[i], jump, route.distance});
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
  named.reserve(jumps.size());
  for (const Jump& jump : jumps) {
    named.emplace(jump.first, kNone);
    named.emplace(jump.second, kNone);
  }
  for (std::uint32_t s = 0; s < systems.size() && !named.empty(); ++s) {
    const auto found = named.find(systems[s].name);
    if (found != named.end() && found->second == kNone) found->second = s;
  }
  std::vector<std::pair<std::uint32_t, std::uint32_t>> ends;
  ends.reserve(jumps.size());
  linkStart_.assign(systems.size() + 1, 0);
  for (const Jump& jump : jumps) {
    const std::uint32_t a = named.at(jump.first), b = named.at(jump.second);
    if (a == kNone || b == kNone || a == b) continue;
    ends.emplace_back(a, b);
    ++linkStart_[a + 1];
    ++linkStart_[b + 1];
  }
  for (std::size_t i = 1; i < linkStart_.size(); ++i)
    linkStart_[i] += linkStart_[i - 1];
  links_.resize(linkStart_.back());
  std::vector<std::size_t> next(linkStart_.begin(), linkStart_.end() - 1);
  for (const auto& [a, b] : ends) {
    const std::int64_t d = roundedDistance(positions_[a], positions_[b]);
    links_[next[a]++] = {b, d};
    links_[next[b]++] = {a, d};
  }
}

RouteOutcome RouteNetwork::findRoute(std::uint32_t from, std::uint32_t to,
                                     const RouteOptions& options) const {
  if (!options.range) {
    return search(*this, from, to, options.fewestJumps,
                  [this](std::uint32_t s, auto&& fn) { forEachLink(s, fn); });
  }
  const RangeGrid grid(positions_, *options.range);
  return search(*this, from, to, options.fewestJumps,
                [&grid](std::uint32_t s, auto&& fn) { grid.forEachWithin(s, fn); });
}

}  // namespace corv
