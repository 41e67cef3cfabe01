// A route in the handout: listed in the data, drawn and listed by the page's route part, and no
// change at all to a handout without one.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/error.h"
#include "handout/write_handout.h"
#include "map/scene_build.h"
#include "routes/route.h"
#include "support/systems.h"

namespace corv {
namespace {

Scene threeSystems() {
  MapParameters params = testing::box(20, 20, -10, 10, 0.004);
  std::vector<StarSystem> systems = {testing::makeSystem("Vesta", 3, 9, -9, {"M6"}),
                                     testing::makeSystem("<b>Ceres</b>", 12, 4, 3, {"G2"}),
                                     testing::makeSystem("Pallas", 12, 8, -1, {"K0III"})};
  std::ostringstream quiet;
  return buildScene(params, systems, {{"Vesta", "<b>Ceres</b>"}, {"<b>Ceres</b>", "Pallas"}},
                    quiet);
}

std::string handoutOf(const Scene& scene, const Route* route) {
  StringSink out;
  writeHandout(out, scene, {}, route);
  return out.text();
}

TEST(HandoutRoute, ARouteIsDataForTheRoutePageAndNoRouteLeavesThePageAsItWas) {
  const Scene scene = threeSystems();
  const Route route{{{0, 0, 0}, {1, 11, 11}, {2, 4, 15}}, 15};
  const std::string plain = handoutOf(scene, nullptr);
  const std::string routed = handoutOf(scene, &route);

  EXPECT_NE(routed.find(R"(,"route":[[0,0,0],[1,11,11],[2,4,15]]})"), std::string::npos);
  EXPECT_NE(routed.find("function drawRoute"), std::string::npos);
  EXPECT_NE(routed.find("#route {"), std::string::npos);
  // Names stay in the names list, escaped; the route holds indices only.
  EXPECT_EQ(routed.find("<b>Ceres"), std::string::npos);

  // The page without a route: the plain template around the same data, nothing of the route.
  const std::string_view page = handoutPageTemplate();
  EXPECT_TRUE(plain.starts_with(page.substr(0, page.find("{{data}}"))));
  for (const char* part : {"\"route\"", "drawRoute", "#route"})
    EXPECT_EQ(plain.find(part), std::string::npos) << part;
  // The two pages differ in their script and styles, and so in their digests.
  const auto policy = [](const std::string& text) {
    const std::size_t at = text.find("script-src");
    return text.substr(at, text.find('"', at) - at);
  };
  EXPECT_NE(policy(plain), policy(routed));
}

TEST(HandoutRoute, AStopThatIsNoSystemIsRefused) {
  const Scene scene = threeSystems();
  const Route route{{{0, 0, 0}, {3, 5, 5}}, 5};
  StringSink out;
  EXPECT_THROW(writeHandout(out, scene, {}, &route), Error);
}

}  // namespace
}  // namespace corv
