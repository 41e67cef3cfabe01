// The density picture made beside the view: told when ready, shared by renamed copies of the map,
// made anew for other stars.
#include "shell/view/density_build.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

#include "kept_scene.h"
#include "render/raster.h"
#include "shell/view/shown_scene.h"

namespace corv {
namespace {

// The picture's pixels at the fitted view of `shown`'s map in 300 x 200 pixels.
std::vector<std::uint32_t> pictureAtFit(const DensityPyramid& picture, const ShownScene& shown) {
  const ViewSize size{300, 200};
  std::vector<std::uint32_t> pixels(300 * 200, 0xff000000u);
  Raster raster(pixels.data(), size.width, size.height, size.width);
  // At least a finest cell a pixel, whatever the map: the picture shows there.
  ViewTransform view = fitView(shown.frame, size).transform;
  view.scale = std::min(view.scale, 1 / picture.finestSide());
  picture.paint(raster, view, true);
  return pixels;
}

TEST(DensityBuild, TellsWhenThePictureIsReadyOnceAndNotAfterBeingStopped) {
  const std::shared_ptr<const ShownScene> shown = testing::keptDefaultScene(3);
  std::atomic<int> calls{0};
  DensityBuild build(shown->scene, true);
  build.whenReady([&calls] { ++calls; });
  build.wait();
  ASSERT_NE(build.picture(), nullptr);
  EXPECT_EQ(calls, 1);
  // Asked again once ready: at once.
  build.whenReady([&calls] { calls += 10; });
  EXPECT_EQ(calls, 11);
  build.whenReady({});
  EXPECT_EQ(calls, 11);
}

TEST(DensityBuild, SmallMapsGetNoneAndTheViewDrawsEveryStar) {
  const std::shared_ptr<const ShownScene> shown = testing::keptDefaultScene(3);
  ASSERT_FALSE(DensityPyramid::worthMaking(*shown->scene));
  shown->density->wait();
  EXPECT_EQ(shown->density->picture(), nullptr);
  bool called = false;
  shown->density->whenReady([&called] { called = true; });
  EXPECT_FALSE(called);
}

TEST(DensityBuild, FollowsTheStarsARenameKeepsThemAndAnotherMapHasItsOwn) {
  const std::shared_ptr<const ShownScene> before = testing::keptDefaultScene(3);
  const ShownScene renamed(*before, 0, "Renamed");
  EXPECT_EQ(renamed.density, before->density);  // the same stars: the same picture

  const std::shared_ptr<const ShownScene> other = testing::keptDefaultScene(4);
  EXPECT_NE(other->density, before->density);
  // Made for each, one after the other as the window does: the other map's stars give another
  // picture.
  DensityBuild first(before->scene, true);
  first.wait();
  DensityBuild second(other->scene, true);
  second.wait();
  ASSERT_NE(first.picture(), nullptr);
  ASSERT_NE(second.picture(), nullptr);
  EXPECT_NE(pictureAtFit(*first.picture(), *before), pictureAtFit(*second.picture(), *other));
  EXPECT_EQ(pictureAtFit(*first.picture(), *before), pictureAtFit(*first.picture(), renamed));
}

// Dropped while it works (a new map shown at once): it stops and its thread ends, under the
// sanitizers without a race.
TEST(DensityBuild, StopsWhenDroppedBeforeItIsReady) {
  const std::shared_ptr<const ShownScene> shown = testing::keptDefaultScene(3);
  for (int i = 0; i < 5; ++i) {
    DensityBuild build(shown->scene, true);
    build.whenReady([] {});
  }
}

}  // namespace
}  // namespace corv
