#include "shell/view/density_build.h"

#include <exception>
#include <utility>

namespace corv {
namespace {

// Thrown into the making to stop it.
struct Stopped {};

}  // namespace

DensityBuild::DensityBuild(std::shared_ptr<const Scene> scene, bool wanted) {
  if (!wanted || scene == nullptr) {
    done_ = true;
    return;
  }
  thread_ = std::thread([this, scene = std::move(scene)]() mutable { make(std::move(scene)); });
}

DensityBuild::~DensityBuild() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    ready_ = nullptr;
  }
  if (thread_.joinable()) thread_.join();
}

void DensityBuild::make(std::shared_ptr<const Scene> scene) {
  std::shared_ptr<const DensityPyramid> made;
  try {
    made = std::make_shared<const DensityPyramid>(*scene, [this] {
      const std::lock_guard lock(mutex_);
      if (stopping_) throw Stopped{};
    });
  } catch (...) {
    // Stopped, or out of memory: the view keeps drawing every star.
  }
  const std::lock_guard lock(mutex_);
  picture_ = std::move(made);
  done_ = true;
  ended_.notify_all();
  // Called under the lock, so that whenReady can promise that the old function has finished.
  if (picture_ && ready_) ready_();
}

std::shared_ptr<const DensityPyramid> DensityBuild::picture() const {
  const std::lock_guard lock(mutex_);
  return picture_;
}

void DensityBuild::whenReady(std::function<void()> ready) {
  const std::lock_guard lock(mutex_);
  ready_ = std::move(ready);
  if (picture_ && ready_) ready_();
}

void DensityBuild::wait() const {
  std::unique_lock lock(mutex_);
  ended_.wait(lock, [this] { return done_; });
}

}  // namespace corv
