#include "routes/landmarks.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <queue>
#include <utility>

namespace corv {
namespace {

constexpr std::uint32_t kUnreached = std::numeric_limits<std::uint32_t>::max();
constexpr double kUnitsPerCell = 256.0;
// Nodes settled between two polls: a few milliseconds of work.
constexpr std::size_t kPollEvery = 1 << 16;

// A link's length in whole units, rounded down; far more than any length that fits when huge.
std::uint64_t unitsOf(double cells) {
  // Lengths are never negative: the conversion rounds down.
  const double units = cells * kUnitsPerCell;
  return units < 1.0e18 ? static_cast<std::uint64_t>(units) : std::uint64_t{1} << 62;
}

double squaredDistance(const CellPosition3& a, const std::array<double, 3>& b) {
  double sum = 0.0;
  for (std::size_t i = 0; i < 3; ++i) {
    const double d = static_cast<double>(a[i]) - b[i];
    sum += d * d;
  }
  return sum;
}

std::array<double, 3> asDoubles(const CellPosition3& p) {
  return {static_cast<double>(p[0]), static_cast<double>(p[1]), static_cast<double>(p[2])};
}

// The node farthest from `from`, and how far (squared), after `nearest` takes in the distances
// from `from`: each node's distance to the nearest of the places seen so far.
// Only nodes for which `candidate` is true (all when it is empty) may be picked.
std::pair<std::uint32_t, double> farthestNode(const std::vector<CellPosition3>& positions,
                                              const std::array<double, 3>& from,
                                              std::vector<double>& nearest,
                                              const std::vector<bool>& candidate) {
  std::pair<std::uint32_t, double> farthest{0, -1.0};
  for (std::uint32_t v = 0; v < positions.size(); ++v) {
    nearest[v] = std::min(nearest[v], squaredDistance(positions[v], from));
    if (nearest[v] > farthest.second && (candidate.empty() || candidate[v]))
      farthest = {v, nearest[v]};
  }
  return farthest;
}

// Whether each node lies in the graph's largest part (the most nodes linked to each other).
std::vector<bool> largestPart(const LinkGraph& graph) {
  std::vector<std::uint32_t> part(graph.size(), kUnreached);
  std::vector<std::uint32_t> sizes;
  std::vector<std::uint32_t> stack;
  for (std::uint32_t v = 0; v < graph.size(); ++v) {
    if (part[v] != kUnreached) continue;
    const auto id = static_cast<std::uint32_t>(sizes.size());
    sizes.push_back(0);
    part[v] = id;
    stack.push_back(v);
    while (!stack.empty()) {
      const std::uint32_t node = stack.back();
      stack.pop_back();
      ++sizes[id];
      for (const LinkGraph::Link& link : graph.linksOf(node)) {
        if (part[link.to] == kUnreached) {
          part[link.to] = id;
          stack.push_back(link.to);
        }
      }
    }
  }
  const auto largest =
      static_cast<std::uint32_t>(std::max_element(sizes.begin(), sizes.end()) - sizes.begin());
  std::vector<bool> in(graph.size());
  for (std::uint32_t v = 0; v < graph.size(); ++v)
    in[v] = part[v] == largest;
  return in;
}

// Far-apart nodes: the farthest from the middle of all, then each the farthest from those picked.
std::vector<std::uint32_t> pickLandmarks(const std::vector<CellPosition3>& positions,
                                         std::size_t count, const std::vector<bool>& candidate) {
  const std::size_t n = positions.size();
  if (n == 0 || count == 0) return {};
  std::array<double, 3> middle{0.0, 0.0, 0.0};
  for (const CellPosition3& p : positions)
    for (std::size_t i = 0; i < 3; ++i)
      middle[i] += static_cast<double>(p[i]) / double(n);
  const double none = std::numeric_limits<double>::infinity();
  std::vector<double> nearest(n, none);
  std::vector<std::uint32_t> picked{farthestNode(positions, middle, nearest, candidate).first};
  std::fill(nearest.begin(), nearest.end(), none);
  while (picked.size() < count) {
    const auto [next, distance] =
        farthestNode(positions, asDoubles(positions[picked.back()]), nearest, candidate);
    if (distance <= 0.0) break;  // every node lies on a landmark
    picked.push_back(next);
  }
  return picked;
}

// The total length of the best way from `landmark` to every node, into column `column` of
// `out`; false when a length does not fit (the landmarks are then of no use).
bool fillLengths(const LinkGraph& graph, std::uint32_t landmark, std::size_t column,
                 std::size_t columns, std::vector<std::uint32_t>& out,
                 const std::function<void()>& poll) {
  std::size_t settled = 0;
  std::vector<std::uint64_t> best(graph.size(), std::numeric_limits<std::uint64_t>::max());
  using Entry = std::pair<std::uint64_t, std::uint32_t>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
  best[landmark] = 0;
  queue.push({0, landmark});
  while (!queue.empty()) {
    const auto [length, node] = queue.top();
    queue.pop();
    if (length != best[node]) continue;
    if (length >= kUnreached) return false;
    if (poll && ++settled % kPollEvery == 0) poll();
    out[node * columns + column] = static_cast<std::uint32_t>(length);
    for (const LinkGraph::Link& link : graph.linksOf(node)) {
      const std::uint64_t next = length + unitsOf(link.distance);
      if (next < length) return false;
      if (next < best[link.to]) {
        best[link.to] = next;
        queue.push({next, link.to});
      }
    }
  }
  return true;
}

// The number of links of the fewest-link way from `landmark` to every node.
void fillLinkCounts(const LinkGraph& graph, std::uint32_t landmark, std::size_t column,
                    std::size_t columns, std::vector<std::uint32_t>& out) {
  std::deque<std::uint32_t> queue{landmark};
  out[landmark * columns + column] = 0;
  while (!queue.empty()) {
    const std::uint32_t node = queue.front();
    queue.pop_front();
    const std::uint32_t next = out[node * columns + column] + 1;
    for (const LinkGraph::Link& link : graph.linksOf(node)) {
      std::uint32_t& count = out[link.to * columns + column];
      if (count == kUnreached) {
        count = next;
        queue.push_back(link.to);
      }
    }
  }
}

std::int64_t largestDifference(const std::uint32_t* a, const std::uint32_t* b, std::size_t n) {
  std::int64_t largest = 0;
  for (std::size_t k = 0; k < n; ++k) {
    if (a[k] == kUnreached || b[k] == kUnreached) continue;
    largest = std::max(largest, std::abs(std::int64_t{a[k]} - std::int64_t{b[k]}));
  }
  return largest;
}

}  // namespace

Landmarks::Landmarks(const LinkGraph& graph, const std::vector<CellPosition3>& positions,
                     std::size_t count, const std::function<void()>& poll, Pick pick) {
  const std::vector<std::uint32_t> picked = pickLandmarks(
      positions, count, pick == Pick::kInLargestPart ? largestPart(graph) : std::vector<bool>{});
  const std::size_t columns = picked.size();
  length_.assign(std::size_t{graph.size()} * columns, kUnreached);
  links_.assign(std::size_t{graph.size()} * columns, kUnreached);
  for (std::size_t k = 0; k < columns; ++k) {
    if (poll) poll();
    if (!fillLengths(graph, picked[k], k, columns, length_, poll)) {
      length_.clear();
      links_.clear();
      return;
    }
    fillLinkCounts(graph, picked[k], k, columns, links_);
  }
  count_ = columns;
}

double Landmarks::lengthBound(std::uint32_t v, std::uint32_t t) const {
  if (count_ == 0) return 0.0;
  return static_cast<double>(
             largestDifference(&length_[v * count_], &length_[t * count_], count_)) /
         kUnitsPerCell;
}

std::int64_t Landmarks::linkBound(std::uint32_t v, std::uint32_t t) const {
  if (count_ == 0) return 0;
  return largestDifference(&links_[v * count_], &links_[t * count_], count_);
}

}  // namespace corv
