// The factions in the PDF drawings: territories among the layers of the one-page PDF, and the
// legend as text on that page and on every page of a poster.
#include "render/factions/pdf_factions.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/output_file.h"
#include "map/map_units.h"
#include "map/scene_build.h"
#include "render/pdf_export.h"
#include "render/poster/poster_pdf.h"
#include "stars/sector.h"
#include "support/process.h"
#include "support/systems.h"

namespace corv {
namespace {

// A sector with its scene and its factions' areas.
struct FactionMap {
  std::vector<StarSystem> systems;
  Scene scene;
  FactionAreas areas;

  FactionMap(const MapParameters& p, std::vector<StarSystem> given, const std::vector<Jump>& jumps)
      : systems(std::move(given)) {
    // The scene is built from a copy, so that the areas below are worked out from the systems as
    // given, whatever buildScene does to its argument.
    std::vector<StarSystem> drawn = systems;
    std::ostringstream ignored;
    scene = buildScene(p, drawn, jumps, ignored);
    // Systems go by their index in the list, factions by a number that starts at 1 in the order
    // they are added: assign(0, 1) gives the first system to Kethrani Compact. At least two
    // systems must be given; from the third on they belong to no faction.
    FactionList list(systems.size());
    list.add({"Kethrani Compact", "#ff0000", 1, false});
    list.add({"Vosk & Sons", "#00ff00", 2, true});
    list.assign(0, 1);
    list.assign(1, 2);
    areas = factionAreas(systems, list, p.maxX, p.maxY);
  }
};

// The text of one page, counted from 1: the same number as first and last page keeps the others
// out, and "-" sends the text to standard output. A failed run is recorded as a test failure, yet
// the caller still gets whatever was printed.
std::string pageText(const testing::TempDir& dir, const std::string& name, int page) {
  const std::string number = std::to_string(page);
  const testing::ProcessResult text = testing::runProcess(
      "/usr/bin/pdftotext", {"-f", number, "-l", number, dir.file(name), "-"}, dir.path());
  EXPECT_EQ(text.status, 0) << text.err;
  return text.out;
}

// The colour of pixel (x, y) of a binary PPM image as 0xRRGGBB; 0 outside it.
std::uint32_t ppmPixel(const std::string& ppm, int x, int y) {
  std::istringstream in(ppm);
  std::string magic;
  int width = 0;
  int height = 0;
  int maxValue = 0;
  in >> magic >> width >> height >> maxValue;
  if (magic != "P6" || x < 0 || y < 0 || x >= width || y >= height) return 0;
  // Reading stops right after the maximum value's last digit, and one whitespace byte separates it
  // from the pixels. With the header "P6 2 2 255" that is offset 10, so the pixels start at 11 and
  // pixel (1, 1) is at 11 + 3 * (1 * 2 + 1) = 20.
  const auto at = static_cast<std::size_t>(in.tellg()) + 1 +
                  3 * (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x));
  if (at + 3 > ppm.size()) return 0;
  // A plain char may be signed; without the cast a byte such as 0xff could widen to a negative
  // number and spoil the other channels.
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(ppm[at + i]); };
  return std::uint32_t{byte(0)} << 16 | std::uint32_t{byte(1)} << 8 | byte(2);
}

TEST(PdfFactions, OnePageHasTheTerritoriesAndTheLegendAndNothingWithoutFactions) {
  testing::TempDir dir;
  const FactionMap map(
      testing::box(10, 10, -9, 10, 0),
      {testing::makeSystem("Aldo", 2, 2, 3, {"G2"}), testing::makeSystem("Bexa", 8, 2, -4, {"M0"}),
       testing::makeSystem("Cyrn", 2, 8, 0, {"K0"})},
      {{"Aldo", "Bexa"}, {"Aldo", "Cyrn"}});
  const auto write = [&](const std::string& name, const FactionAreas* factions) {
    OutputFile out(dir.file(name));
    writeScenePdf(map.scene, out, {}, nullptr, factions);
    out.commit();
    return testing::readFile(dir / name);
  };
  const std::string plain = write("plain.pdf", nullptr);
  const FactionAreas none;
  // Areas without factions must give the same bytes as no areas at all, which works only because
  // an export repeats byte for byte.
  EXPECT_EQ(write("none.pdf", &none), plain);
  write("factions.pdf", &map.areas);
  const std::string text = pageText(dir, "factions.pdf", 1);
  EXPECT_NE(text.find("Kethrani Compact"), std::string::npos) << text;
  EXPECT_NE(text.find("Vosk & Sons"), std::string::npos) << text;
  EXPECT_EQ(pageText(dir, "plain.pdf", 1).find("Kethrani"), std::string::npos);

  // At 4 pixels a millimetre, Red's cell (3, 2) is black tinted three tenths red.
  const testing::ProcessResult shown = testing::runProcess(
      "/usr/bin/pdftoppm",
      {"-r", "101.6", "-singlefile", dir.file("factions.pdf"), dir.file("page")}, dir.path());
  ASSERT_EQ(shown.status, 0) << shown.err;
  const std::string page = testing::readFile(dir / "page.ppm");
  const double pixelsPerUnit = p2mm * 4;
  // In layout units the cell spans 375 to 525 across and 225 to 375 down. The jump from Aldo to
  // Bexa runs along y = 300, so the sample is taken below it, at 340.
  const std::uint32_t inside =
      ppmPixel(page, static_cast<int>(450 * pixelsPerUnit), static_cast<int>(340 * pixelsPerUnit));
  // Three tenths of 255 is 76.5; the slack covers rounding.
  EXPECT_NEAR(static_cast<int>(inside >> 16), 77, 3) << std::hex << inside;
  EXPECT_EQ(inside & 0xffff, 0u) << std::hex << inside;
}

TEST(PdfFactions, EveryPosterPageHasTheLegend) {
  testing::TempDir dir;
  MapParameters p = testing::box(40, 30, -9, 10, 0.02);
  MersenneSource random(4);
  std::ostringstream ignored;
  std::vector<StarSystem> systems = createSystems(p, random, ignored);
  const std::vector<Jump> jumps = findJumps(systems);
  const FactionMap map(p, systems, jumps);
  OutputFile out(dir.file("poster.pdf"));
  writeScenePoster(map.scene, {*paperNamed("a4"), PageGrid{2, 2}}, out, {}, nullptr, nullptr,
                   &map.areas);
  out.commit();
  // The 2 x 2 grid makes four pages.
  for (int page = 1; page <= 4; ++page) {
    const std::string text = pageText(dir, "poster.pdf", page);
    EXPECT_NE(text.find("Kethrani Compact"), std::string::npos) << page << "\n" << text;
    EXPECT_NE(text.find("Vosk & Sons"), std::string::npos) << page;
  }
}

}  // namespace
}  // namespace corv
