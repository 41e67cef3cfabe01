// Lower bounds of the way between two nodes of a link graph, from a few landmark nodes whose
// distances to every node are known in advance.
//
// For a landmark L and nodes v, t, the triangle inequality gives |d(L, t) - d(L, v)| <= d(v, t),
// both in total length and in number of links; the largest of these over the landmarks is a
// lower bound of the way from v to t that is consistent (it drops by at most a link's cost along
// a link), so a search led by it settles nodes in order and finds the best way. Landmarks on the
// edge of the sector make it tight for far-apart systems, where the straight-line bound leaves a
// search to settle most of the sector.
//
// Lengths are kept in whole units of 1/256 cell, each link's length rounded down to a unit: a
// way's length in units is then at most 256 times its exact length, so the difference of two
// landmark lengths, divided by 256, is still a lower bound of the exact way, and a consistent one.
//
// Landmarks are picked far apart: the node farthest from the middle, then each next one the node
// farthest from those already picked. A landmark says nothing about nodes it cannot reach, so a
// graph of several parts gets bounds only where a landmark's part holds both nodes; elsewhere the
// bound is 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "routes/link_graph.h"
#include "stars/sector.h"

namespace corv {

class Landmarks {
 public:
  // No landmarks: every bound is 0.
  Landmarks() = default;
  // Where landmarks may lie: anywhere, or only in the graph's largest part (for a graph of many
  // small parts, such as the systems within a short range of each other, where the node farthest
  // out is likely one of a few on their own, whose landmark would bound nothing else).
  enum class Pick { kAnywhere, kInLargestPart };

  // Up to `count` landmarks of `graph`, whose node k lies at positions[k]. Costs `count` searches
  // of the whole graph and 8 * count bytes per node. `poll`, when given, is called now and then
  // during the searches and may throw to stop the work.
  Landmarks(const LinkGraph& graph, const std::vector<CellPosition3>& positions, std::size_t count,
            const std::function<void()>& poll = {}, Pick pick = Pick::kAnywhere);

  // Lower bounds from node `v` to node `t` of the total exact length and of the number of links.
  double lengthBound(std::uint32_t v, std::uint32_t t) const;
  std::int64_t linkBound(std::uint32_t v, std::uint32_t t) const;

  std::size_t count() const { return count_; }

 private:
  std::size_t count_ = 0;
  // Per node, per landmark (node * count_ + landmark): the length in units and the number of
  // links of the best way from the landmark; kUnreached where there is none.
  std::vector<std::uint32_t> length_;
  std::vector<std::uint32_t> links_;
};

}  // namespace corv
