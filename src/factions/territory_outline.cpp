#include "factions/territory_outline.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace corv {

namespace {

// The four ways a border runs, in the order of a clockwise turn (y growing downwards): a border
// keeps its faction's cells on its right.
enum Direction : std::uint8_t { kEast, kSouth, kWest, kNorth };

struct Edge {
  FactionId faction;
  std::uint64_t start;  // corner index: row * (width + 1) + column, in the box
  Direction direction;
};

bool before(const Edge& a, const Edge& b) {
  return std::tie(a.faction, a.start, a.direction) < std::tie(b.faction, b.start, b.direction);
}

class Outliner {
 public:
  explicit Outliner(const Territory& territory)
      : box_(territory.box()),
        owners_(territory.owners()),
        cornersPerRow_(static_cast<std::uint64_t>(box_.width) + 1) {}

  std::vector<FactionOutline> outlines() {
    collectEdges();
    std::sort(edges_.begin(), edges_.end(), before);
    used_.assign(edges_.size(), false);
    std::vector<FactionOutline> result;
    for (std::size_t first = 0; first < edges_.size(); ++first) {
      if (used_[first]) continue;
      if (result.empty() || result.back().faction != edges_[first].faction) {
        result.push_back(FactionOutline{edges_[first].faction, {}});
      }
      result.back().rings.push_back(walkRing(first));
    }
    return result;
  }

 private:
  FactionId owner(std::int64_t column, std::int64_t row) const {
    if (column < 0 || row < 0 || column >= box_.width || row >= box_.height) return kNoFaction;
    return owners_[static_cast<std::size_t>(row * box_.width + column)];
  }

  std::uint64_t corner(std::int64_t column, std::int64_t row) const {
    return static_cast<std::uint64_t>(row) * cornersPerRow_ + static_cast<std::uint64_t>(column);
  }

  // Every cell side between a faction's cell and a cell not its own, as an edge running
  // clockwise round the cell.
  void collectEdges() {
    for (std::int64_t row = 0; row < box_.height; ++row) {
      for (std::int64_t column = 0; column < box_.width; ++column) {
        const FactionId faction = owner(column, row);
        if (faction == kNoFaction) continue;
        if (owner(column, row - 1) != faction)
          edges_.push_back({faction, corner(column, row), kEast});
        if (owner(column + 1, row) != faction)
          edges_.push_back({faction, corner(column + 1, row), kSouth});
        if (owner(column, row + 1) != faction)
          edges_.push_back({faction, corner(column + 1, row + 1), kWest});
        if (owner(column - 1, row) != faction)
          edges_.push_back({faction, corner(column, row + 1), kNorth});
      }
    }
  }

  std::uint64_t endOf(const Edge& edge) const {
    switch (edge.direction) {
      case kEast:
        return edge.start + 1;
      case kSouth:
        return edge.start + cornersPerRow_;
      case kWest:
        return edge.start - 1;
      case kNorth:
        return edge.start - cornersPerRow_;
    }
    return edge.start;
  }

  // The edge of `faction` leaving `start` that follows one arriving `arriving`. Where two leave
  // it (two of the faction's cells touching only at this corner), the one turning right, which
  // stays with the cell the border came along, so that the two cells' outlines meet there without
  // crossing. Each edge thus follows exactly one other, and the borders fall into closed rings.
  std::size_t next(FactionId faction, std::uint64_t start, Direction arriving) const {
    const Edge key{faction, start, kEast};
    const auto sameStart = [](const Edge& a, const Edge& b) {
      return std::tie(a.faction, a.start) < std::tie(b.faction, b.start);
    };
    const auto [from, to] = std::equal_range(edges_.begin(), edges_.end(), key, sameStart);
    for (const int turn : {1, 0, 3}) {
      const auto wanted = static_cast<Direction>((arriving + turn) % 4);
      for (auto edge = from; edge != to; ++edge) {
        if (edge->direction == wanted) return static_cast<std::size_t>(edge - edges_.begin());
      }
    }
    return edges_.size();  // not reached: a border always goes on
  }

  CellCorner cellCorner(std::uint64_t index) const {
    return {box_.x + static_cast<std::int64_t>(index % cornersPerRow_),
            box_.y + static_cast<std::int64_t>(index / cornersPerRow_)};
  }

  // Follows the border from edge `first` until it closes, keeping the corners where it turns.
  CornerRing walkRing(std::size_t first) {
    CornerRing ring;
    const FactionId faction = edges_[first].faction;
    Direction previous = edges_[first].direction;
    std::size_t at = first;
    while (at < edges_.size() && !used_[at]) {
      used_[at] = true;
      const Edge& edge = edges_[at];
      if (at == first || edge.direction != previous) ring.push_back(cellCorner(edge.start));
      previous = edge.direction;
      at = next(faction, endOf(edge), edge.direction);
    }
    // The ring started at its first edge's start; that corner is a turn only when the last edge
    // ran another way.
    if (previous == edges_[first].direction && ring.size() > 1) ring.erase(ring.begin());
    return ring;
  }

  const CellBox& box_;
  const std::vector<FactionId>& owners_;
  const std::uint64_t cornersPerRow_;
  std::vector<Edge> edges_;
  std::vector<bool> used_;
};

}  // namespace

std::vector<FactionOutline> outlineTerritory(const Territory& territory) {
  return Outliner(territory).outlines();
}

}  // namespace corv
