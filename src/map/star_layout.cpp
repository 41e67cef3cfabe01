/*
 * Computes where the stars of one system go. Fixed tables, reached through tableFor, give the
 * places for each star count; displayOrder decides which star takes which place, and
 * getTweakOffset derives a shift for the whole group from the first place and the number of large
 * stars. Both of these rank types through displayKey. No state is kept between calls, but some
 * functions write the star count line, so an extra call changes the diagnostics.
 */
#include "map/star_layout.h"

#include <algorithm>
#include <array>
#include <climits>
#include <ostream>
#include <span>

#include "stars/star_types.h"

namespace corv {
namespace {

constexpr StarOffset kTwo[] = {{-24, -24}, {24, 24}};
constexpr StarOffset kThree[] = {{-36, -36}, {36, -20}, {-12, 36}};
constexpr StarOffset kFour[] = {{-36, -36}, {36, -36}, {-36, 36}, {36, 36}};
constexpr StarOffset kFive[] = {{-44, -20}, {0, -48}, {44, -20}, {28, 32}, {-28, 32}};
constexpr StarOffset kSeven[] = {{-28, -48}, {28, -48}, {56, 0}, {28, 48},
                                 {-28, 48},  {-56, 0},  {0, 0}};
constexpr StarOffset kTen[] = {{-42, -42}, {0, -60},  {42, -42}, {60, 0},   {42, 42},
                               {0, 60},    {-42, 42}, {-60, 0},  {20, -20}, {-20, 20}};
// The first eight places equal those of kTen, so a change to the outer ring has to be made in both
// tables.
constexpr StarOffset kNine[] = {{-42, -42}, {0, -60},  {42, -42}, {60, 0}, {42, 42},
                                {0, 60},    {-42, 42}, {-60, 0},  {0, 0}};

// Six stars take the first six places of seven, eight the first eight of nine.
std::span<const StarOffset> tableFor(std::int64_t n) {
  switch (n) {
    case 2:
      return kTwo;
    case 3:
      return kThree;
    case 4:
      return kFour;
    case 5:
      return kFive;
    case 6:
      return std::span(kSeven).first(6);
    case 7:
      return kSeven;
    case 8:
      return std::span(kNine).first(8);
    case 9:
      return kNine;
    case 10:
      return kTen;
    default:
      // An empty span stands for "no table", as for one star or eleven; the callers turn it into
      // (0, 0) offsets.
      return {};
  }
}

constexpr int kLargeStarKeyLimit = 560;

int displayKey(const std::string& type) {
  // INT_MAX puts a type without a key last and keeps it above the limit for large stars.
  return sortSpecTypeForDisplay(type).value_or(INT_MAX);
}

}  // namespace

void reportStarCount(std::int64_t n, std::ostream& diagnostics) {
  if (n >= 4 && n <= 10) diagnostics << n << " stars\n";
}

StarOffset starOffsetAt(std::int64_t n, std::int64_t i) {
  const std::span<const StarOffset> table = tableFor(n);
  if (i < 0 || i >= static_cast<std::int64_t>(table.size())) return {};
  return table[static_cast<std::size_t>(i)];
}

std::vector<StarOffset> getStarOffsetList(std::int64_t n, std::ostream& diagnostics) {
  reportStarCount(n, diagnostics);
  if (n <= 0) return {};
  const std::span<const StarOffset> table = tableFor(n);
  if (table.empty()) return std::vector<StarOffset>(static_cast<std::size_t>(n));
  return {table.begin(), table.end()};
}

Point getTweakOffset(const std::vector<std::string>& stars, std::ostream& diagnostics) {
  const auto large = std::count_if(stars.begin(), stars.end(), [](const std::string& type) {
    return displayKey(type) < kLargeStarKeyLimit;
  });
  const auto n = static_cast<std::int64_t>(stars.size());
  reportStarCount(n, diagnostics);
  const StarOffset first = starOffsetAt(n, 0);
  // Without a table, `first` is (0, 0), so whatever rule holds below yields a zero shift.
  const double hx = 0.5 * first.x;
  const double hy = 0.5 * first.y;

  const bool sixOrSeven = n == 6 || n == 7;
  Point tweak{0.0, 0.0};
  // The rules overlap and later ones overwrite earlier ones, so their order must stay. With four
  // stars, one of them large, hx and hy are -18: this rule sets (18, 18), then the n == 4 rule
  // replaces it with (9, 9).
  if (large == 1 && n < 5) tweak = {-hx, -hy};
  if (large == 2 && (n == 3 || n == 4)) tweak = {0.0, -hy};
  if (large == 3 && (n == 4 || n == 5)) tweak = {0.0, -hy};
  if (n == 4 && large < 3) tweak = {-0.5 * hx, -0.5 * hy};
  if (n > 5 && large == 1) tweak = {-0.5 * hx, -0.5 * hy};
  if (n > 7 && (large == 2 || large == 4 || large == 5)) tweak = {-0.5 * hx, -0.5 * hy};
  if (sixOrSeven && large == 2) tweak = {0.0, -0.5 * hy};
  if (sixOrSeven && large == 3) tweak = {hx, -0.5 * hy};
  if (sixOrSeven && (large == 4 || large == 5)) tweak = {hx, 0.0};
  if (n > 7 && large == 3) tweak = {hx, -0.5 * hy};
  if (n > 7 && (large == 6 || large == 7)) tweak = {-0.5 * hx, 0.0};
  return tweak;
}

void displayOrder(const std::vector<std::string>& stars, std::vector<std::size_t>& order) {
  order.resize(stars.size());
  // Every entry is rewritten, so what an earlier system left in `order` does not matter. Starting
  // in ascending order lets the stable sort keep equal keys in list order.
  for (std::size_t i = 0; i < order.size(); ++i)
    order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&stars](std::size_t a, std::size_t b) {
    return displayKey(stars[a]) < displayKey(stars[b]);
  });
}

}  // namespace corv
