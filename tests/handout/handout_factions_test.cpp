// Factions in the handout: only those the players know, as though the hidden ones never were;
// their members and borders in the data; and no change at all to a handout without them.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/error.h"
#include "factions/territory.h"
#include "handout/handout_data.h"
#include "handout/player_factions.h"
#include "handout/write_handout.h"
#include "handout_decoding.h"
#include "map/scene_build.h"
#include "routes/route.h"
#include "support/systems.h"

namespace corv {
namespace {

using testing::fromBase64;
using testing::unzigzag;
using testing::varints;

constexpr const char* kHiddenName = "Veiled Hand";
constexpr const char* kHiddenColour = "#13579b";

// The order of the systems matters: factionsOf() and the expected memberships go by index, with
// Vesta 0, Ceres 1, Pallas 2, Umbra 3 and Juno 4.
Scene fiveSystems() {
  MapParameters params = testing::box(20, 10, -10, 10, 0.004);
  std::vector<StarSystem> systems = {
      testing::makeSystem("Vesta", 3, 3, 0, {"M6"}), testing::makeSystem("Ceres", 5, 3, 1, {"G2"}),
      testing::makeSystem("Pallas", 15, 5, -1, {"K0III"}),
      testing::makeSystem("Umbra", 8, 3, 0, {"M1"}), testing::makeSystem("Juno", 12, 8, 2, {"F5"})};
  std::ostringstream quiet;
  return buildScene(params, systems, {{"Vesta", "Ceres"}, {"Ceres", "Umbra"}}, quiet);
}

// The Compact holds Vesta and Ceres, the Reach Pallas; with `hidden`, a faction the players do
// not know of, numbered between them, holds Umbra.
FactionList factionsOf(bool withHidden) {
  FactionList list(5);
  const FactionId compact = list.add({"Kethrani Compact", "#3fa0ff", 2, false});
  // Added here, the hidden faction takes number 2 and pushes the Reach to 3. The players' list
  // must number the Reach 2 again, which shows that the numbers close up as well as the entry
  // going.
  if (withHidden) list.assign(3, list.add({kHiddenName, kHiddenColour, 3, true}));
  const FactionId reach = list.add({"<b>Ashen</b> Reach", "#FF5A3C", 1, false});
  list.assign(0, compact);
  list.assign(1, compact);
  list.assign(2, reach);
  return list;
}

// Territory is flat, so the z of a cell is left out.
std::vector<CellPos> positionsOf(const Scene& scene) {
  std::vector<CellPos> positions;
  for (std::size_t i = 0; i < scene.size(); ++i)
    positions.push_back({scene.cell(i).x, scene.cell(i).y});
  return positions;
}

TEST(PlayerFactions, AreTheVisibleOnesAsThoughTheHiddenOnesNeverWere) {
  const Scene scene = fiveSystems();
  const FactionList all = factionsOf(true);
  const PlayerFactions seen = playerFactions(scene, &all);
  const FactionList visible = factionsOf(false);
  const PlayerFactions expected = playerFactions(scene, &visible);

  ASSERT_EQ(seen.list.count(), 2u);
  EXPECT_EQ(seen.list.faction(1).name, "Kethrani Compact");
  EXPECT_EQ(seen.list.faction(2).name, "<b>Ashen</b> Reach");
  // Umbra, held by the hidden faction, reads 0 just as Juno does, which has no faction.
  EXPECT_EQ(seen.list.membership(), (std::vector<FactionId>{1, 1, 2, 0, 0}));
  ASSERT_EQ(seen.outlines.size(), expected.outlines.size());
  for (std::size_t o = 0; o < seen.outlines.size(); ++o) {
    EXPECT_EQ(seen.outlines[o].faction, expected.outlines[o].faction);
    EXPECT_EQ(seen.outlines[o].rings, expected.outlines[o].rings);
  }
  // Cell (7, 3) lies nearer Umbra than Ceres, yet the Compact's reach holds it: the hidden
  // faction's claim leaves no mark in the shape of the territory the players see.
  const Territory territory(positionsOf(scene), seen.list, CellBox{1, 1, 20, 10});
  // Ceres at (5, 3) is two cells from (7, 3), which is exactly the Compact's reach. (8, 3) is
  // three away and so belongs to nobody, though Umbra stands in it.
  EXPECT_EQ(territory.ownerOf(7, 3), 1);
  EXPECT_EQ(territory.ownerOf(8, 3), kNoFaction);
  EXPECT_EQ(outlineTerritory(territory).size(), seen.outlines.size());
}

TEST(PlayerFactions, AreNoneWithoutFactionsOrWithOnlyHiddenOnesAndRefuseAnotherSystemCount) {
  const Scene scene = fiveSystems();
  EXPECT_TRUE(playerFactions(scene, nullptr).empty());
  const FactionList none(5);
  EXPECT_TRUE(playerFactions(scene, &none).empty());
  // The hidden faction has a member here, so an empty result comes from its being hidden and not
  // from its holding nothing.
  FactionList hiddenOnly(5);
  hiddenOnly.assign(0, hiddenOnly.add({kHiddenName, kHiddenColour, 3, true}));
  const PlayerFactions seen = playerFactions(scene, &hiddenOnly);
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(seen.outlines.empty());
  // Made for four systems while the scene has five. Its one faction is visible, so the list cannot
  // pass as one with nothing to show.
  FactionList shortList(4);
  shortList.add({"Kethrani Compact", "#3fa0ff", 2, false});
  EXPECT_THROW(playerFactions(scene, &shortList), Error);
}

TEST(HandoutData, CarriesTheFactionsTheirMembersAndTheirBorders) {
  const Scene scene = fiveSystems();
  const FactionList all = factionsOf(true);
  const PlayerFactions seen = playerFactions(scene, &all);
  std::string text;
  appendHandoutData(text, scene, {}, nullptr, {}, &seen);
  rapidjson::Document doc;
  doc.Parse(text.c_str(), text.size());
  ASSERT_FALSE(doc.HasParseError()) << text;

  const auto& factions = doc["factions"];
  ASSERT_EQ(factions.Size(), 2u);
  EXPECT_STREQ(factions[0][0].GetString(), "Kethrani Compact");
  EXPECT_STREQ(factions[0][1].GetString(), "#3fa0ff");
  EXPECT_STREQ(factions[1][0].GetString(), "<b>Ashen</b> Reach");
  EXPECT_STREQ(factions[1][1].GetString(), "#FF5A3C");
  // Members are one plain byte per system in scene order, not varints.
  EXPECT_EQ(fromBase64(doc["members"].GetString()), (std::vector<std::uint8_t>{1, 1, 2, 0, 0}));

  // The borders are one run of varints: the number of outlines, then for each its faction and
  // number of rings, then for each ring its number of corners and an x and y step per corner. The
  // steps are zigzag coded, as they can be negative.
  const auto numbers = varints(fromBase64(doc["borders"].GetString()));
  std::size_t at = 0;
  // Past the end this gives the largest number instead of reading outside the vector. A list cut
  // short then fails as an impossible size or a wrong corner.
  const auto next = [&] { return at < numbers.size() ? numbers[at++] : ~std::uint64_t{0}; };
  std::vector<FactionOutline> outlines(next());
  for (FactionOutline& outline : outlines) {
    outline.faction = static_cast<FactionId>(next());
    outline.rings.resize(next());
    CellCorner corner;
    for (CornerRing& ring : outline.rings) {
      ring.resize(next());
      for (CellCorner& c : ring) {
        // Each step is relative to the corner before, so x and y must be read in this order and
        // added to the running corner.
        corner.x += unzigzag(next());
        corner.y += unzigzag(next());
        c = corner;
      }
      // Each ring starts again from (0, 0), so its first step is the corner's own position.
      // Without this reset the second ring of an outline would be shifted by the last corner of
      // the first.
      corner = {};
    }
  }
  // Nothing may be left over, or the outlines read so far would match while extra data went
  // unnoticed.
  EXPECT_EQ(at, numbers.size());
  ASSERT_EQ(outlines.size(), seen.outlines.size());
  for (std::size_t o = 0; o < outlines.size(); ++o) {
    EXPECT_EQ(outlines[o].faction, seen.outlines[o].faction);
    EXPECT_EQ(outlines[o].rings, seen.outlines[o].rings);
  }

  // Factions of five systems cannot go with a map of one.
  MapParameters params = testing::box(20, 10, -10, 10, 0.004);
  std::vector<StarSystem> one = {testing::makeSystem("Vesta", 3, 3, 0, {"M6"})};
  std::ostringstream quiet;
  const Scene oneSystem = buildScene(params, one, {}, quiet);
  EXPECT_THROW(appendHandoutData(text, oneSystem, {}, nullptr, {}, &seen), Error);
}

// Writes the whole page into memory, so that tests can search it and compare it byte for byte.
std::string handoutOf(const Scene& scene, const FactionList* factions,
                      const Route* route = nullptr) {
  StringSink out;
  writeHandout(out, scene, {}, route, {}, factions);
  return out.text();
}

TEST(WriteHandout, ShowsTheFactionsOnTheirPageAndAHiddenOneNowhere) {
  const Scene scene = fiveSystems();
  const FactionList all = factionsOf(true);
  const std::string page = handoutOf(scene, &all);

  // Only the opening is compared, because the template's placeholders are filled in the written
  // page. The flags of handoutPageTemplate() are the route first, then the factions.
  EXPECT_TRUE(page.starts_with(handoutPageTemplate(false, true).substr(0, 200)));
  EXPECT_NE(page.find("function drawTerritories"), std::string::npos);
  EXPECT_NE(page.find("#legend {"), std::string::npos);
  EXPECT_NE(page.find(R"("factions":[["Kethrani Compact","#3fa0ff"])"), std::string::npos);
  EXPECT_EQ(page.find("<b>Ashen"), std::string::npos) << "a faction's name is data, not markup";
  // The hidden faction leaves the file exactly as it would be without it.
  const FactionList visible = factionsOf(false);
  // Equality of the whole page is stronger than the two searches below: a gap in the numbering or
  // a changed border would also show.
  EXPECT_EQ(page, handoutOf(scene, &visible));
  EXPECT_EQ(page.find(kHiddenName), std::string::npos);
  // Searched without the "#", so the colour is found however its digits are introduced.
  EXPECT_EQ(page.find("13579b"), std::string::npos);

  // With a route as well, the page needs the script and style of both parts; neither may displace
  // the other. The stops name systems 0 and 1.
  const Route route{{{0, 0, 0}, {1, 2, 2}}, 2};
  const std::string routed = handoutOf(scene, &all, &route);
  EXPECT_NE(routed.find("function drawRoute"), std::string::npos);
  EXPECT_NE(routed.find("function drawTerritories"), std::string::npos);
  EXPECT_NE(routed.find("#route {"), std::string::npos);
  EXPECT_NE(routed.find("#legend {"), std::string::npos);
}

TEST(WriteHandout, WithoutFactionsThePlayersKnowIsTheFileOfASectorWithoutFactions) {
  const Scene scene = fiveSystems();
  // The page for a null list is the yardstick; the lists below must each give the same bytes.
  const std::string plain = handoutOf(scene, nullptr);
  EXPECT_EQ(plain.find("drawTerritories"), std::string::npos);
  EXPECT_EQ(plain.find("\"factions\""), std::string::npos);
  EXPECT_EQ(handoutPageTemplate(false, false), handoutPageTemplate());
  EXPECT_EQ(handoutPageTemplate(true, false), handoutRoutePageTemplate());
  const FactionList none(5);
  EXPECT_EQ(handoutOf(scene, &none), plain);
  FactionList hiddenOnly(5);
  hiddenOnly.assign(3, hiddenOnly.add({kHiddenName, kHiddenColour, 3, true}));
  EXPECT_EQ(handoutOf(scene, &hiddenOnly), plain);
  // A default-made list was never given the scene's five systems, yet it must be accepted, since
  // it has no factions. The list of four that playerFactions() refuses above does have one.
  const FactionList empty;
  EXPECT_EQ(handoutOf(scene, &empty), plain);
}

}  // namespace
}  // namespace corv
