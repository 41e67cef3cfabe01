// The density picture of a shown map (render/density/density_pyramid.h), made on a thread of its
// own once the map is shown, so that neither the run nor the first frame waits for it: until it
// is ready the view draws every star, as it does for smaller maps, and it is told when to paint
// again from the picture.
//
// A build belongs to one set of stars and jumps: the shown scene's renamed copies share it (a
// rename moves nothing), a scene with other stars gets a build of its own. Its members may be
// called from any thread.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "map/scene.h"
#include "render/density/density_pyramid.h"

namespace corv {

class DensityBuild {
 public:
  // Starts making the picture of `scene` when `wanted` (DensityPyramid::worthMaking tells);
  // otherwise there never is one.
  DensityBuild(std::shared_ptr<const Scene> scene, bool wanted);
  // Stops the work under way at its next stage and waits for its thread.
  ~DensityBuild();
  DensityBuild(const DensityBuild&) = delete;
  DensityBuild& operator=(const DensityBuild&) = delete;

  // The picture once it is made; null until then, and for good when none is wanted or making it
  // failed (the view then keeps drawing every star).
  std::shared_ptr<const DensityPyramid> picture() const;

  // `ready` is called once the picture is made, on the making thread, or at once when it already
  // is; it replaces the function given before, and an empty one stops any call. Once whenReady
  // has returned, the function it replaced is no longer running nor called.
  void whenReady(std::function<void()> ready);

  // Waits until the work has ended, made or not; for tests and measurements.
  void wait() const;

 private:
  void make(std::shared_ptr<const Scene> scene);

  mutable std::mutex mutex_;
  mutable std::condition_variable ended_;
  std::shared_ptr<const DensityPyramid> picture_;
  std::function<void()> ready_;
  bool done_ = false;
  bool stopping_ = false;
  std::thread thread_;  // last: started when everything it uses exists
};

}  // namespace corv
