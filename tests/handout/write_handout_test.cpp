// The handout file: a page with its data inside, the data decoding back to the scene.
#include "handout/write_handout.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/error.h"
#include "handout/handout_data.h"
#include "handout_decoding.h"
#include "map/scene_build.h"
#include "support/systems.h"

namespace corv {
namespace {

using corv::testing::fromBase64;
using corv::testing::littleEndian;
using corv::testing::makeSystem;
using corv::testing::unzigzag;
using corv::testing::varints;

// scene() passes its own `systems`, and building the scene places them, so their drawn positions
// are set in the Sector afterwards.
struct Sector {
  MapParameters params = corv::testing::box(20, 20, -10, 10, 0.004);
  std::vector<StarSystem> systems;
  std::vector<Jump> jumps;

  Scene scene() {
    std::ostringstream quiet;
    return buildScene(params, systems, jumps, quiet);
  }
};

// S001 and S002 share the cell (12, 4), so they have to be drawn apart. One jump runs from a later
// system to an earlier one and one from a system to itself, which gives the packed jumps a
// negative and a zero step.
Sector smallSector() {
  Sector s;
  s.systems.push_back(makeSystem("S000", 3, 9, -9, {"M6", "M9"}));
  s.systems.push_back(makeSystem("S001", 12, 4, 3, {"G2"}));
  s.systems.push_back(makeSystem("S002", 12, 4, -1, {"K0III", "BH", "WD"}));
  s.jumps = {{"S000", "S001"}, {"S002", "S001"}, {"S001", "S001"}};
  return s;
}

// Uses EXPECT because the ASSERT macros return without a value and cannot stand in a function that
// returns one. Parse() copies the strings it needs, so the document outlives `text`.
rapidjson::Document dataOf(const Scene& scene, std::span<const std::string> notes = {}) {
  std::string text;
  appendHandoutData(text, scene, notes);
  rapidjson::Document doc;
  doc.Parse(text.c_str(), text.size());
  EXPECT_FALSE(doc.HasParseError()) << text;
  return doc;
}

TEST(HandoutData, DecodesBackToTheScene) {
  Sector sector = smallSector();
  const Scene scene = sector.scene();
  const rapidjson::Document doc = dataOf(scene);
  EXPECT_EQ(doc["maxX"].GetInt(), 20);
  EXPECT_EQ(doc["systems"].GetUint(), 3u);
  EXPECT_STREQ(doc["cellKind"].GetString(), "i32");

  // Each system has three cell numbers, x, y and z, and four offsets: x and y of its drawn
  // position, then x and y of its group position.
  const auto cells = littleEndian<std::int32_t>(fromBase64(doc["cells"].GetString()));
  const auto offsets = littleEndian<std::int16_t>(fromBase64(doc["offsets"].GetString()));
  ASSERT_EQ(cells.size(), 9u);
  ASSERT_EQ(offsets.size(), 12u);
  for (std::size_t i = 0; i < scene.size(); ++i) {
    EXPECT_EQ(cells[3 * i], scene.cell(i).x);
    EXPECT_EQ(cells[3 * i + 2], scene.cell(i).z);
    EXPECT_EQ(doc["names"][static_cast<unsigned>(i)].GetString(), scene.name(i));
    // Offsets count quarters of a layout unit from the cell's centre at 150 times its number. In
    // cell 3, an offset of 10 would mean 450 + 2.5 = 452.5. Quarters are exact in a double, so the
    // comparison needs no tolerance.
    const double drawnX = 150.0 * cells[3 * i] + offsets[4 * i] / 4.0;
    const double drawnY = 150.0 * cells[3 * i + 1] + offsets[4 * i + 1] / 4.0;
    EXPECT_EQ(drawnX, scene.drawnPos(i).x);
    EXPECT_EQ(drawnY, scene.drawnPos(i).y);
    // The group position is stored relative to the drawn position, not to the cell.
    EXPECT_EQ(drawnX + offsets[4 * i + 2] / 4.0, scene.groupPos(i).x);
    EXPECT_EQ(drawnY + offsets[4 * i + 3] / 4.0, scene.groupPos(i).y);
  }

  // The two systems in one cell are drawn apart, and the second one has a tweak.
  EXPECT_NE(scene.drawnPos(1).x, scene.drawnPos(2).x);

  const auto counts = varints(fromBase64(doc["starCounts"].GetString()));
  EXPECT_EQ(counts, (std::vector<std::uint64_t>{2, 1, 3}));
  // Three bytes per star: an index into `types`, then dx and dy as signed bytes, so 0xFE is -2.
  // The stars of all systems follow one another without marks between them, so `k` runs on across
  // systems.
  const auto stars = fromBase64(doc["stars"].GetString());
  ASSERT_EQ(stars.size(), 3 * scene.starCount());
  const auto& types = doc["types"];
  std::size_t k = 0;
  for (std::size_t i = 0; i < scene.size(); ++i) {
    for (const SceneStar& star : scene.stars(i)) {
      EXPECT_EQ(types[stars[3 * k]][0].GetString(), scene.types[star.type].name);
      EXPECT_EQ(static_cast<std::int8_t>(stars[3 * k + 1]), star.dx);
      EXPECT_EQ(static_cast<std::int8_t>(stars[3 * k + 2]), star.dy);
      ++k;
    }
  }
  // Found by name, so that the test does not depend on where the type stands in the table.
  const auto bh = std::find_if(types.Begin(), types.End(),
                               [](const auto& t) { return std::string(t[0].GetString()) == "BH"; });
  ASSERT_NE(bh, types.End());
  EXPECT_EQ((*bh)[1].GetDouble(), 0.375);
  EXPECT_STREQ((*bh)[2].GetString(), "#0000ff");
  EXPECT_EQ((*bh)[5].GetInt(), 1);

  const auto jumps = varints(fromBase64(doc["jumps"].GetString()));
  ASSERT_EQ(jumps.size(), 2 * scene.jumps().size());
  // The start of a jump is stored as the step from the start of the jump before, and its end as
  // the step from its own start. Jumps 0 to 1, 2 to 1 and 1 to 1 would be stored as 0, 1, then 2,
  // -1, then -1, 0.
  std::int64_t from = 0;
  for (std::size_t j = 0; j < scene.jumps().size(); ++j) {
    from += unzigzag(jumps[2 * j]);
    EXPECT_EQ(from, scene.jumps()[j].from);
    EXPECT_EQ(from + unzigzag(jumps[2 * j + 1]), scene.jumps()[j].to);
  }
}

// One cell number beyond int32 switches the whole array to doubles, even the 2 here. Doubles hold
// integers exactly up to 2^53, so 2^40 and -2^35 come back unchanged.
TEST(HandoutData, WidensCellsThatDoNotFitInt32) {
  Sector sector;
  sector.params.maxX = std::int64_t{1} << 40;
  sector.systems.push_back(
      makeSystem("far", std::int64_t{1} << 40, 2, -(std::int64_t{1} << 35), {"G2"}));
  const rapidjson::Document doc = dataOf(sector.scene());
  EXPECT_STREQ(doc["cellKind"].GetString(), "f64");
  const auto cells = littleEndian<double>(fromBase64(doc["cells"].GetString()));
  EXPECT_EQ(cells, (std::vector<double>{0x1p40, 2.0, -0x1p35}));
}

TEST(HandoutData, CarriesPlayerNotesOnlyForSystemsThatHaveOne) {
  Sector sector = smallSector();
  const Scene scene = sector.scene();
  const std::vector<std::string> notes = {"Pirates </script> here", "", "Line 1\nLine 2"};
  const rapidjson::Document doc = dataOf(scene, notes);
  // Each note travels with its system's index, so skipping the empty one leaves 0 and 2.
  const auto& packed = doc["notes"];
  ASSERT_EQ(packed.Size(), 2u);
  EXPECT_EQ(packed[0][0].GetUint(), 0u);
  EXPECT_STREQ(packed[0][1].GetString(), "Pirates </script> here");
  EXPECT_EQ(packed[1][0].GetUint(), 2u);
  EXPECT_STREQ(packed[1][1].GetString(), "Line 1\nLine 2");

  // One note for three systems is refused, since notes go by index. An empty list, as dataOf()
  // passes by default, means no notes.
  const std::vector<std::string> tooFew = {"one"};
  std::string text;
  EXPECT_THROW(appendHandoutData(text, scene, tooFew), Error);
}

TEST(WriteHandout, IsOnePageWithItsScriptStyleAndDataInside) {
  Sector sector = smallSector();
  sector.systems[0].name = "<img src=x onerror=alert(1)>";
  // Jumps name their systems, so this end has to be renamed along with the system.
  sector.jumps[0].first = sector.systems[0].name;
  const Scene scene = sector.scene();
  const std::vector<std::string> notes = {"", "note </script><script>bad()</script>", ""};
  StringSink out;
  writeHandout(out, scene, notes);
  const std::string& page = out.text();

  EXPECT_TRUE(page.starts_with("<!DOCTYPE html>"));
  EXPECT_TRUE(page.ends_with("</html>\n"));
  EXPECT_EQ(page.find("{{"), std::string::npos) << "a placeholder was left";
  EXPECT_NE(page.find("Content-Security-Policy"), std::string::npos);
  EXPECT_NE(page.find("default-src 'none'; script-src 'sha256-"), std::string::npos);
  // Nothing is loaded from elsewhere.
  for (const char* outside : {"http:", "https:", "//cdn", "src=\"", "@import", "url("})
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  // The hostile name and note are data, never markup: no second "<img" and exactly two script
  // elements, each closed once.
  EXPECT_EQ(page.find("<img"), std::string::npos);
  // The note holds "</script>" twice, so writing it unescaped would give four.
  std::size_t scripts = 0;
  for (std::size_t at = page.find("</script>"); at != std::string::npos;
       at = page.find("</script>", at + 1))
    ++scripts;
  EXPECT_EQ(scripts, 2u);
  // The name is present in its escaped form, so the search for "<img" did not pass merely because
  // the name was missing.
  EXPECT_NE(page.find(R"(\u003cimg src=x onerror=alert(1)\u003e)"), std::string::npos);
}

TEST(WriteSectorHandout, LeavesTheSystemsAsTheyWere) {
  Sector sector = smallSector();
  sector.scene();  // places the systems, as the run did
  // Copied after the placing, so a difference can only come from writeSectorHandout().
  const std::vector<StarSystem> before = sector.systems;
  StringSink out;
  writeSectorHandout(out, sector.params, sector.systems, sector.jumps);
  ASSERT_EQ(sector.systems.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(sector.systems[i].drawnPos.x, before[i].drawnPos.x);
    EXPECT_EQ(sector.systems[i].name, before[i].name);
  }
  EXPECT_NE(out.text().find("\"S002\""), std::string::npos);
}

}  // namespace
}  // namespace corv
