#include "shell/run/export_job.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "map/scene_build.h"
#include "render_test_support.h"
#include "routes/route_layer.h"
#include "support/process.h"
#include "support/systems.h"

namespace corv {
namespace {

using testing::makeSystem;

class ExportJobTest : public ::testing::Test {
 protected:
  ExportJobTest() {
    auto kept = std::make_shared<KeptSector>();
    kept->params = testing::testParams();
    kept->systems = {makeSystem("Alpha", 2, 2, 0, {"G2"}), makeSystem("Omega", 17, 14, 0, {"G2"})};
    kept->jumps = {{"Alpha", "Omega"}};
    std::vector<StarSystem> laidOut = kept->systems;
    std::ostringstream ignored;
    shown = std::make_shared<const ShownScene>(
        std::make_shared<const Scene>(buildScene(kept->params, laidOut, kept->jumps, ignored)));
    sector = kept;
    route.stops = {{0, 0, 0}, {1, 19, 19}};
    route.distance = 19;
    points = {shown->scene->drawnPos(0), shown->scene->drawnPos(1)};
  }

  ExportJob job(const std::string& name, bool withScene, bool withRoute, bool drawRoute) {
    return exportJob(sector, withScene ? shown : nullptr, {dir.file(name), {}}, 400,
                     withRoute ? &route : nullptr, withRoute ? &points : nullptr, drawRoute);
  }

  // Pixels of the route's colour in the PNG `name`.
  int routePixels(const std::string& name) {
    const SurfacePtr image(cairo_image_surface_create_from_png(dir.file(name).c_str()));
    int count = 0;
    for (const std::uint32_t pixel : testing::pixelsOf(image.get())) {
      const std::uint32_t r = pixel >> 16;
      const std::uint32_t g = (pixel >> 8) & 0xff;
      const std::uint32_t b = pixel & 0xff;
      if (r > 230 && g > 110 && g < 170 && b < 50) ++count;
    }
    return count;
  }

  std::shared_ptr<const KeptSector> sector;
  std::shared_ptr<const ShownScene> shown;
  Route route;
  std::vector<Point> points;
  testing::TempDir dir;
};

// The export asked from the window carries the route the window shows, unless the dialog leaves
// it out; without a map to draw on, or without a route, there is none.
TEST_F(ExportJobTest, CarriesTheRouteShownUnlessLeftOut) {
  struct Case {
    bool withScene, withRoute, drawRoute, carried;
  };
  for (const Case c : {Case{true, true, true, true}, Case{true, true, false, false},
                       Case{false, true, true, false}, Case{true, false, true, false}}) {
    const ExportJob asked = job("m.png", c.withScene, c.withRoute, c.drawRoute);
    const FinishedSector finished = finishedSectorOf(asked);
    const std::string which =
        ::testing::PrintToString(std::vector<bool>{c.withScene, c.withRoute, c.drawRoute});
    ASSERT_EQ(finished.route != nullptr, c.carried) << which;
    ASSERT_EQ(finished.itinerary != nullptr, c.carried) << which;
    if (!c.carried) continue;
    EXPECT_EQ(*finished.route, points);
    EXPECT_EQ(finished.itinerary->stops, route.stops);
    EXPECT_EQ(finished.scene, shown->scene.get());
  }
}

// The picture written draws it: the route's colour along its line, which the same export
// without it lacks.
TEST_F(ExportJobTest, ThePictureDrawsTheRoute) {
  runExportJob(job("with.png", true, true, true), {});
  runExportJob(job("without.png", true, true, false), {});
  EXPECT_GT(routePixels("with.png"), routePixels("without.png") + 100);
}

}  // namespace
}  // namespace corv
