// The printed poster: how the map is split across pages, and the document written.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/output_file.h"
#include "map/make_map.h"
#include "map/scene_build.h"
#include "render/poster/poster_layout.h"
#include "render/poster/poster_pdf.h"
#include "stars/sector.h"
#include "support/process.h"
#include "support/systems.h"

namespace corv {
namespace {

// Checks the page arithmetic of a printed map on bare frames, then the PDF written for a small
// seeded scene. The layout tests pass a frame, a text scale and paper to posterLayoutOf, either
// with a fixed page grid or with none, and read back the grid, the scale and the page windows.
// namePoints turns that scale into a printed type size, the measure by which a page count is
// judged. The PDF tests go through posterOf, which commits the output file only once the writer
// has returned, so a cancelled poster leaves no file.
constexpr double kNameFontUnits = 50.0;  // a name's font size in layout units at text scale 1

PaperSize a4() {
  return *paperNamed("a4");
}

// Layout units times points per unit gives points on paper: at text scale 2 and 0.1 points per
// unit a name prints at 50 x 2 x 0.1 = 10 points.
double namePoints(const PosterLayout& layout, double textScale) {
  return kNameFontUnits * textScale * layout.pointsPerUnit;
}

TEST(PosterOptions, PaperNamesAndPageGridsAreReadWholeOrRefused) {
  EXPECT_EQ(paperNamed("A4")->width, 595);
  EXPECT_EQ(paperNamed("a4")->height, 842);
  EXPECT_EQ(paperNamed("letter")->width, 612);
  EXPECT_EQ(paperNamed("Letter")->height, 792);
  EXPECT_EQ(paperNamed("a3")->height, 1191);
  // The case of the letters is ignored, but a trailing space is not trimmed: "a4 " is refused.
  for (const char* name : {"a5", "", "a4 ", "legal"})
    EXPECT_FALSE(paperNamed(name)) << name;

  // Comparing the optional itself, without dereferencing it, makes a wrongly refused grid a failed
  // expectation.
  EXPECT_EQ(parsePageGrid("3x2"), (PageGrid{3, 2}));
  EXPECT_EQ(parsePageGrid("1X1"), (PageGrid{1, 1}));
  EXPECT_EQ(parsePageGrid("50x50"), (PageGrid{50, 50}));
  EXPECT_EQ(parsePageGrid("07x3"), (PageGrid{7, 3}));
  // Each side must be 1 to 50 in plain digits, with nothing before, between or after but the one
  // x. The eleven-digit count is more than a 32-bit int holds and must be refused, not wrapped
  // into range.
  for (const char* text : {"0x2", "2x0", "51x1", "1x51", "x", "3x", "x3", "abc", "-1x2", "3x2x1",
                           " 3x2", "3x2 ", "1e1x2", "3.0x2", "+3x2", "99999999999x1", "3*2"})
    EXPECT_FALSE(parsePageGrid(text)) << text;
}

TEST(PosterLabels, ColumnLettersAndRowNumbersAsOnAMapGrid) {
  const struct {
    int column, row;
    const char* label;
  } cases[] = {{0, 0, "A1"}, {1, 1, "B2"}, {25, 0, "Z1"}, {26, 9, "AA10"}, {49, 49, "AX50"}};
  // Both indices count from 0. Letters run A to Z and then double: column 49 is 26 + 23, so A
  // followed by the letter at index 23, X; row 49 prints as 50.
  for (const auto& c : cases)
    EXPECT_EQ(posterPageLabel(c.column, c.row), c.label);
}

TEST(PosterLayout, WithoutAPageCountNamesPrintLegiblyOnTheFewestPages) {
  const struct {
    double width, height, textScale;
  } maps[] = {{3150, 3150, 1},  {15150, 15150, 1},  {30000, 9000, 1},
              {9000, 30000, 2}, {15150, 9150, 0.5}, {600, 400, 1}};
  for (const auto& m : maps) {
    const MapFrame frame{0, 0, m.width, m.height};
    for (const char* paperName : {"a4", "letter", "a3"}) {
      const PaperSize paper = *paperNamed(paperName);
      const PosterLayout layout = posterLayoutOf(frame, m.textScale, {paper, std::nullopt});
      const int pages = layout.grid.columns * layout.grid.rows;
      // The 1e-9 forgives rounding when the chosen scale puts names exactly at the minimum size.
      EXPECT_GE(namePoints(layout, m.textScale), kMinNamePoints - 1e-9) << m.width << paperName;
      // No grid of fewer pages, either way round, prints the names as large.
      for (int c = 1; c <= 8; ++c) {
        // Only grids of strictly fewer pages are tried: for a layout of 6 pages and c = 2, r stops
        // at 2. A one-page layout has none to try, so the loop body is skipped.
        for (int r = 1; c * r < pages; ++r) {
          const PosterLayout fewer = posterLayoutOf(frame, m.textScale, {paper, PageGrid{c, r}});
          EXPECT_LT(namePoints(fewer, m.textScale), kMinNamePoints)
              << m.width << "x" << m.height << " " << paperName << " " << c << "x" << r;
        }
      }
    }
  }
}

TEST(PosterLayout, OrientationFollowsTheMapsShape) {
  // Landscape swaps the sides of the paper: A4's 595 x 842 becomes 842 x 595, which pageWidth and
  // pageHeight must already reflect.
  const PosterLayout wide = posterLayoutOf({0, 0, 30000, 9000}, 1, {a4(), std::nullopt});
  EXPECT_TRUE(wide.landscape);
  EXPECT_EQ(wide.pageWidth, 842);
  EXPECT_EQ(wide.pageHeight, 595);
  const PosterLayout tall = posterLayoutOf({0, 0, 9000, 30000}, 1, {a4(), std::nullopt});
  EXPECT_FALSE(tall.landscape);
  // A page count given: the orientation that prints the map larger.
  EXPECT_TRUE(posterLayoutOf({0, 0, 3000, 1000}, 1, {a4(), PageGrid{1, 1}}).landscape);
  // Here the height limits the scale, so the long side of the paper belongs upright.
  EXPECT_FALSE(posterLayoutOf({0, 0, 1000, 3000}, 1, {a4(), PageGrid{1, 1}}).landscape);
  // A square on one page: a tie, portrait.
  EXPECT_FALSE(posterLayoutOf({0, 0, 1000, 1000}, 1, {a4(), PageGrid{1, 1}}).landscape);
}

TEST(PosterLayout, AGivenGridHoldsTheWholeMapAndTheCountIsCapped) {
  const MapFrame frame{0, 0, 15150, 9150};
  const PosterLayout layout = posterLayoutOf(frame, 1, {a4(), PageGrid{3, 2}});
  EXPECT_EQ(layout.grid, (PageGrid{3, 2}));
  // window takes column, then row, both from 0, so (2, 1) is the bottom right page of the 3 x 2
  // grid.
  const LayoutRect last = layout.window(2, 1);
  EXPECT_GE(last.right, frame.width - 1e-6);
  EXPECT_GE(last.bottom, frame.height - 1e-6);
  // The map fills one side of the grid exactly.
  const bool fillsWidth = std::abs(last.right - frame.width) < 1e-6;
  const bool fillsHeight = std::abs(last.bottom - frame.height) < 1e-6;
  EXPECT_TRUE(fillsWidth || fillsHeight);
  // Neighbours share kPosterOverlap of paper.
  const double overlapUnits = kPosterOverlap / layout.pointsPerUnit;
  // The overlap is fixed on paper, so in layout units it grows as the map shrinks: 20 points at
  // 0.1 points per unit would cover 200 units.
  EXPECT_NEAR(layout.window(0, 0).right - layout.window(1, 0).left, overlapUnits, 1e-9);
  EXPECT_NEAR(layout.window(0, 0).bottom - layout.window(0, 1).top, overlapUnits, 1e-9);
  // The first page starts at the map's corner, so spare paper falls beyond the right and bottom
  // edges instead of being shared out around the map.
  EXPECT_EQ(layout.window(0, 0).left, 0);
  EXPECT_EQ(layout.window(0, 0).top, 0);

  // Once both sides reach the cap the grid cannot grow, and the scale has to drop until the whole
  // map fits.
  const PosterLayout huge = posterLayoutOf({0, 0, 1e9, 1e9}, 1, {a4(), std::nullopt});
  EXPECT_EQ(huge.grid, (PageGrid{kMaxPosterPages, kMaxPosterPages}));
  // The slack is 1 unit instead of 1e-6 because rounding errors grow with coordinates of this
  // size.
  EXPECT_GE(huge.window(kMaxPosterPages - 1, 0).right, 1e9 - 1);
}

TEST(PosterScaleBar, TheLongestRoundLengthThatFits) {
  EXPECT_EQ(scaleBarCells(10, 100), 10);
  // 100 / 30 leaves room for 3.3 cells, and 3 is not a round length, so the bar falls back to 2.
  EXPECT_EQ(scaleBarCells(30, 100), 2);
  EXPECT_EQ(scaleBarCells(0.5, 100), 200);
  // One cell is the least, even where it is longer than the room given.
  EXPECT_EQ(scaleBarCells(200, 100), 1);
}

Scene posterScene() {
  MapParameters p = testing::box(40, 30, -9, 10, 0.02);
  // The fixed seed gives the same sector on every run.
  MersenneSource random(4);
  std::ostringstream ignored;
  std::vector<StarSystem> systems = createSystems(p, random, ignored);
  return buildScene(p, systems, findJumps(systems), ignored);
}

std::string posterOf(const Scene& scene, const testing::TempDir& dir, const std::string& name,
                     const ProgressFn& progress = {}) {
  OutputFile out(dir.file(name));
  writeScenePoster(scene, {a4(), PageGrid{2, 2}}, out, progress);
  // A progress callback that throws leaves writeScenePoster before this line, so the file is never
  // committed.
  out.commit();
  return testing::readFile(dir / name);
}

TEST(PosterPdf, TheSameMapGivesTheSameBytesAndACancelWritesNothing) {
  const Scene scene = posterScene();
  testing::TempDir dir;
  const std::string first = posterOf(scene, dir, "a.pdf");
  EXPECT_TRUE(first.starts_with("%PDF-"));
  // A creation time in the document would make two runs differ in their bytes.
  EXPECT_EQ(first.find("/CreationDate"), std::string::npos);
  EXPECT_EQ(posterOf(scene, dir, "b.pdf"), first);

  std::uint64_t heard = 0;
  const auto cancel = [&](std::uint64_t done, std::uint64_t total) {
    // Waiting for done > 0 stops the writer after it has begun work. The total is stored outside
    // the lambda because the throw discards everything else.
    if (total > 0 && done > 0) {
      heard = total;
      throw std::runtime_error("stop");
    }
  };
  EXPECT_THROW(posterOf(scene, dir, "c.pdf", cancel), std::runtime_error);
  // Four pages, each considering twice the systems and jumps that may reach into it: every one
  // on some page, and not every one on every page.
  const std::uint64_t once = 2 * scene.size() + 2 * scene.jumps().size();
  EXPECT_GE(heard, once);
  EXPECT_LT(heard, 4 * once);
  EXPECT_FALSE(std::filesystem::exists(dir / "c.pdf"));
}

}  // namespace
}  // namespace corv
