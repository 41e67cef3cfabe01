#include "factions/territory_outline.h"

#include <algorithm>
#include <array>

namespace corv {

namespace {

// The four ways a border runs, in the order of a clockwise turn (y growing downwards): a border
// keeps its faction's cells on its right.
enum Direction : std::uint8_t { kEast, kSouth, kWest, kNorth };

// Walks the borders straight from the cells' owners. A border edge leaving a corner is a side of
// one of the four cells around it, so no list of edges is kept: only a mark of the edges walked,
// four bits per corner.
class Outliner {
 public:
  explicit Outliner(const Territory& territory)
      : box_(territory.box()),
        owners_(territory.owners()),
        walked_(static_cast<std::size_t>((box_.width + 1) * (box_.height + 1)), 0) {}

  std::vector<FactionOutline> outlines() {
    std::vector<std::vector<CornerRing>> ringsOf;
    for (std::int64_t row = 0; row < box_.height; ++row) {
      for (std::int64_t column = 0; column < box_.width; ++column) {
        const FactionId faction = owner(column, row);
        if (faction == kNoFaction) continue;
        // The cell's sides on a border, clockwise round it, by the corner each leaves.
        const std::array<std::pair<Corner, Direction>, 4> sides{{{{column, row}, kEast},
                                                                 {{column + 1, row}, kSouth},
                                                                 {{column + 1, row + 1}, kWest},
                                                                 {{column, row + 1}, kNorth}}};
        const std::array<FactionId, 4> beyond{owner(column, row - 1), owner(column + 1, row),
                                              owner(column, row + 1), owner(column - 1, row)};
        for (std::size_t side = 0; side < 4; ++side) {
          const auto& [corner, direction] = sides[side];
          if (beyond[side] == faction || isWalked(corner, direction)) continue;
          if (ringsOf.size() <= faction) ringsOf.resize(faction + std::size_t{1});
          ringsOf[faction].push_back(walkRing(corner, direction, faction));
        }
      }
    }
    std::vector<FactionOutline> result;
    for (std::size_t faction = 1; faction < ringsOf.size(); ++faction) {
      if (ringsOf[faction].empty()) continue;
      result.push_back({static_cast<FactionId>(faction), std::move(ringsOf[faction])});
    }
    return result;
  }

 private:
  struct Corner {
    std::int64_t column;
    std::int64_t row;
  };

  FactionId owner(std::int64_t column, std::int64_t row) const {
    if (column < 0 || row < 0 || column >= box_.width || row >= box_.height) return kNoFaction;
    return owners_[static_cast<std::size_t>(row * box_.width + column)];
  }

  // The faction whose border leaves `corner` running `direction`, kNoFaction when none does:
  // the side of the cell to the border's right, when the cell to its left is not the same
  // faction's.
  FactionId leaves(const Corner& c, Direction direction) const {
    const FactionId northWest = owner(c.column - 1, c.row - 1);
    const FactionId northEast = owner(c.column, c.row - 1);
    const FactionId southWest = owner(c.column - 1, c.row);
    const FactionId southEast = owner(c.column, c.row);
    const auto border = [](FactionId right, FactionId left) {
      return right != left ? right : kNoFaction;
    };
    switch (direction) {
      case kEast:
        return border(southEast, northEast);
      case kSouth:
        return border(southWest, southEast);
      case kWest:
        return border(northWest, southWest);
      case kNorth:
        return border(northEast, northWest);
    }
    return kNoFaction;
  }

  std::size_t cornerIndex(const Corner& c) const {
    return static_cast<std::size_t>(c.row * (box_.width + 1) + c.column);
  }
  bool isWalked(const Corner& c, Direction direction) const {
    return (walked_[cornerIndex(c)] >> direction & 1) != 0;
  }
  void markWalked(const Corner& c, Direction direction) {
    walked_[cornerIndex(c)] |= static_cast<std::uint8_t>(1 << direction);
  }

  static Corner endOf(const Corner& c, Direction direction) {
    switch (direction) {
      case kEast:
        return {c.column + 1, c.row};
      case kSouth:
        return {c.column, c.row + 1};
      case kWest:
        return {c.column - 1, c.row};
      case kNorth:
        return {c.column, c.row - 1};
    }
    return c;
  }

  // The way `faction`'s border goes on from `corner`, reached running `arriving`. Where it could
  // go two ways (two of the faction's cells touching only at this corner), it turns right, staying
  // with the cell it came along, so that the two cells' outlines meet there without crossing.
  // Each edge thus follows exactly one other, and the borders fall into closed rings.
  Direction next(const Corner& corner, Direction arriving, FactionId faction) const {
    for (const int turn : {1, 0, 3}) {
      const auto wanted = static_cast<Direction>((arriving + turn) % 4);
      if (leaves(corner, wanted) == faction) return wanted;
    }
    return arriving;  // not reached: a border always goes on
  }

  CellCorner cellCorner(const Corner& c) const { return {box_.x + c.column, box_.y + c.row}; }

  // Follows the border from `start` until it closes, keeping the corners where it turns.
  CornerRing walkRing(Corner start, Direction first, FactionId faction) {
    CornerRing ring{cellCorner(start)};
    Corner at = start;
    Direction direction = first;
    Direction arriving = first;
    while (!isWalked(at, direction)) {
      markWalked(at, direction);
      at = endOf(at, direction);
      arriving = direction;
      direction = next(at, arriving, faction);
      if (direction != arriving) ring.push_back(cellCorner(at));
    }
    // Back at the start, which was kept twice when the border turns there, and is no corner at
    // all when it runs straight on.
    if (arriving != first) {
      ring.pop_back();
    } else {
      ring.erase(ring.begin());
    }
    return ring;
  }

  const CellBox& box_;
  const std::vector<FactionId>& owners_;
  std::vector<std::uint8_t> walked_;
};

}  // namespace

std::vector<FactionOutline> outlineTerritory(const Territory& territory) {
  return Outliner(territory).outlines();
}

}  // namespace corv
