// How the stars of one system are laid out around its position.
//
// A system of n stars places its stars, in display order, at n fixed star offsets; the group of a
// multi-star system is shifted by a small tweak that depends on n and on how many large stars it
// holds, so that the big symbols sit near the cell centre.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "map/star_symbol.h"
#include "stars/star_system.h"

namespace corv {

// The n star offsets of an n-star system (the table for 2 to 10; n times (0, 0) for any other
// n, none for n <= 0). Writes "<n> stars" to `diagnostics` first when n is 4 to 10.
std::vector<StarOffset> getStarOffsetList(std::int64_t n, std::ostream& diagnostics);

// Offset `i` of the list for n stars, without writing anything; (0, 0) for an i outside 0..n-1.
StarOffset starOffsetAt(std::int64_t n, std::int64_t i);

// Writes "<n> stars" when n is 4 to 10; nothing otherwise.
void reportStarCount(std::int64_t n, std::ostream& diagnostics);

// The tweak of a system with these stars. L counts the large stars (display key below 560: every
// type with a luminosity suffix and O to K without one), n the types, h is half the first star
// offset for n stars (whose lookup writes the "<n> stars" line as getStarOffsetList does); then
// eleven rules are tested in order and the last that holds decides, (0, 0) if none does.
// A type without a display key does not count as large.
Point getTweakOffset(const std::vector<std::string>& stars, std::ostream& diagnostics);

// The indices of `stars` by ascending display key; equal keys keep their order. Types without a
// key come last. Reuses `order`'s storage.
void displayOrder(const std::vector<std::string>& stars, std::vector<std::size_t>& order);

}  // namespace corv
