/*
 * Compares SlotOrder with a plain model, a vector of flags saying which slots are live. One test
 * sends random removals, restores and appends to both and checks the size, both lookup directions
 * and the runs of live slots; the other pins down when the last slot may be dropped.
 */
#include "sector/slot_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace corv {
namespace {

// Slots taken out and put back at random, each state checked against the list of live slots.
TEST(SlotOrder, IndexesAndSlotsMatchTheLiveSlotsInOrder) {
  std::mt19937 random(7);
  SlotOrder order(40);
  std::vector<bool> live(40, true);
  for (int round = 0; round < 300; ++round) {
    std::vector<std::size_t> some;
    const bool removing = random() % 2 == 0;
    for (std::size_t slot = 0; slot < live.size(); ++slot) {
      // Only slots whose state the call will change are picked, live ones to remove or removed
      // ones to restore, in ascending order.
      if (live[slot] == removing && random() % 7 == 0) some.push_back(slot);
    }
    if (removing) {
      order.remove(some);
    } else {
      order.restore(some);
    }
    for (const std::size_t slot : some)
      live[slot] = !removing;
    if (round % 10 == 0) {
      order.append();
      live.push_back(true);
    }
    std::vector<std::size_t> expected, runs;
    for (std::size_t slot = 0; slot < live.size(); ++slot) {
      if (live[slot]) expected.push_back(slot);
    }
    order.forEachLiveRun([&](std::size_t first, std::size_t last) {
      for (std::size_t slot = first; slot < last; ++slot)
        runs.push_back(slot);
    });
    ASSERT_EQ(order.size(), expected.size());
    EXPECT_EQ(runs, expected);
    for (std::size_t index = 0; index < expected.size(); ++index) {
      ASSERT_EQ(order.slotAt(index), expected[index]) << index;
      ASSERT_EQ(order.indexOf(expected[index]), index);
    }
    // Runs one past the last slot: a number that was never given out must answer like a removed
    // slot.
    for (std::size_t slot = 0; slot <= live.size(); ++slot) {
      EXPECT_EQ(order.isLive(slot), slot < live.size() && live[slot]);
      if (slot >= live.size() || !live[slot]) {
        EXPECT_EQ(order.indexOf(slot), std::nullopt);
      }
    }
  }
}

TEST(SlotOrder, OnlyALiveLastSlotCanBeDropped) {
  SlotOrder order(3);
  const std::size_t last[] = {2};
  order.remove(last);
  EXPECT_ANY_THROW(order.dropLast());
  order.restore(last);
  order.dropLast();
  EXPECT_EQ(order.size(), 2u);
  // Two slots are left, so the dropped number 2 is given out again.
  EXPECT_EQ(order.append(), 2u);
}

}  // namespace
}  // namespace corv
