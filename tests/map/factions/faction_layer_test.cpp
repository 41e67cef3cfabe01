// The map file's factions layer: where it stands, what its paths and legend hold, and that a
// sector without factions keeps its exact bytes.
#include "map/factions/faction_layer.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/output_file.h"
#include "map/make_map.h"
#include "map/map_test_support.h"
#include "map/map_units.h"

namespace corv {
namespace {

using testing::expectWellFormed;
using testing::makeSystem;
using testing::readFile;
using testing::TempDir;

// Three columns, two rows: "Red & Co" holds cell (1, 1) alone, "Blue" the cells of its two
// members at (3, 1) and (3, 2); "Grey" has no member; the system at (2, 2) belongs to none.
struct TinySector {
  MapParameters params;
  std::vector<StarSystem> systems;
  FactionAreas areas;

  TinySector() {
    params.maxX = 3;
    params.maxY = 2;
    systems = {makeSystem("Ash", 1, 1, 0, {"G2"}), makeSystem("Bel", 3, 1, 0, {"M1"}),
               makeSystem("Cor", 3, 2, 0, {"K3"}), makeSystem("Dun", 2, 2, 0, {"G2"})};
    FactionList list(systems.size());
    list.add({"Red & Co", "#ff0000", 0, false});
    list.add({"Blue", "#0000FF", 0, false});
    list.add({"Grey", "#808080", 2, true});
    list.assign(0, 1);
    list.assign(1, 2);
    list.assign(2, 2);
    areas = factionAreas(systems, list, params.maxX, params.maxY);
  }

  // The map file drawn with `factions`.
  std::string map(const TempDir& dir, const std::string& name, const FactionAreas* factions) {
    params.filename = dir.file(name);
    OutputFile file(params.filename);
    std::ostringstream ignored;
    std::vector<StarSystem> drawn = systems;
    drawSectorMapTo(file, params, drawn, {}, ignored, {}, {}, factions);
    file.commit();
    expectWellFormed(params.filename);
    return readFile(params.filename);
  }
};

std::string between(const std::string& text, const std::string& from, const std::string& to) {
  const std::size_t start = text.find(from);
  if (start == std::string::npos) return {};
  const std::size_t end = text.find(to, start + from.size());
  return end == std::string::npos ? std::string{} : text.substr(start, end - start);
}

TEST(FactionLayer, BetweenTheGridAndTheJumpsWithAPathPerHoldingFactionAndALegend) {
  TempDir dir;
  TinySector sector;
  const std::string map = sector.map(dir, "map.svg", &sector.areas);
  const std::size_t grid = map.find("<g id=\"grid\"");
  const std::size_t factions =
      map.find("<g id=\"factions\" inkscape:groupmode=\"layer\" inkscape:label=\"Factions\">\n");
  const std::size_t jumps = map.find("<g id=\"jumps\"");
  ASSERT_NE(factions, std::string::npos);
  EXPECT_LT(grid, factions);
  EXPECT_LT(factions, jumps);
  EXPECT_EQ(map.substr(map.rfind("</g>\n", factions), 5), "</g>\n");

  const std::string layer = between(map, "inkscape:label=\"Factions\">\n", "</g>");
  // Corners sit on the grid's lines: 75, 225, 375 and 525 layout units.
  EXPECT_NE(layer.find("<path fill=\"#ff0000\" fill-opacity=\"0.3\" fill-rule=\"evenodd\" "
                       "stroke=\"#ff0000\" stroke-width=\"1.587500\" stroke-linejoin=\"miter\" "
                       "d=\"M19.843750 19.843750H59.531250V59.531250H19.843750Z\"/>\n"),
            std::string::npos)
      << layer;
  EXPECT_NE(layer.find("d=\"M99.218750 19.843750H138.906250V99.218750H99.218750Z\"/>\n"),
            std::string::npos)
      << layer;
  EXPECT_NE(map.find("x1=\"59.531250\" y1=\"19.843750\" x2=\"59.531250\" y2=\"99.218750\""),
            std::string::npos);
  // Only factions that hold cells have a path; every faction, in order, has a legend line.
  EXPECT_EQ(layer.find("<path fill=\"#808080\""), std::string::npos);
  const std::size_t red = layer.find(">Red &amp; Co</text>");
  const std::size_t blue = layer.find(">Blue</text>");
  const std::size_t grey = layer.find(">Grey</text>");
  ASSERT_NE(red, std::string::npos) << layer;
  EXPECT_LT(red, blue);
  EXPECT_LT(blue, grey);
  EXPECT_NE(layer.find("<rect x=\""), std::string::npos);
}

TEST(FactionLayer, LegendStandsRightOfTheGridAndTheNamesOnAWiderPage) {
  TempDir dir;
  TinySector sector;
  const std::string plain = sector.map(dir, "plain.svg", nullptr);
  const std::string withFactions = sector.map(dir, "factions.svg", &sector.areas);
  EXPECT_NE(between(plain, "viewBox=", " width"), between(withFactions, "viewBox=", " width"));

  const FactionLegendPlace place =
      placeFactionLegend(sector.areas, sector.params.maxX, sector.params.maxY, 700.0);
  EXPECT_GE(place.left, 700.0);
  EXPECT_EQ(place.columns, 1);  // three rows fit beside a grid two cells tall
  const FactionLegendPlace wrapped = placeFactionLegend(sector.areas, 3, 1, 0.0);
  EXPECT_GE(wrapped.left, 3 * 150.0 + 75.0);
  EXPECT_EQ(wrapped.rowsPerColumn, 1);
  EXPECT_EQ(wrapped.columns, 3);
  EXPECT_EQ(placeFactionLegend(FactionAreas{}, 3, 1, 0.0).columns, 0);
}

TEST(FactionLayer, NoFactionsWriteTheSameBytesAsBefore) {
  TempDir dir;
  TinySector sector;
  const std::string plain = sector.map(dir, "plain.svg", nullptr);
  const FactionAreas none;
  EXPECT_EQ(sector.map(dir, "none.svg", &none), plain);
  EXPECT_EQ(plain.find("factions"), std::string::npos);
}

}  // namespace
}  // namespace corv
