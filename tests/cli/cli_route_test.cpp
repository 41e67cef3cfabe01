// The tool's --route, run as its own process on a small hand-made sector.
#include <cairo.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/process.h"

namespace corv {
namespace {

using ::testing::HasSubstr;
using testing::ProcessResult;
using testing::TempDir;

const auto cli = testing::runCli;

std::string block(const std::string& name, const std::string& at) {
  return "Name: " + name + "\nCoordinates: " + at + "\nNumber of Stars: 1\nSpectral Types: G2\n\n";
}

// Alpha - Bravo Station - Ñandú Prime in a row, 3 cells apart, linked one by one; Delta beyond,
// linked to nothing; two systems named Twin.
class CliRoute : public ::testing::Test {
 protected:
  void SetUp() override {
    sector =
        dir.write("sector.dat", block("Alpha", "(1,1,0)") + block("Bravo Station", "(4,1,0)") +
                                    block("Ñandú Prime", "(7,1,0)") + block("Delta", "(7,9,0)") +
                                    block("Twin", "(40,40,0)") + block("Twin", "(41,41,0)") +
                                    "Link: \"Alpha\" \"Bravo Station\"\n"
                                    "Link: \"Bravo Station\" \"Ñandú Prime\"\n\n");
  }
  ProcessResult route(std::vector<std::string> more) {
    std::vector<std::string> args{"--load", sector};
    args.insert(args.end(), more.begin(), more.end());
    return cli(args, dir);
  }
  TempDir dir;
  std::string sector;
};

TEST_F(CliRoute, PrintsTheItineraryAndWritesNoFile) {
  const ProcessResult r = route({"--route", "Alpha", "Ñandú Prime"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "Alpha\t1\t1\t0\t0\t0\n"
            "Bravo Station\t4\t1\t0\t3\t3\n"
            "Ñandú Prime\t7\t1\t0\t3\t6\n");
  // The diagnostic lines go to standard error, out of the itinerary's way.
  EXPECT_THAT(r.err, HasSubstr("there are 6 systems on the map"));
  EXPECT_EQ(dir.fileNames(), std::vector<std::string>{"sector.dat"});
}

TEST_F(CliRoute, JsonByRangeWithFewestJumps) {
  const ProcessResult r = route({"--route", "Alpha", "Delta", "--range", "8", "--fewest-jumps",
                                 "--route-format", "json", "--quiet"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, R"({"from":"Alpha","to":"Delta","mode":"range","range":8,"fewestJumps":true,)"
                   R"("jumps":2,"distance":14,"stops":[{"name":"Alpha","x":1,"y":1,"z":0,"jump":0,)"
                   R"("total":0},{"name":"Ñandú Prime","x":7,"y":1,"z":0,"jump":6,"total":6},)"
                   R"({"name":"Delta","x":7,"y":9,"z":0,"jump":8,"total":14}]})"
                   "\n");
}

TEST_F(CliRoute, SameSystemIsZeroJumps) {
  const ProcessResult r = route({"--route", "Delta", "Delta", "--quiet"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Delta\t7\t9\t0\t0\t0\n");
}

TEST_F(CliRoute, WithFilesNamedTheRunWritesThemToo) {
  const ProcessResult r = route({"--route", "Alpha", "Bravo Station", "--map", "m.svg", "--data",
                                 "d.dat", "--export", "s.json", "--quiet"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Alpha\t1\t1\t0\t0\t0\nBravo Station\t4\t1\t0\t3\t3\n");
  EXPECT_EQ(dir.fileNames(), (std::vector<std::string>{"d.dat", "m.svg", "s.json", "sector.dat"}));
  // The JSON sector reads back to the same route.
  const ProcessResult again =
      cli({"--load", dir.file("s.json"), "--route", "Alpha", "Bravo Station", "--quiet"}, dir);
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out, r.out);
}

// The map of a run with a route has a layer "route" over the jumps and under the stars, and is
// otherwise the map of the same run without one.
TEST_F(CliRoute, TheMapDrawsTheRouteInALayerOfItsOwn) {
  const ProcessResult with =
      route({"--route", "Alpha", "Ñandú Prime", "--map", "r.svg", "--data", "r.dat", "--quiet"});
  ASSERT_EQ(with.status, 0) << with.err;
  ASSERT_EQ(route({"--map", "n.svg", "--data", "n.dat", "--quiet"}).status, 0);
  std::string map = testing::readFile(dir / "r.svg");
  const auto layer =
      map.find("<g id=\"route\" inkscape:groupmode=\"layer\" inkscape:label=\"Route\">\n");
  ASSERT_NE(layer, std::string::npos);
  EXPECT_LT(map.find("<g id=\"jumps\""), layer);
  EXPECT_GT(map.find("<g id=\"stars\""), layer);
  const auto end = map.find("</g>\n", layer) + 5;
  const std::string content = map.substr(layer, end - layer);
  // Three stops: one line through them, a ring at each end, each on its dark casing.
  const auto points = content.find("<polyline points=\"");
  ASSERT_EQ(points, content.find('\n') + 1) << content;
  const std::string list =
      content.substr(points + 18, content.find('"', points + 18) - points - 18);
  EXPECT_EQ(std::count(list.begin(), list.end(), ' '), 2) << list;
  std::vector<std::string> strokes;  // the colour of each shape, in order
  for (auto at = content.find("stroke:"); at != std::string::npos;
       at = content.find("stroke:", at + 1))
    strokes.push_back(content.substr(at + 7, content.find(';', at) - at - 7));
  const std::string casing = "rgb(16,16,32)", orange = "rgb(255,140,0)";
  EXPECT_EQ(strokes, (std::vector<std::string>{casing, orange, casing, orange, casing, orange}))
      << content;
  EXPECT_EQ(content.find("<polyline", points + 1), content.find('\n', points) + 1) << content;
  map.erase(layer, end - layer);
  EXPECT_EQ(map, testing::readFile(dir / "n.svg"));
}

// The colour of the pixel (x, y) of a PNG file as 0xRRGGBB; 0 when it cannot be read.
std::uint32_t pngPixel(const std::string& path, int x, int y) {
  cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
  std::uint32_t colour = 0;
  if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS && x >= 0 && y >= 0 &&
      x < cairo_image_surface_get_width(image) && y < cairo_image_surface_get_height(image)) {
    const unsigned char* row =
        cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
    std::memcpy(&colour, row + 4 * x, 4);
  }
  cairo_surface_destroy(image);
  return colour & 0xffffffu;
}

// The PNG and the PDF of a run with a route draw it as the map does: midway along its leg the
// pictures are the route's orange, where those of the same run without a route are not.
TEST_F(CliRoute, ThePicturesDrawTheRouteToo) {
  constexpr int kWidth = 800;
  const std::vector<std::string> outputs = {"--png-width", std::to_string(kWidth), "--quiet"};
  const auto run = [&](const std::string& name, std::vector<std::string> args) {
    args.insert(args.end(), {"--map", name + ".svg", "--data", name + ".dat", "--png",
                             name + ".png", "--export", name + ".pdf"});
    args.insert(args.end(), outputs.begin(), outputs.end());
    const ProcessResult r = route(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const ProcessResult page =
        testing::runProcess("/usr/bin/pdftoppm",
                            {"-png", "-scale-to-x", std::to_string(kWidth), "-scale-to-y", "-1",
                             "-singlefile", dir.file(name + ".pdf"), dir.file(name + "-pdf")},
                            dir.path());
    ASSERT_EQ(page.status, 0) << page.err;
  };
  run("r", {"--route", "Alpha", "Bravo Station"});
  run("n", {});

  // The leg's middle in the map's units, and the map's width in them.
  const std::string map = testing::readFile(dir / "r.svg");
  const auto box = map.find("viewBox=\"0 0 ");
  ASSERT_NE(box, std::string::npos);
  const double mapWidth = std::stod(map.substr(box + 13));
  const auto points = map.find("<polyline points=\"");
  ASSERT_NE(points, std::string::npos);
  std::istringstream list(map.substr(points + 18));
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  char comma = 0;
  list >> x1 >> comma >> y1 >> x2 >> comma >> y2;
  const int x = static_cast<int>((x1 + x2) / 2 * kWidth / mapWidth);
  const int y = static_cast<int>((y1 + y2) / 2 * kWidth / mapWidth);

  // Beside the line, on the PNG, its casing: 3 pixels wide at least, and 2 more on either side
  // (a quarter of the way along, clear of the jump's label in the middle).
  const int quarter = static_cast<int>((3 * x1 + x2) / 4 * kWidth / mapWidth);
  const double pixelsPerUnit = kWidth / (mapWidth / 0.2645833);
  const double line = std::max(14 * pixelsPerUnit, 3.0);
  const double casing = line + std::max(12 * pixelsPerUnit, 4.0);
  const int beside = y + static_cast<int>(std::lround((line + casing) / 4));
  // (Its dark blue, perhaps blended a little with the black around it.)
  const auto casingColour = [](std::uint32_t c) {
    const std::uint32_t r = c >> 16, g = (c >> 8) & 0xff, b = c & 0xff;
    return r == g && b > r + 6 && b <= 0x20;
  };
  EXPECT_TRUE(casingColour(pngPixel(dir.file("r.png"), quarter, beside)))
      << std::hex << pngPixel(dir.file("r.png"), quarter, beside);
  EXPECT_FALSE(casingColour(pngPixel(dir.file("n.png"), quarter, beside)));
  for (const char* picture : {".png", "-pdf.png"}) {
    EXPECT_EQ(pngPixel(dir.file(std::string("r") + picture), x, y), 0xff8c00u) << picture;
    EXPECT_NE(pngPixel(dir.file(std::string("n") + picture), x, y), 0xff8c00u) << picture;
  }
}

TEST(CliRouteGenerated, RoutesInANewSector) {
  TempDir dir;
  const ProcessResult r =
      cli({"--seed", "3", "--width", "60", "--height", "60", "--route", "S001", "S287", "--quiet"},
          dir);
  ASSERT_EQ(r.status, 0) << r.err;
  // Two ways tie at 3 jumps and 35 cells; either may be printed.
  EXPECT_TRUE(r.out.starts_with("S001\t9\t60\t-1\t0\t0\nS084\t5\t47\t-5\t14\t14\n")) << r.out;
  EXPECT_TRUE(r.out.ends_with("\t11\t25\nS287\t3\t34\t10\t10\t35\n")) << r.out;
  EXPECT_TRUE(dir.fileNames().empty());
}

TEST_F(CliRoute, FailuresHaveTheirStatusesAndSayWhy) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;
  };
  const std::vector<Case> table = {
      {{"--route", "Alpha", "Delta"},
       4,
       "no route from \"Alpha\" to \"Delta\" along the jump routes; the reachable system nearest "
       "to \"Delta\" is \"Ñandú Prime\", 8 cells from it"},
      {{"--route", "Alpha", "Delta", "--range", "7"}, 4, "within a range of 7 cells"},
      {{"--route", "Alpah", "Delta"},
       2,
       "--route FROM: no system is named \"Alpah\"; names that begin alike: \"Alpha\""},
      {{"--route", "Alpha", "Twin"},
       2,
       "--route TO: 2 systems are named \"Twin\", at (40,40,0), (41,41,0)"},
      {{"--route", "Alpha", "Delta", "--range", "0"}, 2, "--range: the range must be a whole"},
      {{"--route", "Alpha", "Delta", "--range", "2.5"}, 2, "--range: the range must be a whole"},
      {{"--route", "Alpha", "Delta", "--route-format", "xml"}, 2, "xml"},
      {{"--route", "Alpha"}, 2, "--route"},
      {{"--range", "3"}, 2, "--range requires --route"},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    const ProcessResult r = route(c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_THAT(r.err, HasSubstr(c.message));
    EXPECT_EQ(r.out, "");
  }
  EXPECT_EQ(dir.fileNames(), std::vector<std::string>{"sector.dat"});
}

// A route by range between two systems within range of each other is the one jump between them,
// however large the range, and its total is the exact distance rounded (349.2 cells here, where
// adding rounded hops once gave 11 jumps "totalling" 346).
TEST(CliRouteGenerated, WithinRangeTheRouteIsTheOneJump) {
  TempDir dir;
  for (const char* range : {"350", "100000", "1000000000", "9223372036854775807"}) {
    for (const bool fewest : {false, true}) {
      std::vector<std::string> args{"--seed", "1",           "--width", "250",     "--height",
                                    "250",    "--thickness", "40",      "--route", "S3734",
                                    "S3239",  "--range",     range,     "--quiet"};
      if (fewest) args.push_back("--fewest-jumps");
      const ProcessResult r = cli(args, dir);
      ASSERT_EQ(r.status, 0) << range << ": " << r.err;
      std::istringstream lines(r.out);
      std::vector<std::string> stops;
      for (std::string line; std::getline(lines, line);)
        stops.push_back(line);
      ASSERT_EQ(stops.size(), 2u) << range << ":\n" << r.out;
      EXPECT_TRUE(stops[0].starts_with("S3734\t")) << stops[0];
      EXPECT_TRUE(stops[1].starts_with("S3239\t") && stops[1].ends_with("\t349\t349")) << stops[1];
    }
  }
}

// A sector of 40,000 systems all within range 300 of each other, and one far beyond: a route
// to it by that range looks at every pair, some seconds of work.
std::string crowdAndFar() {
  std::string text;
  for (int x = 0; x < 200; ++x)
    for (int y = 0; y < 200; ++y)
      text += block(fmt::format("S{}", x * 200 + y), fmt::format("({},{},0)", x, y));
  return text + block("Far", "(100000,0,0)");
}

// The search says how far it has come once it has run for a second, and Ctrl+C or a termination
// request stops it: the tool ends with 128 + the signal's number, as in every stage of a run.
TEST(CliRouteLong, ReportsProgressAndStopsOnASignal) {
  TempDir dir;
  const std::string sector = dir.write("crowd.dat", crowdAndFar());
  for (const auto& [signal, status] : {std::pair{SIGINT, 130}, std::pair{SIGTERM, 143}}) {
    const auto err = dir / ("err" + std::to_string(signal));
    const int pid = testing::startProcess(
        CORV_CLI_PATH, {"--load", sector, "--fit", "--route", "S0", "Far", "--range", "300"},
        dir.path(), dir / "out", err);
    bool heard = false;
    for (int wait = 0; wait < 6000 && !heard; ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      heard =
          testing::readFile(err).find("corvantis-cli: finding the route: ") != std::string::npos;
    }
    EXPECT_TRUE(heard) << testing::readFile(err);
    ::kill(pid, signal);
    EXPECT_EQ(testing::waitProcess(pid), status) << testing::readFile(err);
    EXPECT_THAT(testing::readFile(err), HasSubstr("interrupted"));
  }
}

}  // namespace
}  // namespace corv
