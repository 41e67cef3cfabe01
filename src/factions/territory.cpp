#include "factions/territory.h"

#include <algorithm>
#include <string>

#include "common/error.h"

namespace corv {

namespace {

// A cell no member has reached yet: farther than any reach, squared, can be.
constexpr std::uint8_t kUnreached = 255;
static_assert(kMaxReach * kMaxReach < kUnreached);

struct Stamp {
  std::vector<FactionId>& owners;
  std::vector<std::uint8_t>& nearest;  // squared distance to the nearest member so far
  const CellBox& box;

  // Claims for `faction` the cells of the box within `reach` of (cx, cy).
  void disc(std::int64_t cx, std::int64_t cy, std::int64_t reach, FactionId faction) {
    const std::int64_t top = std::max(cy - reach, box.y);
    const std::int64_t bottom = std::min(cy + reach, box.y + box.height - 1);
    for (std::int64_t y = top; y <= bottom; ++y) {
      const std::int64_t dy = y - cy;
      // The widest dx with dx^2 + dy^2 <= reach^2.
      std::int64_t half = reach;
      while (half * half + dy * dy > reach * reach)
        --half;
      const std::int64_t left = std::max(cx - half, box.x);
      const std::int64_t right = std::min(cx + half, box.x + box.width - 1);
      const std::int64_t row = (y - box.y) * box.width;
      for (std::int64_t x = left; x <= right; ++x) {
        const auto d = static_cast<std::uint8_t>((x - cx) * (x - cx) + dy * dy);
        claim(static_cast<std::size_t>(row + (x - box.x)), d, faction);
      }
    }
  }

  void claim(std::size_t cell, std::uint8_t distance, FactionId faction) {
    if (distance < nearest[cell]) {
      nearest[cell] = distance;
      owners[cell] = faction;
    } else if (distance == nearest[cell] && owners[cell] != faction) {
      // Two factions equally near: neutral, until a nearer member claims the cell.
      owners[cell] = kNoFaction;
    }
  }
};

// The members that may claim a cell of the box (within `reach` of it, leaving out those far out or
// near the 64-bit edge, where p +- reach would overflow), in the order of their rows: the discs
// stamped one after another then touch the same few rows of the grid, which stay in the cache,
// where the list's own order would jump across the whole grid at each member. The order does not
// change the result: a cell's owner depends only on which factions are nearest.
std::vector<std::uint32_t> membersByRow(std::span<const CellPos> positions,
                                        const std::vector<FactionId>& membership,
                                        const CellBox& box, std::int64_t reach) {
  const auto nearBox = [&](const CellPos& p) {
    return p.x >= box.x - reach && p.x <= box.x + box.width - 1 + reach && p.y >= box.y - reach &&
           p.y <= box.y + box.height - 1 + reach;
  };
  const auto rowOf = [&](const CellPos& p) {
    return static_cast<std::size_t>(p.y - (box.y - reach));
  };
  std::vector<std::uint32_t> start(static_cast<std::size_t>(box.height + 2 * reach) + 1, 0);
  for (std::size_t i = 0; i < positions.size(); ++i) {
    if (membership[i] != kNoFaction && nearBox(positions[i])) ++start[rowOf(positions[i]) + 1];
  }
  for (std::size_t row = 1; row < start.size(); ++row)
    start[row] += start[row - 1];
  std::vector<std::uint32_t> order(start.back());
  for (std::size_t i = 0; i < positions.size(); ++i) {
    if (membership[i] != kNoFaction && nearBox(positions[i])) {
      order[start[rowOf(positions[i])]++] = static_cast<std::uint32_t>(i);
    }
  }
  return order;
}

void checkBox(const CellBox& box) {
  if (box.width < 0 || box.height < 0) {
    throw Error(Error::Kind::kInvalidValue, "a territory's box has a negative side", {},
                std::to_string(box.width) + " x " + std::to_string(box.height));
  }
  const auto tooFar = [](std::int64_t v) {
    return v < -kMaxBoxCoordinate || v > kMaxBoxCoordinate;
  };
  if (tooFar(box.x) || tooFar(box.y)) {
    throw Error(Error::Kind::kInvalidValue, "a territory's box lies too far out", {},
                std::to_string(box.x) + ", " + std::to_string(box.y));
  }
  if (box.width != 0 && box.height > kMaxTerritoryCells / box.width) {
    throw Error(Error::Kind::kTooLarge, "a territory's box holds too many cells", {},
                std::to_string(box.width) + " x " + std::to_string(box.height));
  }
}

}  // namespace

Territory::Territory(std::span<const CellPos> positions, const FactionList& factions,
                     const CellBox& box)
    : box_(box) {
  if (positions.size() != factions.systemCount()) {
    throw Error(Error::Kind::kInvalidValue, "the factions were kept for another number of systems",
                {}, std::to_string(factions.systemCount()));
  }
  if (positions.size() > UINT32_MAX) {
    throw Error(Error::Kind::kTooLarge, "too many systems for a territory", {},
                std::to_string(positions.size()));
  }
  checkBox(box);
  const auto cells = static_cast<std::size_t>(box.width * box.height);
  owners_.assign(cells, kNoFaction);
  if (cells == 0 || factions.empty()) return;
  std::vector<std::uint8_t> nearest(cells, kUnreached);
  Stamp stamp{owners_, nearest, box_};
  const std::vector<FactionId>& membership = factions.membership();
  std::vector<std::int64_t> reaches(factions.count() + 1, 0);
  for (std::size_t id = 1; id <= factions.count(); ++id) {
    reaches[id] = factions.faction(static_cast<FactionId>(id)).reach;
  }
  // Within kMaxReach of the box, p +- reach cannot overflow; a member whose own reach ends short
  // of the box stamps an empty disc, as disc() clips to the box.
  for (std::uint32_t i : membersByRow(positions, membership, box_, kMaxReach)) {
    const FactionId faction = membership[i];
    stamp.disc(positions[i].x, positions[i].y, reaches[faction], faction);
  }
}

FactionId Territory::ownerOf(std::int64_t x, std::int64_t y) const {
  if (x < box_.x || y < box_.y || x - box_.x >= box_.width || y - box_.y >= box_.height) {
    return kNoFaction;
  }
  return owners_[static_cast<std::size_t>((y - box_.y) * box_.width + (x - box_.x))];
}

}  // namespace corv
