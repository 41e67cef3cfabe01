/*
 * Stores 500 keys in a map built with the argument 2 and looks each one up again, once with hashes
 * that differ and once with hashes that are all equal.
 */
#include "common/flat_map.h"

#include <gtest/gtest.h>

#include <string>

namespace corv {
namespace {

struct IdentityHash {
  std::size_t operator()(int key) const { return static_cast<std::size_t>(key); }
};

// Every key in one home slot: all lookups walk the probe chain, which wraps around the table.
struct CollidingHash {
  std::size_t operator()(int) const { return 0; }
};

template <typename Hash>
void checkGrowthAndLookups() {
  FlatMap<int, std::string, Hash> map(2);
  for (int key = 0; key < 500; ++key) {
    const auto [value, isNew] = map.insert(key * 7, std::to_string(key));
    ASSERT_TRUE(isNew);
    ASSERT_EQ(*value, std::to_string(key));
  }
  EXPECT_EQ(map.size(), 500u);
  // Key 7 was stored by the loop with "1", and a repeated insert must keep that value.
  const auto [kept, isNew] = map.insert(7, "other");
  EXPECT_FALSE(isNew);
  EXPECT_EQ(*kept, "1");
  for (int key = 0; key < 500; ++key) {
    ASSERT_NE(map.find(key * 7), nullptr) << key;
    EXPECT_EQ(*map.find(key * 7), std::to_string(key));
    // Stored keys are multiples of 7, so the one after each is absent.
    EXPECT_EQ(map.find(key * 7 + 1), nullptr);
  }
}

TEST(FlatMap, KeepsEveryKeyThroughGrowth) {
  checkGrowthAndLookups<IdentityHash>();
  checkGrowthAndLookups<CollidingHash>();
}

}  // namespace
}  // namespace corv
