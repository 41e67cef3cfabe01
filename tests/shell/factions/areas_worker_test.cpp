/*
 * Checks that AreasWorker hands faction areas back through a posting queue and answers only for
 * the latest request. The PostedQueue stands in for the event loop: posted functions run on the
 * test's thread when runUntil or runPosted is called, so `answers` needs no lock.
 */
#include "shell/factions/areas_worker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "posted_queue.h"
#include "support/systems.h"

namespace corv {
namespace {

using testing::makeSystem;

// Two systems on a 10 x 10 map, both of one faction when `members`.
std::shared_ptr<const KeptSector> twoSystems() {
  auto sector = std::make_shared<KeptSector>();
  sector->params.maxX = 10;
  sector->params.maxY = 10;
  sector->systems.push_back(makeSystem("S000", 2, 2, 0, {"G2"}));
  sector->systems.push_back(makeSystem("S001", 8, 8, 0, {"G2"}));
  return sector;
}

// `system` indexes twoSystems(): 0 is at (2, 2), 1 at (8, 8). The first faction added has number
// 1, which assign refers to.
FactionList oneFaction(const std::string& name, std::size_t system) {
  FactionList list(2);
  list.add(Faction{name, "#ff0000", 1});
  list.assign(system, 1);
  return list;
}

struct Answers {
  std::vector<std::shared_ptr<const FactionAreas>> areas;
  std::vector<std::string> errors;
};

TEST(AreasWorker, HandsBackOnlyTheLatestRequestsAreas) {
  testing::PostedQueue queue;
  Answers answers;
  // Declared after the queue and the answers it refers to, so it is destroyed before them.
  AreasWorker worker(queue.poster(),
                     [&](std::shared_ptr<const FactionAreas> areas, const std::string& error) {
                       answers.areas.push_back(std::move(areas));
                       answers.errors.push_back(error);
                     });
  const auto sector = twoSystems();
  worker.request(sector, oneFaction("Old", 0));
  worker.request(sector, oneFaction("New", 1));
  ASSERT_TRUE(queue.runUntil([&] { return !answers.areas.empty(); }));
  // Runs whatever is still posted, so a late answer to the first request would show up as a second
  // entry.
  queue.runPosted();
  ASSERT_EQ(answers.areas.size(), 1u);  // the first request's answer, if made, was dropped
  ASSERT_TRUE(answers.areas[0]);
  EXPECT_EQ(answers.areas[0]->factions[0].name, "New");
  EXPECT_EQ(answers.areas[0]->territory->ownerOf(8, 8), 1);
  EXPECT_EQ(answers.areas[0]->territory->ownerOf(2, 2), kNoFaction);
  EXPECT_EQ(answers.errors[0], "");

  // No factions: none, at once; a request forgotten: nothing.
  worker.request(sector, FactionList());
  ASSERT_EQ(answers.areas.size(), 2u);
  EXPECT_FALSE(answers.areas[1]);
  worker.request(sector, oneFaction("Forgotten", 0));
  worker.forget();
  worker.request(sector, FactionList());
  // The condition never holds, so this keeps running posted functions for the full 300 ms, long
  // enough for a forgotten answer to show. The count of 3 is "New" plus the two empty lists.
  queue.runUntil([] { return false; }, std::chrono::milliseconds(300));
  EXPECT_EQ(answers.areas.size(), 3u);
}

TEST(AreasWorker, ClosesWithWorkUnderWayAndHandsNothingBack) {
  testing::PostedQueue queue;
  int answered = 0;
  {
    // The inner scope destroys the worker before the queue runs, so a function it had already
    // posted must still be callable and must not reach the handler.
    AreasWorker worker(queue.poster(), [&](std::shared_ptr<const FactionAreas>,
                                           const std::string&) { ++answered; });
    worker.request(twoSystems(), oneFaction("Gone", 0));
  }
  queue.runPosted();
  EXPECT_EQ(answered, 0);
}

}  // namespace
}  // namespace corv
