// The tool's --route, run as its own process on a small hand-made sector.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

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
  // Three stops: one line through them, a ring at each end.
  const auto points = content.find("<polyline points=\"");
  ASSERT_EQ(points, content.find('\n') + 1) << content;
  const std::string list =
      content.substr(points + 18, content.find('"', points + 18) - points - 18);
  EXPECT_EQ(std::count(list.begin(), list.end(), ' '), 2) << list;
  std::size_t rings = 0;
  for (auto at = content.find("<circle "); at != std::string::npos;
       at = content.find("<circle ", at + 1))
    ++rings;
  EXPECT_EQ(rings, 2u) << content;
  map.erase(layer, end - layer);
  EXPECT_EQ(map, testing::readFile(dir / "n.svg"));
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

}  // namespace
}  // namespace corv
