// The PDF export: a vector page that other programs can read, of bounded size, the same bytes
// for the same map.
#include "render/pdf_export.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/error.h"
#include "common/output_file.h"
#include "map/make_map.h"
#include "map/map_units.h"
#include "map/scene_build.h"
#include "render/pdf/pdf_canvas.h"
#include "render/pdf/pdf_file.h"
#include "stars/sector.h"
#include "support/process.h"
#include "support/systems.h"

namespace corv {
namespace {

// The inflated bytes of a FlateDecode stream; empty when they cannot be inflated.
std::string inflated(std::string_view data) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return {};
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  std::string out;
  char buffer[65536];
  int status = Z_OK;
  while (status == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    status = inflate(&z, Z_NO_FLUSH);
    out.append(buffer, sizeof buffer - z.avail_out);
  }
  inflateEnd(&z);
  return out;
}

// The document with every compressed stream inflated in place, so that dictionaries kept in
// object streams can be searched as well as those written plainly.
std::string readablePdf(const std::string& pdf) {
  std::string out;
  std::size_t at = 0;
  while (true) {
    const std::size_t start = pdf.find("stream\n", at);
    if (start == std::string::npos) break;
    const std::size_t dataStart = start + 7;
    const std::size_t end = pdf.find("endstream", dataStart);
    if (end == std::string::npos) break;
    const std::size_t dictionary = pdf.rfind(" obj", start);
    const bool flate =
        dictionary != std::string::npos &&
        pdf.substr(dictionary, start - dictionary).find("/FlateDecode") != std::string::npos;
    out += pdf.substr(at, dataStart - at);
    const std::string_view data(pdf.data() + dataStart, end - dataStart);
    out += flate ? inflated(data) : std::string(data);
    out += "endstream";
    at = end + 9;
  }
  return out + pdf.substr(at);
}

bool hasSoftMasks(const std::string& pdf) {
  return readablePdf(pdf).find("/SMask") != std::string::npos;
}

// The page's width and height from its MediaBox.
std::pair<double, double> mediaBox(const std::string& pdf) {
  const std::string readable = readablePdf(pdf);
  const std::size_t at = readable.find("/MediaBox [");
  if (at == std::string::npos) return {0, 0};
  std::istringstream box(readable.substr(at + 11, 100));
  double left = -1, top = -1, width = 0, height = 0;
  box >> left >> top >> width >> height;
  return left == 0 && top == 0 ? std::pair{width, height} : std::pair{0.0, 0.0};
}

Scene generatedScene(std::int64_t maxX, std::int64_t maxY, double density) {
  MapParameters p = testing::box(maxX, maxY, -9, 10, density);
  MersenneSource random(3);
  std::ostringstream ignored;
  std::vector<StarSystem> systems = createSystems(p, random, ignored);
  return buildScene(p, systems, findJumps(systems), ignored);
}

std::string pdfOf(const Scene& scene, const testing::TempDir& dir, const ProgressFn& progress = {},
                  const std::string& name = "map.pdf") {
  OutputFile out(dir.file(name));
  writeScenePdf(scene, out, progress);
  out.commit();
  return testing::readFile(dir / name);
}

// The check itself: a gradient that fades out does give cairo's PDF a soft mask.
TEST(PdfSoftMasks, AreFoundWhenCairoWritesThem) {
  std::string pdf;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
      [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
      },
      &pdf, 100, 100);
  cairo_t* cr = cairo_create(surface);
  cairo_pattern_t* fading = cairo_pattern_create_radial(50, 50, 0, 50, 50, 40);
  cairo_pattern_add_color_stop_rgba(fading, 0, 1, 0.5, 0, 1);
  cairo_pattern_add_color_stop_rgba(fading, 1, 1, 0.5, 0, 0);
  cairo_set_source(cr, fading);
  cairo_paint(cr);
  cairo_pattern_destroy(fading);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  EXPECT_TRUE(hasSoftMasks(pdf));
}

// A map of 354 x 354 cells is 39,937 points wide at full size: the page shows it at 1:3 and
// says so, its stars need no soft masks, and each system costs far less than 1.5 KB.
TEST(WriteScenePdf, ALargeMapFitsThePageLimitWithoutSoftMasks) {
  testing::TempDir dir;
  const Scene scene = generatedScene(354, 354, 0.0008);
  ASSERT_GT(scene.size(), 1500u);
  const std::string pdf = pdfOf(scene, dir);
  EXPECT_FALSE(hasSoftMasks(pdf));
  const auto [width, height] = mediaBox(pdf);
  EXPECT_GT(width, kMaxPdfPageSide / 2);
  EXPECT_LE(width, kMaxPdfPageSide);
  EXPECT_LE(height, kMaxPdfPageSide);
  EXPECT_LE(static_cast<double>(pdf.size()) / static_cast<double>(scene.size()), 1500.0);
  const testing::ProcessResult text =
      testing::runProcess("/usr/bin/pdftotext", {"-raw", dir.file("map.pdf"), "-"}, dir.path());
  // The page may be a little wider than the grid, to hold a name in the last column.
  EXPECT_NE(text.out.find("Scale 1:3 (the map at full size is "), std::string::npos) << text.out;
  EXPECT_NE(text.out.find(" x 14089 mm)"), std::string::npos) << text.out;
}

// The dots of the forms: lines a tenth long, across ("x y m x+0.1 y l").
std::size_t dotsIn(const std::string& pdf) {
  static const std::regex dot(R"((-?[0-9.]+) (-?[0-9.]+) m (-?[0-9.]+) \2 l\n)");
  std::size_t count = 0;
  for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), dot); it != std::sregex_iterator();
       ++it) {
    const double from = std::stod((*it)[1].str());
    const double to = std::stod((*it)[3].str());
    if (std::abs(to - from - 0.1) < 1e-6) ++count;
  }
  return count;
}

// A page of more names than a reader lays out word by word in good time: pdftotext, laying the
// page out as it does by default, reads back every name, and every star of every system is in
// the file once, as a dot of its type's form.
TEST(WriteScenePdf, EveryNameReadsBackAndEveryStarIsDrawnOnAPageOfThousands) {
  testing::TempDir dir;
  const Scene scene = generatedScene(200, 200, 0.006);
  ASSERT_GT(scene.size(), kTextsInPlainOrder);
  const std::string pdf = readablePdf(pdfOf(scene, dir));
  std::size_t stars = 0;
  for (std::size_t i = 0; i < scene.size(); ++i)
    stars += scene.stars(i).size();
  EXPECT_EQ(dotsIn(pdf), stars);

  const testing::ProcessResult text =
      testing::runProcess("/usr/bin/pdftotext", {dir.file("map.pdf"), "-"}, dir.path());
  ASSERT_EQ(text.status, 0) << text.err;
  std::istringstream words(text.out);
  std::set<std::string> read{std::istream_iterator<std::string>(words), {}};
  std::size_t missing = 0;
  for (std::size_t i = 0; i < scene.size(); ++i)
    missing += read.count(std::string(scene.name(i))) == 0 ? 1 : 0;
  EXPECT_EQ(missing, 0u) << "of " << scene.size();
}

TEST(PdfPageOf, KeepsTheMapsSizeUpToTheLimitAndReducesByWholeFactorsBeyond) {
  const struct {
    std::int64_t cells;
    std::int64_t reduction;
  } cases[] = {{20, 1}, {126, 1}, {128, 2}, {354, 3}, {3536, 28}};
  for (const auto& c : cases) {
    Scene scene;
    scene.maxX = scene.maxY = c.cells;
    const MapFrame frame = mapFrameOf(scene);
    const PdfPage page = pdfPageOf(frame);
    EXPECT_EQ(page.reduction, c.reduction) << c.cells;
    EXPECT_LE(page.width, kMaxPdfPageSide) << c.cells;
    // The viewBox is in millimetres: 72 / 25.4 points each, divided by the reduction.
    EXPECT_NEAR(page.width, frame.width * p2mm * 72 / 25.4 / static_cast<double>(c.reduction), 1e-6)
        << c.cells;
  }
}

// Names, z labels and jump distances are text a reader can extract; the same map gives the same
// bytes on every export, with a creation date only when SOURCE_DATE_EPOCH asks for one.
TEST(WriteScenePdf, TextsAreTextAndTheBytesRepeat) {
  testing::TempDir dir;
  std::vector<StarSystem> systems = {testing::makeSystem("Aldo", 2, 2, 3, {"G2", "NS"}),
                                     testing::makeSystem("Bexa", 8, 2, -4, {"M0"}),
                                     testing::makeSystem("Cyrn", 2, 8, 0, {"K0", "M5"})};
  MapParameters p = testing::box(10, 10, -9, 10, 0);
  p.printZ = true;
  std::ostringstream ignored;
  const Scene scene = buildScene(p, systems, {{"Aldo", "Bexa"}, {"Aldo", "Cyrn"}}, ignored);

  const std::string first = pdfOf(scene, dir);
  EXPECT_EQ(pdfOf(scene, dir), first);
  EXPECT_EQ(first.find("/CreationDate"), std::string::npos);
  EXPECT_FALSE(hasSoftMasks(first));
  const testing::ProcessResult text =
      testing::runProcess("/usr/bin/pdftotext", {"-raw", dir.file("map.pdf"), "-"}, dir.path());
  ASSERT_EQ(text.status, 0) << text.err;
  for (const char* expected : {"Aldo", "Bexa", "Cyrn", "+3", "-4", "0", "9", "7"})
    EXPECT_NE(text.out.find(expected), std::string::npos) << expected << " in\n" << text.out;

  ASSERT_EQ(setenv("SOURCE_DATE_EPOCH", "1700000000", 1), 0);
  const std::string dated = pdfOf(scene, dir);
  unsetenv("SOURCE_DATE_EPOCH");
  // (cairo 1.16 leaves out the date's "D:", which readers take as optional.)
  EXPECT_NE(dated.find("/CreationDate ("), std::string::npos);
  EXPECT_NE(dated.find("20231114221320"), std::string::npos);
}

// The colour of the pixel (x, y) of a binary PPM image as 0xRRGGBB; 0 outside it.
std::uint32_t ppmPixel(const std::string& ppm, int x, int y) {
  std::istringstream in(ppm);
  std::string magic;
  int width = 0;
  int height = 0;
  int maxValue = 0;
  in >> magic >> width >> height >> maxValue;
  if (magic != "P6" || x < 0 || y < 0 || x >= width || y >= height) return 0;
  const auto at = static_cast<std::size_t>(in.tellg()) + 1 +
                  3 * (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x));
  if (at + 3 > ppm.size()) return 0;
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(ppm[at + i]); };
  return std::uint32_t{byte(0)} << 16 | std::uint32_t{byte(1)} << 8 | byte(2);
}

// A route is drawn as the map file's layer "route" draws it: in its colour, over the jump lines
// and under the stars, so that a reader paints it along the route; without one there is none.
TEST(WriteScenePdf, DrawsARouteBetweenTheJumpsAndTheStars) {
  testing::TempDir dir;
  std::vector<StarSystem> systems = {testing::makeSystem("Aldo", 2, 2, 3, {"G2"}),
                                     testing::makeSystem("Bexa", 8, 2, -4, {"M0"}),
                                     testing::makeSystem("Cyrn", 2, 8, 0, {"K0"})};
  std::ostringstream ignored;
  const Scene scene = buildScene(testing::box(10, 10, -9, 10, 0), systems,
                                 {{"Aldo", "Bexa"}, {"Aldo", "Cyrn"}}, ignored);
  const std::vector<Point> route{scene.drawnPos(2), scene.drawnPos(0), scene.drawnPos(1)};
  OutputFile out(dir.file("route.pdf"));
  writeScenePdf(scene, out, {}, &route);
  out.commit();
  const std::string with = readablePdf(testing::readFile(dir / "route.pdf"));
  const std::string none = readablePdf(pdfOf(scene, dir));

  const std::string orange = "1 0.54902 0 RG";
  EXPECT_EQ(none.find(orange), std::string::npos);
  const auto routeAt = with.find(orange);
  ASSERT_NE(routeAt, std::string::npos);
  EXPECT_LT(with.find("1 1 1 RG"), routeAt);      // the jump lines
  EXPECT_GT(with.find(" Do", routeAt), routeAt);  // star symbols follow

  // At 4 pixels a millimetre, the middle of the route's first leg is orange.
  const testing::ProcessResult shown = testing::runProcess(
      "/usr/bin/pdftoppm", {"-r", "101.6", "-singlefile", dir.file("route.pdf"), dir.file("page")},
      dir.path());
  ASSERT_EQ(shown.status, 0) << shown.err;
  const std::string page = testing::readFile(dir / "page.ppm");
  const double pixelsPerUnit = p2mm * 4;
  const int x = static_cast<int>((route[0].x + route[1].x) / 2 * pixelsPerUnit);
  const int y = static_cast<int>((route[0].y + route[1].y) / 2 * pixelsPerUnit);
  EXPECT_EQ(ppmPixel(page, x, y), 0xff8c00u);
}

// Reports come often enough for a cancel to take effect soon: at least every kPdfProgressStep
// systems and jumps while the map is drawn, then every PdfFile::kReportBytes (with slack
// for what one write adds) as the document is written. A report that throws stops the export.
TEST(WriteScenePdf, ReportsAsItDrawsAndWritesAndStopsWhenAReportThrows) {
  testing::TempDir dir;
  const Scene scene = generatedScene(200, 200, 0.006);
  ASSERT_GT(scene.size(), kPdfProgressStep);
  std::vector<std::pair<std::uint64_t, std::uint64_t>> heard;
  const std::string pdf = pdfOf(scene, dir, [&](std::uint64_t done, std::uint64_t total) {
    heard.emplace_back(done, total);
  });
  std::uint64_t drawn = 0;
  std::uint64_t written = 0;
  for (const auto& [done, total] : heard) {
    if (total > 0) {
      EXPECT_LE(done - drawn, kPdfProgressStep);
      EXPECT_EQ(written, 0u) << "drawing comes before writing";
      drawn = done;
    } else {
      EXPECT_LE(done - written, PdfFile::kReportBytes + 65536);
      written = done;
    }
  }
  EXPECT_GE(drawn + kPdfProgressStep, 2 * (scene.size() + scene.jumps().size()));
  EXPECT_LE(pdf.size() - written, PdfFile::kReportBytes + 65536);

  for (const bool whileWriting : {false, true}) {
    const auto stop = [whileWriting](std::uint64_t done, std::uint64_t total) {
      if ((total == 0) == whileWriting && done > 0)
        throw Error(Error::Kind::kCancelled, "cancelled", {}, {});
    };
    EXPECT_THROW(pdfOf(scene, dir, stop, "stopped.pdf"), Error) << whileWriting;
    EXPECT_FALSE(std::filesystem::exists(dir / "stopped.pdf"));
  }
}

}  // namespace
}  // namespace corv
