#include "sectordata/sector_checks.h"

#include <fmt/format.h>

#include <optional>
#include <string_view>

#include "common/error.h"
#include "sectordata/name_index.h"
#include "stars/spectral_type.h"

namespace corv {
namespace {

struct Problem {
  std::uint64_t line = 0;
  std::string message;
  std::string value;
};

std::optional<Problem> firstSystemProblem(const ParsedSector& sector) {
  for (std::size_t i = 0; i < sector.systems.size(); ++i) {
    const StarSystem& system = sector.systems[i];
    const SystemLines& where = sector.systemLines[i];
    const auto listed = static_cast<std::int64_t>(system.stars.size());
    if (system.nStars != listed) {
      return Problem{where.starCount,
                     fmt::format("system \"{}\" has a star count that differs from its {} listed "
                                 "spectral type(s)",
                                 system.name, listed),
                     std::to_string(system.nStars)};
    }
    for (const std::string& type : system.stars) {
      if (!isSupportedSpecType(type)) {
        return Problem{
            where.spectralTypes,
            fmt::format("system \"{}\" has a spectral type that cannot be drawn", system.name),
            type};
      }
    }
  }
  return std::nullopt;
}

std::optional<Problem> firstJumpProblem(const ParsedSector& sector) {
  if (sector.jumps.empty()) return std::nullopt;
  const NameIndex names(sector.systems);
  for (std::size_t i = 0; i < sector.jumps.size(); ++i) {
    for (const std::string* name : {&sector.jumps[i].first, &sector.jumps[i].second}) {
      if (!names.contains(*name)) {
        return Problem{sector.jumpLines[i], "a link names a system that is not in the file", *name};
      }
    }
  }
  return std::nullopt;
}

}  // namespace

void refuseUndrawable(const ParsedSector& sector, const std::string& fName) {
  auto problem = firstSystemProblem(sector);
  auto jumpProblem = firstJumpProblem(sector);
  if (jumpProblem && (!problem || jumpProblem->line < problem->line)) problem = jumpProblem;
  if (!problem) return;
  throw Error(Error::Kind::kRefusedInput, std::move(problem->message), {fName, problem->line},
              std::move(problem->value));
}

}  // namespace corv
