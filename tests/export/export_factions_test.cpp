// A sector's factions on every map a run and an export write: the map file's layer, the PNG's
// territories, and the legend of the PDF and of each poster page.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "export/export_faction_areas.h"
#include "export/run_exports.h"
#include "map/scene_build.h"
#include "render/poster/poster_layout.h"
#include "run/generation_run.h"
#include "stars/random_source.h"
#include "support/process.h"
#include "support/systems.h"

namespace corv {
namespace {

using testing::makeSystem;

// "Ardent Reach" holds A and the cells within three of it; B belongs to none.
class ExportFactions : public ::testing::Test {
 protected:
  // held already stores the address of factions when this body runs, so the faction added here is
  // the one its exports draw. Ids count from 1 in the order of adding, while systems count from 0:
  // assign(0, 1) gives A to Ardent Reach.
  ExportFactions() {
    factions.add({"Ardent Reach", "#ff8800"});
    factions.assign(0, 1);
  }

  // The same number after -f and -l limits pdftotext to one page, and the final "-" sends the text
  // to standard output. A failed run marks the test as failed but still returns what was printed.
  std::string text(const std::string& name, int page = 1) const {
    const std::string number = std::to_string(page);
    const testing::ProcessResult shown = testing::runProcess(
        "/usr/bin/pdftotext", {"-f", number, "-l", number, dir.file(name), "-"}, dir.path());
    EXPECT_EQ(shown.status, 0) << shown.err;
    return shown.out;
  }

  // Members are initialised in the order declared, so systems, jumps and factions must stay above
  // plain and held, which are built from them.
  std::vector<StarSystem> systems = {makeSystem("A", 2, 2, 1, {"G2"}),
                                     makeSystem("B", 9, 9, 2, {"M0"})};
  std::vector<Jump> jumps = {{"A", "B"}};
  FactionList factions{2};
  FinishedSector plain{testing::testParams(), systems, jumps};
  FinishedSector held{
      testing::testParams(), systems, jumps, nullptr, nullptr, nullptr, nullptr, &factions};
  testing::TempDir dir;
};

TEST_F(ExportFactions, PicturesAndPagesDrawThemWhereTheSectorHasThem) {
  exportSector(plain, dir.file("plain.pdf"), 100);
  exportSector(held, dir.file("held.pdf"), 100);
  EXPECT_EQ(text("plain.pdf").find("Ardent Reach"), std::string::npos);
  EXPECT_NE(text("held.pdf").find("Ardent Reach"), std::string::npos);

  // A PNG has no text to search, so the two pictures are compared byte by byte; they share sector
  // and size, which leaves the factions to make the difference.
  exportSector(plain, dir.file("plain.png"), 200);
  exportSector(held, dir.file("held.png"), 200);
  EXPECT_NE(testing::readFile(dir / "held.png"), testing::readFile(dir / "plain.png"));

  exportSector(held, dir.file("poster.pdf"), PosterRequest{*paperNamed("a4"), PageGrid{2, 1}});
  for (int page = 1; page <= 2; ++page)
    EXPECT_NE(text("poster.pdf", page).find("Ardent Reach"), std::string::npos) << page;
}

TEST_F(ExportFactions, AreasFollowTheScenesMapAndAreEmptyWithoutFactions) {
  // The scene is built from a copy, so the systems that plain and held were made with stay as they
  // are.
  std::vector<StarSystem> laidOut = systems;
  std::ostringstream ignored;
  const Scene scene = buildScene(plain.params, laidOut, jumps, ignored);
  FactionAreas made;
  EXPECT_TRUE(exportFactionAreas(plain, scene, made).empty());
  // A list sized for both systems but holding no faction must give the same empty result as no
  // list at all.
  const FactionList none(2);
  const FinishedSector noFactions{plain.params, systems, jumps,   nullptr,
                                  nullptr,      nullptr, nullptr, &none};
  EXPECT_TRUE(exportFactionAreas(noFactions, scene, made).empty());
  // The result refers to made, which must therefore outlive areas.
  const FactionAreas& areas = exportFactionAreas(held, scene, made);
  EXPECT_EQ(&areas, &made);
  ASSERT_EQ(areas.factions.size(), 1u);
  EXPECT_EQ(areas.territory->box(), (CellBox{1, 1, scene.maxX, scene.maxY}));
  // A lies at (2, 2): (2, 5) is three cells away and still held, (2, 6) is four away and free.
  EXPECT_EQ(areas.territory->ownerOf(2, 5), 1);
  EXPECT_EQ(areas.territory->ownerOf(2, 6), kNoFaction);

  // Areas the run made for this map are taken as they are; those of another map's size are not.
  FinishedSector given = held;
  given.areas = &areas;
  // A second object, distinct from made, lets the returned address tell whether the given areas
  // were used or new ones worked out.
  FactionAreas again;
  EXPECT_EQ(&exportFactionAreas(given, scene, again), &areas);
  Scene smaller = scene;
  // One column fewer is enough for the given areas' box to no longer match the scene.
  smaller.maxX -= 1;
  EXPECT_EQ(&exportFactionAreas(given, smaller, again), &again);
  EXPECT_EQ(again.territory->box().width, scene.maxX - 1);
}

// A run given a sector with factions writes the map file's factions layer.
TEST(RunWithFactions, TheMapFileHasTheFactionsLayer) {
  testing::TempDir dir;
  RunRequest request;
  request.params.filename = dir.file("map.svg");
  request.params.datafile = dir.file("map.dat");
  // The second run starts from this run's sector, so the result has to carry it.
  request.keepSector = true;
  MersenneSource random(4);
  std::ostringstream diagnostics;
  const RunResult first = runGeneration(request, random, diagnostics);
  ASSERT_TRUE(first.sector);
  // Both runs write map.svg, so the first map is read before the second replaces it.
  const std::string before = testing::readFile(dir / "map.svg");
  EXPECT_EQ(before.find("id=\"factions\""), std::string::npos);

  auto given = std::make_shared<KeptSector>(*first.sector);
  given->factions = FactionList(given->systems.size());
  given->factions.add({"Ardent Reach", "#ff8800"});
  given->factions.assign(0, 1);
  request.givenSector = given;
  runGeneration(request, random, diagnostics);
  const std::string map = testing::readFile(dir / "map.svg");
  const std::size_t layer =
      map.find("<g id=\"factions\" inkscape:groupmode=\"layer\" inkscape:label=\"Factions\">");
  ASSERT_NE(layer, std::string::npos);
  // SVG paints in document order: the factions lie over the grid and under the jumps.
  EXPECT_LT(map.find("<g id=\"grid\""), layer);
  EXPECT_LT(layer, map.find("<g id=\"jumps\""));
  EXPECT_NE(map.find(">Ardent Reach</text>", layer), std::string::npos);
}

}  // namespace
}  // namespace corv
