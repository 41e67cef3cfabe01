/*
 * Generates star systems by turning integer draws into positions, star counts and spectral types
 * through threshold tables. Construction checks the ranges, then draws the position, the number of
 * stars and each star in turn; drawStars runs only the last two steps. A seeded source repeats a
 * system only while the draws keep their order and ranges, so moving or adding one changes what
 * follows it. Names come from a counter shared by the whole process, which moves only when a
 * position is generated.
 */
#include "stars/star_system.h"

#include <fmt/format.h>

#include <array>
#include <ostream>
#include <utility>

#include "common/error.h"

namespace corv {
namespace {

// A threshold table: the first row whose threshold is greater than the draw gives the result;
// `otherwise` takes the remaining draws.
template <typename T, std::size_t N>
struct Thresholds {
  std::array<std::pair<std::int64_t, T>, N> rows;
  T otherwise;

  // Rows must rise in threshold, as each covers the draws from the previous threshold up to just
  // below its own: with rows 561 and 921 first, a draw of 560 takes the first and 561 the second.
  T pick(std::int64_t draw) const {
    for (const auto& [threshold, result] : rows) {
      if (threshold > draw) return result;
    }
    return otherwise;
  }
};

constexpr Thresholds<int, 5> kMultiplicity{{{{561, 1}, {921, 2}, {986, 3}, {998, 4}, {1000, 5}}},
                                           0};
constexpr Thresholds<int, 4> kMultiplicitySecond{{{{811, 6}, {965, 7}, {995, 8}, {1000, 9}}}, 10};

// Star kinds of the first spectral level; '\0' marks the next level.
constexpr Thresholds<char, 6> kStarKind{
    {{{9, 'D'}, {83, 'M'}, {90, 'K'}, {93, 'G'}, {95, 'F'}, {100, 'W'}}}, '\0'};
// Second level: A, B, giant ('3'), or the third level.
constexpr Thresholds<char, 3> kStarKindSecond{{{{584, 'A'}, {667, 'B'}, {1000, '3'}}}, '\0'};
// Third level: O, supergiant ('1'), or the fourth level.
constexpr Thresholds<char, 2> kStarKindThird{{{{10, 'O'}, {100, '1'}}}, '\0'};

constexpr Thresholds<int, 9> kSubtypeAFGKM{
    {{{9, 0}, {18, 1}, {27, 2}, {36, 3}, {46, 4}, {56, 5}, {67, 6}, {78, 7}, {89, 8}}}, 9};
constexpr Thresholds<int, 9> kSubtypeB{
    {{{5, 0}, {11, 1}, {17, 2}, {22, 3}, {29, 4}, {38, 5}, {49, 6}, {63, 7}, {80, 8}}}, 9};
// Gives only the digits 5 to 9: draws 1..12 give 5 and 61..100 give 9.
constexpr Thresholds<int, 4> kSubtypeO{{{{13, 5}, {27, 6}, {43, 7}, {61, 8}}}, 9};

// The last band gives K again: giants are M 82 %, K 13 %, G 3 %, F 2 %.
constexpr Thresholds<char, 4> kGiantClass{{{{83, 'M'}, {90, 'K'}, {93, 'G'}, {95, 'F'}}}, 'K'};

void requireRange(std::int64_t lo, std::int64_t hi, const char* what) {
  if (lo > hi) {
    throw Error(Error::Kind::kInvalidValue,
                fmt::format("cannot place a system: the {} range {}..{} is empty", what, lo, hi));
  }
}

}  // namespace

std::string systemName(std::uint64_t counter) {
  return fmt::format("S{:03d}", counter);
}

StarSystem::StarSystem(const MapParameters& params, RandomSource& random, std::ostream& diagnostics)
    : mParams(&params), random_(&random), diagnostics_(&diagnostics) {
  // Checked ahead of the generation steps, so a refused system uses up neither draws nor a counter
  // value.
  requireRange(1, params.maxX, "x");
  requireRange(1, params.maxY, "y");
  requireRange(params.minZ, params.maxZ, "z");
  _generatePosition();
  _generateMultiplicity();
  _generateSpectralType();
  drawnPos = {0.0, 0.0};
  // The source and the stream need not outlive the constructor, so no pointer to them is kept;
  // draw must not be called after this.
  random_ = nullptr;
  diagnostics_ = nullptr;
}

// Members are initialised in declaration order, where nStars precedes stars, so the size is read
// before the vector is moved from. Swapping the two declarations would break the count.
StarSystem::StarSystem(const MapParameters& params, std::string name, std::int64_t x,
                       std::int64_t y, std::int64_t z, std::vector<std::string> stars)
    : x(x),
      y(y),
      z(z),
      mapPos{x, y},
      nStars(static_cast<std::int64_t>(stars.size())),
      stars(std::move(stars)),
      mParams(&params),
      name(std::move(name)) {}

StarSystem::StarSystem(RandomSource& random, std::ostream& diagnostics)
    : random_(&random), diagnostics_(&diagnostics) {}

std::vector<std::string> StarSystem::drawStars(RandomSource& random, std::ostream& diagnostics) {
  StarSystem drawn(random, diagnostics);
  drawn._generateMultiplicity();
  drawn._generateSpectralType();
  // A member of a local object is not moved implicitly on return; without std::move the vector
  // would be copied.
  return std::move(drawn.stars);
}

bool StarSystem::hasHabitable() const {
  for (const auto& star : stars) {
    if (!star.empty() && (star[0] == 'F' || star[0] == 'G' || star[0] == 'K')) return true;
  }
  return false;
}

void StarSystem::_generatePosition() {
  x = draw(1, mParams->maxX);
  y = draw(1, mParams->maxY);
  z = draw(mParams->minZ, mParams->maxZ);
  mapPos = {x, y};
  name = systemName(id);
  ++id;
}

void StarSystem::_generateMultiplicity() {
  nStars = kMultiplicity.pick(draw(1, 1000));
  if (nStars == 0) nStars = kMultiplicitySecond.pick(draw(1, 1000));
}

void StarSystem::_generateSpectralType() {
  stars.reserve(static_cast<std::size_t>(nStars));
  for (std::int64_t i = 0; i < nStars; ++i)
    stars.push_back(_generateStar());
}

// One star with all of its draws: r (1..100), and only as far as needed r2 (1..1000),
// r4 (1..100) and r5 (1..10), then the subtype or giant draws.
std::string StarSystem::_generateStar() {
  // A draw of 82 gives M and 83 gives K, while 100 leaves '\0' and moves on to the next level. A
  // '\0' that survives all three levels is settled by the last draw in the switch.
  char kind = kStarKind.pick(draw(1, 100));
  if (kind == '\0') kind = kStarKindSecond.pick(draw(1, 1000));
  if (kind == '\0') kind = kStarKindThird.pick(draw(1, 100));
  switch (kind) {
    case 'D':
      return "BD";
    case 'W':
      return "WD";
    case '3':
      return _getGiantSpectralType() + "III";
    case '1':
      return _getGiantSpectralType() + "I";
    case '\0':
      if (draw(1, 10) == 10) {
        *diagnostics_ << "Made a black hole\n";
        return "BH";
      }
      *diagnostics_ << "Made a neutron star\n";
      return "NS";
    default:
      return _getMSSubType(kind);
  }
}

std::string StarSystem::_getMSSubType(char spClass) {
  // The subtype draw comes first, whatever the class.
  const std::int64_t r = draw(1, 100);
  switch (spClass) {
    case 'O':
      return fmt::format("O{}", kSubtypeO.pick(r));
    case 'B':
      return fmt::format("B{}", kSubtypeB.pick(r));
    case 'A':
    case 'F':
    case 'G':
    case 'K':
    case 'M':
      return fmt::format("{}{}", spClass, kSubtypeAFGKM.pick(r));
    default:
      return {};
  }
}

std::string StarSystem::_getGiantSpectralType() {
  const char giantClass = kGiantClass.pick(draw(1, 100));
  // Drawn in a statement of its own, because the evaluation order of call arguments is unspecified
  // and would leave open which draw comes first.
  const std::int64_t digit = draw(0, 9);
  return fmt::format("{}{}", giantClass, digit);
}

}  // namespace corv
