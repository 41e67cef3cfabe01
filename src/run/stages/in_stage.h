// Running one stage of a run so that memory running out inside it is told as that stage's failure.
#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <new>

#include "common/error.h"

namespace corv::run_stages {

// `stage()`'s result. Memory that runs out inside it is reported as Error(kOutOfMemory) naming
// the stage (`name`, e.g. "writing the map") and the sector's size (`systems`), which tell the
// user what to make smaller; any other exception passes unchanged.
template <typename Stage>
auto inStage(const char* name, std::uint64_t systems, Stage&& stage) {
  try {
    return stage();
  } catch (const std::bad_alloc&) {
    throw Error(Error::Kind::kOutOfMemory,
                fmt::format("not enough memory while {} ({} systems)", name, systems));
  }
}

}  // namespace corv::run_stages
