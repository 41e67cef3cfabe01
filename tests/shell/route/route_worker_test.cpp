#include "shell/route/route_worker.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "posted_queue.h"
#include "support/systems.h"

namespace corv {
namespace {

using ::testing::ElementsAre;
using testing::makeSystem;

// Alpha - Beta - Gamma linked in a row; Far alone, out of everyone's reach.
std::shared_ptr<const KeptSector> smallSector() {
  auto kept = std::make_shared<KeptSector>();
  kept->systems = {makeSystem("Alpha", 1, 1, 0, {"G2"}), makeSystem("Beta", 4, 1, 0, {"K0"}),
                   makeSystem("Gamma", 4, 6, 0, {"F5"}), makeSystem("Far", 90, 90, 0, {"M0"})};
  kept->jumps = {{"Alpha", "Beta"}, {"Beta", "Gamma"}};
  return kept;
}

// A row of systems one cell apart: by range 1 a search from one end to a system beyond reach
// visits all of them.
std::shared_ptr<const KeptSector> longRow(std::int64_t length) {
  auto kept = std::make_shared<KeptSector>();
  for (std::int64_t x = 1; x <= length; ++x)
    kept->systems.push_back(makeSystem(fmt::format("S{}", x), x, 1, 0, {"M0"}));
  kept->systems.push_back(makeSystem("Beyond", length + 5, 1, 0, {"M0"}));
  return kept;
}

class RouteWorkerTest : public ::testing::Test {
 protected:
  RouteWorker::DoneFn done_ = [this](const RouteWorker::Answer& answer) {
    answers_.push_back(answer);
  };
  testing::PostedQueue queue_;
  std::vector<RouteWorker::Answer> answers_;
};

TEST_F(RouteWorkerTest, AnswersWithTheItineraryOrWhyThereIsNone) {
  RouteWorker worker(queue_.poster(), done_);
  worker.setSector(smallSector());
  const std::uint64_t first = worker.request({0, 2, {}});
  EXPECT_TRUE(worker.busy());
  ASSERT_TRUE(queue_.runUntil([&] { return answers_.size() == 1; }));
  EXPECT_FALSE(worker.busy());
  EXPECT_EQ(answers_[0].id, first);
  ASSERT_TRUE(answers_[0].outcome.route);
  EXPECT_THAT(answers_[0].itinerary,
              ElementsAre("Alpha", "Beta   +3 = 3 cells", "Gamma   +5 = 8 cells"));

  worker.request({0, 3, {}});
  ASSERT_TRUE(queue_.runUntil([&] { return answers_.size() == 2; }));
  EXPECT_FALSE(answers_[1].outcome.route);
  EXPECT_EQ(answers_[1].outcome.noRoute.nearest, 2u);  // Gamma, nearest to Far
  EXPECT_TRUE(answers_[1].itinerary.empty());

  // Indices beyond the sector, and no sector at all, are errors, not crashes.
  worker.request({0, 4, {}});
  ASSERT_TRUE(queue_.runUntil([&] { return answers_.size() == 3; }));
  EXPECT_NE(answers_[2].error, "");
  worker.setSector(nullptr);
  worker.request({0, 1, {}});
  ASSERT_TRUE(queue_.runUntil([&] { return answers_.size() == 4; }));
  EXPECT_NE(answers_[3].error, "");
}

TEST_F(RouteWorkerTest, OnlyTheLatestRequestIsAnswered) {
  RouteWorker worker(queue_.poster(), done_);
  // A long search by range, then a short one: the first is stopped and never answered.
  worker.setSector(longRow(100'000));
  worker.request({0, 100'000, {1, false}});
  const std::uint64_t latest = worker.request({0, 2, {1, false}});
  ASSERT_TRUE(queue_.runUntil([&] { return answers_.size() == 1; }));
  EXPECT_EQ(answers_[0].id, latest);
  EXPECT_EQ(answers_[0].outcome.route->jumps(), 2);

  // Forgotten, or asked in a sector since replaced: nothing comes back.
  worker.request({0, 2, {}});
  worker.forget();
  EXPECT_FALSE(worker.busy());
  worker.request({0, 2, {}});
  worker.setSector(smallSector());
  const std::uint64_t last = worker.request({0, 1, {}});
  ASSERT_TRUE(queue_.runUntil([&] { return answers_.size() == 2; }));
  EXPECT_EQ(answers_[1].id, last);
  queue_.runPosted();
  EXPECT_EQ(answers_.size(), 2u);
}

TEST_F(RouteWorkerTest, HandsBackTheProgressOfTheLatestSearch) {
  RouteWorker worker(queue_.poster(), done_);
  std::vector<std::pair<std::uint64_t, std::uint64_t>> heard;
  // From the first report on, so that even this short search is heard.
  worker.onProgress(
      [&](std::uint64_t done, std::uint64_t total) { heard.emplace_back(done, total); },
      std::chrono::milliseconds(0));
  worker.setSector(longRow(1000));
  worker.request({0, 1000, {1, false}});
  ASSERT_TRUE(queue_.runUntil([&] { return answers_.size() == 1; }));
  ASSERT_FALSE(heard.empty());
  // From S1 to Beyond, 1004 cells; the search came as near as S1000, 5 cells from it.
  EXPECT_EQ(heard.back(), (std::pair<std::uint64_t, std::uint64_t>{999, 1004}));
  // A forgotten search is not heard from.
  heard.clear();
  worker.request({0, 1000, {1, false}});
  worker.forget();
  worker.request({0, 1, {}});
  ASSERT_TRUE(queue_.runUntil([&] { return answers_.size() == 2; }));
  queue_.runPosted();
  for (const auto& [done, total] : heard)
    EXPECT_EQ(total, 1u);  // S1 to S2 along no jumps: only the last request is heard
}

}  // namespace
}  // namespace corv
