// The shares of star counts and spectral kinds over a large seeded sample, by chi-square tests.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "stars/sector.h"

namespace corv {
namespace {

// Pearson's statistic over categories with expected shares (summing to 1).
double chiSquare(const std::map<std::string, double>& shares,
                 const std::map<std::string, std::uint64_t>& observed, std::uint64_t total) {
  double statistic = 0;
  // Goes through the expected shares rather than the observations, so a category missing from
  // `shares` adds nothing to the sum. Each share must be above zero because its expected count is
  // the divisor.
  for (const auto& [category, share] : shares) {
    const double expected = share * static_cast<double>(total);
    const auto found = observed.find(category);
    // A category that was never drawn has no entry but still counts: with 0 seen its term is just
    // the expected count.
    const double seen = found == observed.end() ? 0.0 : static_cast<double>(found->second);
    statistic += (seen - expected) * (seen - expected) / expected;
  }
  return statistic;
}

std::string kindOf(const std::string& type) {
  // Must come before the two-letter rule below, which would turn "BD" into "B".
  if (type == "BD" || type == "WD") return type;
  // Tested before the length, since "K0III" has five characters and would otherwise end as "rare".
  if (type.ends_with("III")) return "giant";
  if (type.size() == 2) {
    if (type[0] == 'O' || type == "NS" || type == "BH") return "rare";
    return std::string(1, type[0]);
  }
  return "rare";  // supergiants
}

class GenerationStatistics : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    MapParameters p;
    p.maxX = 1000;
    p.maxY = 1000;
    p.minZ = 0;
    p.maxZ = 0;
    // One system per cell in a single layer: 1000 x 1000 x 1 cells make a sample of a million
    // systems.
    p.stellarDensity = 1.0;
    MersenneSource random(20261216);
    std::ostringstream diagnostics;
    systems_ = new std::vector<StarSystem>(createSystems(p, random, diagnostics));
  }
  // The sample is made once, owned by this pointer and only read by the tests, so their order does
  // not matter.
  static void TearDownTestSuite() { delete systems_; }

  static std::vector<StarSystem>* systems_;
};

std::vector<StarSystem>* GenerationStatistics::systems_ = nullptr;

// Critical values at p = 0.001; a correct generator fails this once in a thousand seeds.
constexpr double kChi2Df5 = 20.515;
// The degrees of freedom are one fewer than the categories: ten spectral kinds give 9, six star
// counts give 5.
constexpr double kChi2Df9 = 27.877;

TEST_F(GenerationStatistics, StarCounts) {
  std::map<std::string, std::uint64_t> observed;
  for (const auto& s : *systems_) {
    observed[s.nStars >= 6 ? "6+" : std::to_string(s.nStars)]++;
  }
  const std::map<std::string, double> shares = {{"1", 0.560}, {"2", 0.360}, {"3", 0.065},
                                                {"4", 0.012}, {"5", 0.002}, {"6+", 0.001}};
  EXPECT_LT(chiSquare(shares, observed, systems_->size()), kChi2Df5);
}

TEST_F(GenerationStatistics, SpectralKinds) {
  std::map<std::string, std::uint64_t> observed;
  std::uint64_t stars = 0;
  for (const auto& s : *systems_) {
    for (const auto& type : s.stars) {
      observed[kindOf(type)]++;
      ++stars;
    }
  }
  // The small shares are products of successive draws. One star in 100 goes on to a draw of 1 to
  // 1000, where 583 values give A (0.01 x 0.583 = 0.00583), 83 give B, 333 a giant and the last
  // one a rare kind (0.00001).
  const std::map<std::string, double> shares = {
      {"BD", 0.08}, {"M", 0.74},    {"K", 0.07},    {"G", 0.03},        {"F", 0.02},
      {"WD", 0.05}, {"A", 0.00583}, {"B", 0.00083}, {"giant", 0.00333}, {"rare", 0.00001}};
  EXPECT_LT(chiSquare(shares, observed, stars), kChi2Df9);
}

}  // namespace
}  // namespace corv
