// The window's structure edits without a display: "Link to..." waiting for its other end, and the
// map laid out again from the edited sector.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "shell/sector/edited_scene.h"
#include "shell/sector/link_mode.h"
#include "support/systems.h"

namespace corv {
namespace {

// A - B linked, C alone with notes, in a 20 x 20 sector.
std::shared_ptr<const KeptSector> threeSystems() {
  auto sector = std::make_shared<KeptSector>();
  sector->params = testing::box(20, 20, -5, 5, 10);
  sector->systems.push_back(testing::makeSystem("A", 2, 2, 0, {"G2"}));
  sector->systems.push_back(testing::makeSystem("B", 6, 3, 1, {"K5"}));
  sector->systems.push_back(testing::makeSystem("C", 12, 9, 0, {"M0"}));
  for (StarSystem& system : sector->systems)
    system.mParams = &sector->params;
  sector->jumps = {{"A", "B"}};
  sector->notes.set(2, {"a hidden base", ""});
  return sector;
}

TEST(LinkMode, WaitsThroughRefusalsAndLinksTheOtherEnd) {
  SectorDocument document(threeSystems());
  LinkMode mode;
  mode.start(0);
  ASSERT_TRUE(mode.waiting());
  // A click beside the systems, the system itself and one linked already: refused, waiting on.
  for (const std::optional<std::size_t> clicked : {std::optional<std::size_t>(), {0}, {1}}) {
    const LinkMode::Outcome outcome = mode.clicked(document, clicked);
    EXPECT_FALSE(outcome.linked);
    EXPECT_FALSE(outcome.problem.empty());
    EXPECT_TRUE(mode.waiting());
  }
  EXPECT_FALSE(document.canUndo());
  const LinkMode::Outcome outcome = mode.clicked(document, 2);
  EXPECT_TRUE(outcome.linked);
  EXPECT_FALSE(mode.waiting());
  EXPECT_EQ(document.undoLabel(), "Link A and C");
  EXPECT_EQ(LinkMode::prompt("A"), "Click the system to link A to (Escape cancels)");
}

TEST(LinkMode, ASystemGoneEndsTheWait) {
  SectorDocument document(threeSystems());
  LinkMode mode;
  mode.start(2);
  document.deleteSystems(std::vector<std::size_t>{2});
  EXPECT_FALSE(mode.clicked(document, 0).linked);
  EXPECT_FALSE(mode.waiting());
}

TEST(EditedScene, FollowsLinksDeletesMovesAndNotes) {
  SectorDocument document(threeSystems());
  document.link(0, 2);
  document.move(1, {15, 15, 0});
  auto shown = editedScene(*document.editedSector());
  ASSERT_EQ(shown->scene->size(), 3u);
  ASSERT_EQ(shown->scene->jumps().size(), 2u);
  EXPECT_EQ(shown->scene->jumps()[1].from, 0u);
  EXPECT_EQ(shown->scene->jumps()[1].to, 2u);
  EXPECT_EQ(shown->scene->cell(1).x, 15);
  EXPECT_EQ(shown->nameRanks[2], kMarkedName);  // C has notes

  document.deleteSystems(std::vector<std::size_t>{0});
  shown = editedScene(*document.editedSector());
  ASSERT_EQ(shown->scene->size(), 2u);
  EXPECT_EQ(shown->scene->name(0), "B");
  EXPECT_TRUE(shown->scene->jumps().empty());
  EXPECT_EQ(shown->nameRanks[1], kMarkedName);  // C, moved up, keeps its mark
  EXPECT_EQ(shown->finder.find("C"), std::optional<std::size_t>(1));
}

}  // namespace
}  // namespace corv
