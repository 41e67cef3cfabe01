// A sector prepared for finding routes: the systems' positions side by side and the jump routes
// as lists of neighbours, built once per sector and then asked any number of routes.
//
// A jump names its systems; like the map, a name stands for the first system of the list that
// bears it. Jumps to names no system bears, and jumps from a system to itself, lead nowhere and
// are left out.
//
// The search is Dijkstra's on the exact lengths of the jumps, led towards the target by a lower
// bound of the way still to go (A*): the straight line, which no way is shorter than, and at least
// one jump per longest jump allowed of it. Along the jump routes only the systems that a jump
// links take part. A network that will be asked many routes (the window's) prepares landmarks
// (landmarks.h), which tighten the bound so that a search between far systems touches little more
// than the systems near its way; they cost several searches of the whole network, more than one
// route saves, so a single route is found without them. By range, two ends within range of each
// other are one jump apart, the straight way, with no search at all: however large the range, a
// search only runs while the ends are farther apart than it, hence within the sector's diagonal.
//
// By range, the straight line is a weak bound: a way by a short range wanders from it (by range 8
// at density 0.004 it is some 12 % longer), and a search led by it settles about half the
// sector. A network asked many routes by one range prepares that range (prepareRange): every
// pair of systems within range becomes a link, and landmarks on those links lead the search as
// they do along the jumps, so that it settles little more than the systems near its way.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "routes/landmarks.h"
#include "routes/link_graph.h"
#include "routes/route.h"
#include "stars/sector.h"
#include "stars/star_system.h"

namespace corv {

// How far a search has come: `done` of `total` cells of the straight way between the ends, by
// the system nearest to the target that it has reached. Called now and then (every few
// thousand systems looked at, a fraction of a millisecond); it may throw to end the search,
// as a run's cancellable progress does.
using RouteProgressFn = std::function<void(std::uint64_t done, std::uint64_t total)>;

class RouteNetwork {
 public:
  // Reads the systems' positions and the jumps; keeps neither list. Throws Error(kTooLarge) for
  // 2^32 - 1 systems or more. `poll`, when given, is called now and then while the network is
  // built (a large one takes a while) and may throw to stop it.
  RouteNetwork(const std::vector<StarSystem>& systems, const std::vector<Jump>& jumps,
               const std::function<void()>& poll = {});

  // Prepares the landmarks that lead every later search along the jump routes. Routes found are
  // the same with or without them; only the work of finding them differs. `poll` as for the
  // constructor; when it throws, the network is left without landmarks.
  void prepareLandmarks(const std::function<void()>& poll = {});

  // Prepares the searches by range `range` (1 or more), in place of the range prepared before:
  // the links between all systems within range of each other, and landmarks on them. Routes found
  // are the same with or without it. Costs a pass over all systems and the landmarks' searches
  // (by range 8, 0.6 s of processor time at 10^5 systems, 12 s at 10^6), and 16 bytes per link
  // kept: a range that would give the systems more than kMaxPreparedLinks links on average is
  // not prepared, the range prepared before staying (its searches take few jumps, and the
  // straight line leads them well). `poll` as for the constructor; when it throws, the range
  // prepared before is kept too.
  void prepareRange(std::int64_t range, const std::function<void()>& poll = {});
  // The range prepareRange prepared, if any.
  std::optional<std::int64_t> preparedRange() const;
  static constexpr double kMaxPreparedLinks = 40.0;

  std::uint32_t size() const { return static_cast<std::uint32_t>(positions_.size()); }
  const CellPosition3& position(std::uint32_t system) const { return positions_[system]; }

  // The best route from system `from` to system `to` (indices in the system list) as `options`
  // asks (route.h), or why there is none. A range must be 1 or more. Once `stop` (when given)
  // is raised, from any thread, the search ends at its next system by throwing
  // Error(kCancelled). `progress`, when given, hears how far the search has come.
  RouteOutcome findRoute(std::uint32_t from, std::uint32_t to, const RouteOptions& options,
                         const std::atomic<bool>* stop = nullptr,
                         const RouteProgressFn& progress = {}) const;

 private:
  struct Watch;
  struct PreparedRange;
  RouteOutcome alongJumps(std::uint32_t from, std::uint32_t to, bool fewestJumps,
                          Watch& watch) const;
  RouteOutcome byRange(std::uint32_t from, std::uint32_t to, const RouteOptions& options,
                       Watch& watch) const;

  std::vector<CellPosition3> positions_;
  // The systems a jump links, as nodes 0..linked_.size() - 1: node k is system linked_[k], at
  // linkedPositions_[k], with the links links_.linksOf(k).
  std::vector<std::uint32_t> linked_;
  std::vector<CellPosition3> linkedPositions_;
  std::vector<std::uint32_t> nodeOf_;  // per system: its node, or none
  LinkGraph links_;
  double longestLink_ = 0.0;
  Landmarks landmarks_;
  std::shared_ptr<const PreparedRange> range_;
};

}  // namespace corv
