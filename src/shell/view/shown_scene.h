// A run's map as the map view paints it: the scene, the index that lets a frame or a click touch
// only what is near, the map's frame, the finder of systems by name and, for a large map, its
// density picture, made on a thread of its own from then on (density_build.h). Made once, on the
// run's thread, and only read after: the view may share it with any thread.
#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "map/labels/scene_labels.h"
#include "map/scene.h"
#include "map/system_details.h"
#include "render/scene_index.h"
#include "render/view_transform.h"
#include "shell/view/density_build.h"

namespace corv {

struct ShownScene {
  // Throws as mapFrameOf does for a scene without a map size. The systems `marked` (by index;
  // those with notes) have their names shown first where names crowd.
  explicit ShownScene(std::shared_ptr<const Scene> kept, const std::vector<bool>& marked = {})
      : scene(std::move(kept)),
        index(*scene),
        frame(mapFrameOf(*scene)),
        finder(*scene),
        nameRanks(corv::nameRanks(*scene, marked)),
        density(std::make_shared<DensityBuild>(scene, DensityPyramid::worthMaking(*scene))) {}
  // `before` with system `system` (< its size) named `name`, for a rename (or a note) shown at
  // once: the scene is copied with the new name, the finder takes over `before`'s order, and only
  // the index is built anew (it keeps the longest name, which tells a frame how far names
  // reach). The system is marked: its name is shown first where names crowd. The density
  // picture is `before`'s: a rename moves no star.
  ShownScene(const ShownScene& before, std::size_t system, std::string_view name)
      : scene(std::make_shared<const Scene>(before.scene->renamed(system, name))),
        index(*scene),
        frame(before.frame),
        finder(*scene, before.finder, system),
        nameRanks(markedRanks(before.nameRanks, system)),
        density(before.density) {}
  ShownScene(const ShownScene&) = delete;
  ShownScene& operator=(const ShownScene&) = delete;

  const std::shared_ptr<const Scene> scene;
  const SceneIndex index;  // refers to *scene, which lives as long as this does
  const MapFrame frame;
  const SystemFinder finder;                    // refers to *scene too
  const std::vector<std::uint8_t> nameRanks;    // map/labels/scene_labels.h
  const std::shared_ptr<DensityBuild> density;  // never null

 private:
  static std::vector<std::uint8_t> markedRanks(std::vector<std::uint8_t> ranks,
                                               std::size_t system) {
    if (system < ranks.size()) ranks[system] = kMarkedName;
    return ranks;
  }
};

}  // namespace corv
