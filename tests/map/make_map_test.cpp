// The map document and the map stages of a run, checked as exact text and by xmllint.
#include "map/make_map.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "common/error.h"
#include "map/map_test_support.h"
#include "map/map_units.h"
#include "map/shared_cells.h"
#include "map/system_groups.h"
#include "stars/sector.h"

namespace corv {
namespace {

using testing::expectWellFormed;
using testing::makeSystem;
using testing::readFile;
using testing::TempDir;

// Checks the written SVG map byte for byte, from single parts up to whole runs. The smaller tests
// write header, names or document into a StringSink and compare text; the others write into a
// temporary directory, read the file back and let xmllint judge it. drawInStages runs the stages
// one after another as the yardstick for drawSectorMap, which must give the same file, messages
// and drawn positions. Lengths in the expected text are layout units times p2mm, with 150 units to
// a cell, so 75 units appear as 19.843750.
constexpr const char* kSvgTagStart =
    "<svg xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" "
    "xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" "
    "xmlns:cc=\"http://creativecommons.org/ns#\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" ";
// Follows the viewBox, width and height, which the tests insert between the two halves; the
// leading space separates it from them. Joining all three in one search also proves that the sizes
// stand in the svg tag and not elsewhere.
constexpr const char* kSvgTagEnd =
    " xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
    "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\">\n";

MapParameters sizedMap(std::int64_t maxX, std::int64_t maxY, const std::string& filename = "") {
  MapParameters p;
  p.maxX = maxX;
  p.maxY = maxY;
  p.filename = filename;
  return p;
}

// Holds no definitions, symbols or connections, so the header, the page sizes and the grid can be
// checked without star drawings in between.
std::string documentText(const MapParameters& p, const std::vector<StarSystem>& systems = {}) {
  StringSink out;
  writeMapDocument(out, p, DefDict{}, {}, {}, systems);
  return out.text();
}

// The plain order of the map stages, each stage's result held in full.
void drawInStages(const MapParameters& p, std::vector<StarSystem>& systems,
                  const std::vector<Jump>& jumps, std::ostream& diagnostics) {
  // The order is fixed by the data: the shared cells found here go into createMapSymbols, which
  // also fills defDict for createMap to write out. It fixes the diagnostics as well, with the
  // lines on shared cells ahead of those on star counts.
  const std::vector<CellPos> shared = findOverlaps(systems, diagnostics);
  DefDict defDict;
  const std::vector<std::string> symbols =
      createMapSymbols(p, systems, shared, defDict, diagnostics);
  const std::vector<Connection> connections = findConnections(systems, jumps);
  createMap(p, defDict, symbols, connections, systems);
}

TEST(CreateMap, EmptyOneCellSectorIsSixteenLines) {
  TempDir dir;
  // One cell plus a margin of half a cell on either side makes 300 units: 79.375 mm, cut to 79 in
  // the viewBox. The grid lines stand at 75 and 225 units, or 19.84375 and 59.53125 mm. The whole
  // grid shares a line with its layer's closing tag, which gives sixteen lines, and nothing
  // follows the final svg tag.
  const MapParameters p = sizedMap(1, 1, dir.file("one.svg"));
  createMap(p, DefDict{}, {}, {}, {});
  const std::string grid =
      "<line x1=\"19.843750\" y1=\"19.843750\" x2=\"19.843750\" y2=\"59.531250\" "
      "style=\"stroke:rgb(100,100,100); stroke-width:0.793750\" />"
      "<line x1=\"59.531250\" y1=\"19.843750\" x2=\"59.531250\" y2=\"59.531250\" "
      "style=\"stroke:rgb(100,100,100); stroke-width:0.793750\" />"
      "<line x1=\"19.843750\" y1=\"19.843750\" x2=\"59.531250\" y2=\"19.843750\" "
      "style=\"stroke:rgb(100,100,100); stroke-width:0.793750\" />"
      "<line x1=\"19.843750\" y1=\"59.531250\" x2=\"59.531250\" y2=\"59.531250\" "
      "style=\"stroke:rgb(100,100,100); stroke-width:0.793750\" />";
  EXPECT_EQ(readFile(p.filename),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n" +
                std::string(kSvgTagStart) + "viewBox=\"0 0 79 79\" width=\"300\" height=\"300\"" +
                kSvgTagEnd +
                " <defs>\n"
                " </defs>\n"
                "<g id=\"background\" inkscape:groupmode=\"layer\" inkscape:label=\"Background\">\n"
                " <rect height=\"79\" width=\"79\" y=\"0\" x=\"0\" fill=\"#000\"/>\n"
                "</g>\n"
                "<g id=\"grid\" inkscape:groupmode=\"layer\" inkscape:label=\"Grid\">\n" +
                grid +
                "</g>\n"
                "<g id=\"jumps\" inkscape:groupmode=\"layer\" inkscape:label=\"Jumps\">\n"
                "</g>\n"
                "<g id=\"stars\" inkscape:groupmode=\"layer\" inkscape:label=\"Stars\">\n"
                "</g>\n"
                "<g id=\"names\" inkscape:groupmode=\"layer\" inkscape:label=\"Names\">\n"
                "</g>\n"
                "</svg>");
  expectWellFormed(p.filename);
}

struct CanvasCase {
  std::int64_t maxX;
  std::int64_t maxY;
  const char* sizes;  // viewBox, width and height
  const char* background;
};

TEST(WriteMapHeader, CanvasSizesTruncateTheMillimetreQuotient) {
  // The canvas is (cells + 1) x 150 units. For 10 x 5 that is 1650 x 900, or 436.56 x 238.13 mm,
  // cut to 436 x 238. For 12 the width should come back as 1950, but converting to millimetres and
  // back lands just below it, and cutting gives 1949.
  const CanvasCase cases[] = {
      {20, 20, "viewBox=\"0 0 833 833\" width=\"3150\" height=\"3150\"",
       " <rect height=\"833\" width=\"833\""},
      {10, 5, "viewBox=\"0 0 436 238\" width=\"1650\" height=\"900\"",
       " <rect height=\"238\" width=\"436\""},
      {12, 12, "viewBox=\"0 0 515 515\" width=\"1949\" height=\"1949\"",
       " <rect height=\"515\" width=\"515\""},
  };
  for (const CanvasCase& c : cases) {
    const std::string text = documentText(sizedMap(c.maxX, c.maxY));
    EXPECT_NE(text.find(std::string(kSvgTagStart) + c.sizes + kSvgTagEnd), std::string::npos)
        << c.maxX << "x" << c.maxY;
    EXPECT_NE(text.find(c.background), std::string::npos) << c.maxX << "x" << c.maxY;
  }

  // Sweeps the widths to pin which sizes lose a unit to floating-point rounding. The exact list
  // matters: rounding instead of cutting, or regrouping the multiplication and division, would
  // change it and with it the bytes of existing maps.
  std::vector<std::int64_t> oneShort;
  for (std::int64_t n = 1; n <= 200; ++n) {
    StringSink out;
    writeMapHeader(out, static_cast<double>((n + 1) * 150) * p2mm, 1.0);
    // Includes the closing quote so that a longer number starting with the same digits cannot
    // match. The height passed above is a dummy, as the width alone is examined.
    const std::string exact = " width=\"" + std::to_string((n + 1) * 150) + "\"";
    if (out.text().find(exact) == std::string::npos) oneShort.push_back(n);
  }
  EXPECT_EQ(oneShort, (std::vector<std::int64_t>{12, 25, 26, 51, 53, 103, 107}));
}

TEST(CreateMap, GridOfATenByFiveSector) {
  const std::string text = documentText(sizedMap(10, 5));
  // Cuts out the grid layer's content: from its label, which ends the opening tag, up to the first
  // closing tag after it. The closing tag is excluded, so the last check can require that the text
  // ends with the final line.
  const auto gridStart = text.find("inkscape:label=\"Grid\">\n");
  const auto gridEnd = text.find("</g>\n", gridStart);
  const std::string grid = text.substr(gridStart, gridEnd - gridStart);
  std::size_t lines = 0;
  for (auto at = grid.find("<line"); at != std::string::npos; at = grid.find("<line", at + 1)) {
    ++lines;
  }
  // A sector of n cells needs n + 1 lines in a direction: 11 vertical ones for 10 columns and 6
  // horizontal ones for 5 rows.
  EXPECT_EQ(lines, 11u + 6u);
  const std::string style = "style=\"stroke:rgb(100,100,100); stroke-width:0.793750\" />";
  // The last vertical line (x = 1575), then the first and last horizontal ones (y = 75, 825).
  EXPECT_NE(grid.find("<line x1=\"416.718750\" y1=\"19.843750\" x2=\"416.718750\" "
                      "y2=\"218.281250\" " +
                      style +
                      "<line x1=\"19.843750\" y1=\"19.843750\" x2=\"416.718750\" "
                      "y2=\"19.843750\" "),
            std::string::npos);
  // The grid's last line is followed straight by the layer's closing tag.
  EXPECT_TRUE(grid.ends_with(
      "<line x1=\"19.843750\" y1=\"218.281250\" x2=\"416.718750\" y2=\"218.281250\" " + style));
}

TEST(WriteNames, NamesUpAndRightOfTheDrawnPosition) {
  StarSystem system = makeSystem("S000", 2, 3, 0, {"M0"});
  // Set by hand because writeNames works from the drawn position. The name is moved by 25 units
  // times the scale, right and up: at scale 1 to (325, 425), which is 85.989583 and 112.447917 mm,
  // at 1.5 to (337.5, 412.5). The font size grows alike, from 50 to 75 units.
  system.drawnPos = {300, 450};
  const std::pair<double, const char*> cases[] = {
      {1, "<g><text x=\"85.989583\" y=\"112.447917\" font-size=\"13.229167\""},
      {1.5, "<g><text x=\"89.296875\" y=\"109.140625\" font-size=\"19.843750\""},
  };
  for (const auto& [scale, start] : cases) {
    MapParameters p;
    p.scale = scale;
    StringSink out;
    writeNames(p, out, {system});
    EXPECT_EQ(out.text(), std::string(start) +
                              " font-family=\"Copperplate Gothic Bold,Times,serif\" "
                              "fill=\"white\">S000</text></g>\n");
  }
}

TEST(CreateMap, LoadedNamesCannotBreakTheDocument) {
  TempDir dir;
  // The first name tries to close its own text element and add a script. The second mixes
  // characters that need escaping with a byte that is not UTF-8 and a control character XML
  // forbids; each of those two bytes must come out as one U+FFFD.
  std::vector<StarSystem> systems = {
      makeSystem("</text></g><script>alert(1)</script>", 1, 1, 0, {"G2"}),
      makeSystem("Tom & \"Jerry's\" \xFF\x01", 2, 2, 0, {"K0III", "M5"}),
  };
  const MapParameters p = sizedMap(3, 3, dir.file("names.svg"));
  std::ostringstream diagnostics;
  // The jump refers to the systems by their raw names, so matching has to happen on the unescaped
  // text; escaping belongs to the output.
  drawSectorMap(p, systems, {{systems[0].name, systems[1].name}}, diagnostics);
  const std::string text = readFile(p.filename);
  EXPECT_NE(text.find(">&lt;/text&gt;&lt;/g&gt;&lt;script&gt;alert(1)&lt;/script&gt;</text>"),
            std::string::npos);
  EXPECT_NE(text.find(">Tom &amp; &quot;Jerry&apos;s&quot; \xEF\xBF\xBD\xEF\xBF\xBD</text>"),
            std::string::npos);
  expectWellFormed(p.filename);
}

TEST(DrawSectorMap, DiagnosticsInStageOrder) {
  TempDir dir;
  // A, C and E share cell (1, 1) although their z differs, and B and D share (2, 2). The systems
  // with 4, 10 and 5 stars are reported twice each, in list order, while those with one or two
  // stars are not mentioned.
  std::vector<StarSystem> systems = {
      makeSystem("A", 1, 1, 0, {"M0", "M1", "M2", "M3"}),
      makeSystem("B", 2, 2, 0, {"G2"}),
      makeSystem("C", 1, 1, 4, std::vector<std::string>(10, "K1")),
      makeSystem("D", 2, 2, 1, {"G2", "M0"}),
      makeSystem("E", 1, 1, -3, {"WD", "BD", "NS", "BH", "M9"}),
  };
  std::ostringstream diagnostics;
  drawSectorMap(sizedMap(3, 3, dir.file("map.svg")), systems, {{"B", "D"}}, diagnostics);
  EXPECT_EQ(diagnostics.str(),
            "there are 3 systems at (1, 1)\n"
            "there are 2 systems at (2, 2)\n"
            "4 stars\n4 stars\n10 stars\n10 stars\n5 stars\n5 stars\n");
  expectWellFormed(dir.file("map.svg"));
}

TEST(DrawSectorMap, SameFileAndLinesAsThePlainStages) {
  TempDir dir;
  MapParameters p;
  p.maxX = 12;
  p.maxY = 10;
  p.minZ = -2;
  p.maxZ = 2;
  p.stellarDensity = 0.3;
  p.scale = 1.5;
  // A fixed seed keeps the sector the same from run to run, so the assertions below that it has
  // shared cells, many-star systems and jumps do not depend on luck.
  MersenneSource random(20240601);
  std::ostringstream ignored;
  std::vector<StarSystem> streamed = createSystems(p, random, ignored);
  const std::vector<Jump> jumps = findJumps(streamed);
  // Copied before either run, because drawing writes the drawn positions into the systems it is
  // given. Both runs must start from the same untouched state, and the copies are compared again
  // at the end.
  std::vector<StarSystem> staged = streamed;

  std::ostringstream stagedLines;
  p.filename = dir.file("staged.svg");
  drawInStages(p, staged, jumps, stagedLines);
  std::ostringstream streamedLines;
  p.filename = dir.file("streamed.svg");
  drawSectorMap(p, streamed, jumps, streamedLines);

  // The sector has what makes the order matter: shared cells, many-star systems and jumps.
  ASSERT_NE(stagedLines.str().find("systems at"), std::string::npos);
  // These are assertions on the input: without such systems and jumps the two ways could agree
  // while their order differed, and the comparisons below would prove little.
  ASSERT_NE(stagedLines.str().find(" stars\n"), std::string::npos);
  ASSERT_FALSE(jumps.empty());
  EXPECT_EQ(streamedLines.str(), stagedLines.str());
  const std::string map = readFile(dir.file("streamed.svg"));
  EXPECT_EQ(map, readFile(dir.file("staged.svg")));
  for (std::size_t i = 0; i < staged.size(); ++i) {
    ASSERT_EQ(streamed[i].drawnPos, staged[i].drawnPos) << i;
  }
  EXPECT_TRUE(map.ends_with("</g>\n</svg>"));
  expectWellFormed(dir.file("streamed.svg"));
}

TEST(DrawSectorMap, FailuresLeaveTheEarlierFile) {
  TempDir dir;
  const std::string target = dir.file("map.svg");
  // An ofstream does not create directories, so the path has to exist first. The inner block
  // closes the stream, which puts the text on disk before the first run.
  std::filesystem::create_directories(dir.path());
  {
    std::ofstream earlier(target);
    earlier << "earlier map";
  }
  std::vector<StarSystem> systems = {makeSystem("A", 1, 1, 0, {"G2"})};
  std::ostringstream diagnostics;
  // Z names no system, so the jump cannot be resolved; the next call fails on a map of zero width.
  // Neither may touch the target, so new content must not reach that path before a run has
  // succeeded.
  EXPECT_THROW(drawSectorMap(sizedMap(3, 3, target), systems, {{"A", "Z"}}, diagnostics), Error);
  EXPECT_THROW(drawSectorMap(sizedMap(0, 3, target), systems, {}, diagnostics), Error);
  EXPECT_EQ(readFile(target), "earlier map");
  // Counts the directory's entries: the earlier map should be the sole one, which shows that the
  // failed runs left no partial or temporary file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);

  try {
    drawSectorMap(sizedMap(3, 3, dir.file("missing/map.svg")), systems, {}, diagnostics);
    // Reached if nothing was thrown. FAIL records the failure and returns from the test, so it
    // does not end up in the catch below.
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), Error::Kind::kCannotWrite);
  }

  // The same call with valid input must replace the old content. Checking both ends of the text
  // shows that nothing of the earlier map remains there and that the document is complete.
  drawSectorMap(sizedMap(1, 1, target), systems, {}, diagnostics);
  const std::string text = readFile(target);
  EXPECT_TRUE(text.starts_with("<?xml")) << text;
  EXPECT_TRUE(text.ends_with("</svg>"));
}

}  // namespace
}  // namespace corv
