// A default map made with a fixed seed and kept as the window keeps it, for the view's tests.
#pragma once

#include <memory>
#include <sstream>

#include "run/form_values.h"
#include "run/generation_run.h"
#include "shell/view/shown_scene.h"
#include "support/process.h"

namespace corv::testing {

// The form's default sector made with `seed`, its files written to a folder removed at once.
inline std::shared_ptr<const ShownScene> keptDefaultScene(std::uint64_t seed) {
  TempDir dir;
  RunRequest request;
  request.params = createParamDict(FormValues{});
  request.params.filename = dir.file("map.svg");
  request.params.datafile = dir.file("map.dat");
  request.keepScene = true;
  MersenneSource random(seed);
  std::ostringstream diagnostics;
  return std::make_shared<const ShownScene>(runGeneration(request, random, diagnostics).scene);
}

}  // namespace corv::testing
