/*
 * Finds routes over two kinds of links: the map's jumps, laid out as a graph once by the
 * constructor, and all pairs of systems within a ship's range. findRoute() settles the trivial
 * case, then hands over to alongJumps() or byRange(), which feed the same search with different
 * neighbours and bounds. prepareRange() can store one range's links beforehand; other ranges are
 * looked up in a grid built for that search. Jump routes use node numbers covering only linked
 * systems, range routes use system indices directly, and outcomeOf() turns either back into stops.
 */
#include "routes/route_network.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <unordered_map>

#include "common/error.h"
#include "routes/range_grid.h"
#include "routes/route_search.h"

namespace corv {
namespace {

using route_search::Found;
using route_search::kNone;
using route_search::NoBound;
using route_search::search;
using route_search::straightDistance;

// Enough to bound a search between far systems from some side, few enough to cost little.
constexpr std::size_t kLandmarks = 6;
// Systems looked at between two progress reports: a fraction of a millisecond of work.
constexpr std::uint64_t kReportEvery = 1 << 14;
// Items of the input read between two polls while a network is built.
constexpr std::size_t kPollEvery = 1 << 16;

// Relaxed order is enough, as the flag is only polled and no other data is read on the strength of
// it. Null means that the search cannot be stopped.
void throwIfStopped(const std::atomic<bool>* stop) {
  if (stop != nullptr && stop->load(std::memory_order_relaxed))
    throw Error(Error::Kind::kCancelled, "the route search was stopped");
}

// The landmarks' bounds towards node `target`; none for a target that is no node (kNone).
struct LandmarkBound {
  const Landmarks& landmarks;
  std::uint32_t target;
  // Zero is a lower bound that holds for any distance, so it is the answer when there is nothing
  // to measure against.
  double length(std::uint32_t node) const {
    return target == kNone ? 0.0 : landmarks.lengthBound(node, target);
  }
  double jumps(std::uint32_t node) const {
    return target == kNone ? 0.0 : static_cast<double>(landmarks.linkBound(node, target));
  }
};

}  // namespace

// The links between systems within a range of each other, and landmarks on them.
struct RouteNetwork::PreparedRange {
  std::int64_t range;
  LinkGraph links;
  Landmarks landmarks;
};

// The stop flag and progress of one search, and the work done so far.
struct RouteNetwork::Watch {
  const std::atomic<bool>* stop;
  const RouteProgressFn& progress;
  double straight;  // between the ends
  double nearest;   // from the target to the nearest system reached so far
  std::uint64_t work = 0;
  std::uint64_t nextReport = kReportEvery;

  void check() const { throwIfStopped(stop); }
  // `amount` more systems looked at, with `nearestNow` the nearest reached.
  void add(std::uint64_t amount, double nearestNow) {
    // The next report is counted from the work done now, so one large step gives one report: going
    // from 16000 to 50000 reports once, then again from 66384.
    work += amount;
    nearest = nearestNow;
    if (work < nextReport) return;
    nextReport = work + kReportEvery;
    report();
  }
  void report() const {
    if (!progress) return;
    const auto total = static_cast<std::uint64_t>(std::max<std::int64_t>(shownLength(straight), 0));
    const auto left = static_cast<std::uint64_t>(std::max<std::int64_t>(shownLength(nearest), 0));
    // Progress is the part of the straight distance already closed: with 100 between the ends and
    // the nearest system 30 from the target, 70 of 100. The min() keeps the unsigned difference
    // from wrapping.
    progress(total - std::min(total, left), total);
  }
};

namespace {

// The outcome of a search whose nodes stand for the systems `systemOf(node)`: the exact lengths
// added up, and rounded only as shown.
template <typename SystemOf>
RouteOutcome outcomeOf(const Found& found, const std::vector<CellPosition3>& systemPositions,
                       SystemOf&& systemOf) {
  RouteOutcome outcome;
  // An empty way means that the target was not reached, so the nearest system takes its place in
  // the outcome.
  if (found.way.empty()) {
    outcome.noRoute = {systemOf(found.nearest), shownLength(found.nearestDistance)};
    return outcome;
  }
  Route route;
  for (std::size_t i = 0; i < found.way.size(); ++i) {
    const std::uint32_t system = systemOf(found.way[i]);
    const double jump = i == 0 ? 0.0
                               : straightDistance(systemPositions[route.stops.back().system],
                                                  systemPositions[system]);
    // The exact sum is carried along and each shown value is rounded on its own: two jumps of 1.4
    // are shown as 1 and 1, with a total of 3.
    route.exactDistance += jump;
    route.stops.push_back({system, shownLength(jump), shownLength(route.exactDistance)});
  }
  route.distance = route.stops.back().total;
  outcome.route = std::move(route);
  return outcome;
}

}  // namespace

RouteNetwork::RouteNetwork(const std::vector<StarSystem>& systems, const std::vector<Jump>& jumps,
                           const std::function<void()>& poll) {
  // kNone marks "no node" among 32-bit indices, so no system's index may reach it.
  if (systems.size() >= kNone) {
    throw Error(Error::Kind::kTooLarge, "too many systems to find routes among", {},
                std::to_string(systems.size()));
  }
  const auto pollNow = [&poll](std::size_t done) {
    if (poll && done % kPollEvery == 0) poll();
  };
  positions_.reserve(systems.size());
  for (std::size_t i = 0; i < systems.size(); ++i) {
    pollNow(i);
    positions_.push_back({systems[i].x, systems[i].y, systems[i].z});
  }

  // The first system of each name that a jump names.
  std::unordered_map<std::string_view, std::uint32_t> named;
  // The keys are views into the jumps' own strings, which is fine because the map lives only as
  // long as this constructor.
  for (std::size_t i = 0; i < jumps.size(); ++i) {
    pollNow(i);
    named.try_emplace(jumps[i].first, kNone);
    named.try_emplace(jumps[i].second, kNone);
  }
  for (std::uint32_t s = 0; s < systems.size() && !named.empty(); ++s) {
    pollNow(s);
    const auto found = named.find(systems[s].name);
    // Only an unset entry is filled, so a later system of the same name does not replace the
    // first.
    if (found != named.end() && found->second == kNone) found->second = s;
  }
  nodeOf_.assign(systems.size(), kNone);
  std::vector<std::pair<std::uint32_t, std::uint32_t>> ends;  // in nodes
  ends.reserve(jumps.size());
  // Numbers a system on first use and appends to linked_ and linkedPositions_ together, so that
  // both stay indexed by node.
  const auto nodeFor = [&](std::uint32_t system) {
    if (nodeOf_[system] == kNone) {
      nodeOf_[system] = static_cast<std::uint32_t>(linked_.size());
      linked_.push_back(system);
      linkedPositions_.push_back(positions_[system]);
    }
    return nodeOf_[system];
  };
  for (std::size_t i = 0; i < jumps.size(); ++i) {
    pollNow(i);
    const std::uint32_t a = named.find(jumps[i].first)->second;
    const std::uint32_t b = named.find(jumps[i].second)->second;
    // Jumps naming an unknown system, or the same system twice, are dropped before nodeFor() runs,
    // so they create no node.
    if (a == kNone || b == kNone || a == b) continue;
    ends.emplace_back(nodeFor(a), nodeFor(b));
  }
  std::vector<std::size_t>& start = links_.start;
  start.assign(linked_.size() + 1, 0);
  // Every jump is stored at both ends, since it can be travelled either way. Jumps 0-1 and 1-2
  // give the nodes 1, 2 and 1 links, hence starts 0, 1, 3, 4.
  for (const auto& [a, b] : ends) {
    ++start[a + 1];
    ++start[b + 1];
  }
  for (std::size_t i = 1; i < start.size(); ++i)
    start[i] += start[i - 1];
  links_.links.resize(start.back());
  // A moving write position for each node; `start` itself must stay intact for linksOf().
  std::vector<std::size_t> next(start.begin(), start.end() - 1);
  for (const auto& [a, b] : ends) {
    const double d = straightDistance(linkedPositions_[a], linkedPositions_[b]);
    longestLink_ = std::max(longestLink_, d);
    links_.links[next[a]++] = {b, d};
    links_.links[next[b]++] = {a, d};
  }
}

void RouteNetwork::prepareLandmarks(const std::function<void()>& poll) {
  landmarks_ = Landmarks(links_, linkedPositions_, kLandmarks, poll);
}

void RouteNetwork::prepareRange(std::int64_t range, const std::function<void()>& poll) {
  // Only one range is held at a time, so asking for the same one again costs nothing.
  if (range_ && range_->range == range) return;
  const RangeGrid grid(positions_, range);
  // Counted first, so that a range too large to hold costs no memory.
  std::vector<std::size_t> start(positions_.size() + 1, 0);
  for (std::uint32_t s = 0; s < positions_.size(); ++s) {
    if (poll && s % kPollEvery == 0) poll();
    std::size_t within = 0;
    grid.forEachWithin(s, [&within](std::uint32_t, double) { ++within; });
    // The running sum is already the offset table that the graph needs, so it is moved in below
    // rather than computed again.
    start[s + 1] = start[s] + within;
    // Gives up on more than kMaxPreparedLinks links per system on average, plus 1024. Whatever
    // range was prepared before stays in place, and byRange() falls back to the grid for this one.
    if (static_cast<double>(start[s + 1]) >
        kMaxPreparedLinks * static_cast<double>(positions_.size()) + 1024.0) {
      return;
    }
  }
  auto prepared = std::make_shared<PreparedRange>();
  prepared->range = range;
  prepared->links.start = std::move(start);
  prepared->links.links.resize(prepared->links.start.back());
  for (std::uint32_t s = 0; s < positions_.size(); ++s) {
    if (poll && s % kPollEvery == 0) poll();
    LinkGraph::Link* next = prepared->links.links.data() + prepared->links.start[s];
    // Fills exactly the slots counted in the first pass: the same grid yields the same neighbours,
    // so `next` ends where the links of s + 1 begin.
    grid.forEachWithin(s, [&next](std::uint32_t other, double length) {
      *next++ = {other, length};
    });
  }
  prepared->landmarks =
      Landmarks(prepared->links, positions_, kLandmarks, poll, Landmarks::Pick::kInLargestPart);
  // Assigned last, so that an exception from `poll` leaves the earlier prepared range untouched.
  range_ = std::move(prepared);
}

std::optional<std::int64_t> RouteNetwork::preparedRange() const {
  if (!range_) return std::nullopt;
  return range_->range;
}

RouteOutcome RouteNetwork::findRoute(std::uint32_t from, std::uint32_t to,
                                     const RouteOptions& options, const std::atomic<bool>* stop,
                                     const RouteProgressFn& progress) const {
  // A route to itself is one stop with no jump; the stop flag is not read and no progress is
  // reported.
  if (from == to) {
    RouteOutcome same;
    same.route = Route{{{from, 0, 0}}, 0, 0.0};
    return same;
  }
  const double straight = straightDistance(positions_[from], positions_[to]);
  // Before any jump the nearest system reached is the start, so `nearest` begins at the full
  // straight distance.
  Watch watch{stop, progress, straight, straight};
  watch.check();
  RouteOutcome outcome = options.range ? byRange(from, to, options, watch)
                                       : alongJumps(from, to, options.fewestJumps, watch);
  // The last word: all the way, or as near as it came.
  if (outcome.route) watch.nearest = 0.0;
  watch.report();
  return outcome;
}

RouteOutcome RouteNetwork::alongJumps(std::uint32_t from, std::uint32_t to, bool fewestJumps,
                                      Watch& watch) const {
  // A system on no usable jump cannot be left, so it is itself the nearest reachable one.
  if (nodeOf_[from] == kNone) {
    RouteOutcome none;
    none.noRoute = {from, roundedDistance(positions_[from], positions_[to])};
    return none;
  }
  // May be kNone when the target lies on no jump. The search still runs then, because the outcome
  // has to name the reachable system nearest to the target's position.
  const std::uint32_t target = nodeOf_[to];
  // Reads the stop flag once for every node whose links are asked for, so a stopped search leaves
  // findRoute() as a kCancelled error. Returns the number of links handed out.
  const auto forEachNext = [this, &watch](std::uint32_t node, auto&& fn) {
    watch.check();
    const auto links = links_.linksOf(node);
    for (const LinkGraph::Link& link : links)
      fn(link.to, link.distance);
    return std::uint64_t{links.size()};
  };
  const Found found = search(linkedPositions_, nodeOf_[from], target, positions_[to], fewestJumps,
                             longestLink_, forEachNext, LandmarkBound{landmarks_, target}, watch);
  // Nodes are translated back to system indices here, which is what the stops hold.
  return outcomeOf(found, positions_, [this](std::uint32_t node) { return linked_[node]; });
}

RouteOutcome RouteNetwork::byRange(std::uint32_t from, std::uint32_t to,
                                   const RouteOptions& options, Watch& watch) const {
  // Within range of each other: no way is shorter than the straight one, nor has fewer jumps.
  if (shownLength(watch.straight) <= *options.range) {
    // The rounded length decides: with range 5, a straight distance of 5.4 is shown as 5 and is
    // one jump, while 5.5 is shown as 6 and needs a search.
    RouteOutcome direct;
    direct.route =
        Route{{{from, 0, 0}, {to, shownLength(watch.straight), shownLength(watch.straight)}},
              shownLength(watch.straight),
              watch.straight};
    return direct;
  }
  // Stored links serve only the very range they were made for; a smaller range would need some of
  // them left out.
  if (range_ && range_->range == *options.range) {
    const LinkGraph& links = range_->links;
    // Range + 0.5 is a ceiling on a single jump: a length shown as at most 5 is below 5.5. Nodes
    // are system indices here, so no translation is needed.
    const Found found = search(
        positions_, from, to, positions_[to], options.fewestJumps,
        static_cast<double>(*options.range) + 0.5,
        [&links, &watch](std::uint32_t s, auto&& fn) {
          watch.check();
          const auto near = links.linksOf(s);
          for (const LinkGraph::Link& link : near)
            fn(link.to, link.distance);
          return std::uint64_t{near.size()};
        },
        LandmarkBound{range_->landmarks, to}, watch);
    return outcomeOf(found, positions_, [](std::uint32_t s) { return s; });
  }
  const RangeGrid grid(positions_, *options.range);
  // Building the grid does not look at the stop flag, so it is read again before the search
  // starts.
  watch.check();
  const Found found = search(
      positions_, from, to, positions_[to], options.fewestJumps,
      static_cast<double>(*options.range) + 0.5,
      [&grid, &watch](std::uint32_t s, auto&& fn) {
        watch.check();
        // Counts the neighbours passed on, not the entries the grid examined, which matches the
        // link count returned for a prepared range.
        std::uint64_t looked = 0;
        grid.forEachWithin(s, [&](std::uint32_t next, double length) {
          ++looked;
          fn(next, length);
        });
        return looked;
      },
      NoBound{}, watch);
  return outcomeOf(found, positions_, [](std::uint32_t s) { return s; });
}

}  // namespace corv
