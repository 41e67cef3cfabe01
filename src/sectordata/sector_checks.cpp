/*
 * Refuses a parsed sector that cannot be drawn. One pass checks each system's name and drawing
 * values, a second checks the names in the jumps and that each belongs to a system. Each pass
 * stops at its first problem, and refuseUndrawable throws the one on the earlier line. systemLines
 * and jumpLines must run parallel to systems and jumps, as they are read with the same index.
 */
#include "sectordata/sector_checks.h"

#include <fmt/format.h>

#include <optional>
#include <string_view>

#include "common/error.h"
#include "common/flat_map.h"
#include "stars/drawable.h"
#include "stars/system_name_rule.h"

namespace corv {
namespace {

struct Problem {
  std::uint64_t line = 0;
  std::string message;
  std::string value;
};

std::uint64_t lineOf(const SystemLines& where, DrawProblem::Kind kind) {
  switch (kind) {
    case DrawProblem::Kind::kPosition:
      return where.coordinates;
    case DrawProblem::Kind::kStarCount:
      return where.starCount;
    case DrawProblem::Kind::kSpectralType:
      return where.spectralTypes;
  }
  // Reached only by a kind the switch does not list.
  return where.coordinates;
}

// The bar's share of the checks counts their steps: each system checked, then (when there are
// jumps) each name taken in for the lookup, then each jump looked up.
void checked(ReadProgress* progress, std::size_t done, const ParsedSector& sector) {
  if (progress == nullptr) return;
  const std::size_t lookups = sector.jumps.empty() ? 0 : sector.systems.size();
  // With 10 systems and 5 jumps there are 25 steps: systems are 0 to 9, names 10 to 19 and jumps
  // 20 to 24. Without jumps there are 10.
  progress->checked(done, sector.systems.size() + lookups + sector.jumps.size());
}

std::optional<Problem> firstSystemProblem(const ParsedSector& sector, ReadProgress* progress) {
  for (std::size_t i = 0; i < sector.systems.size(); ++i) {
    checked(progress, i, sector);
    const std::string& name = sector.systems[i].name;
    if (auto why = nameProblem(name)) {
      return Problem{sector.systemLines[i].name, "the name " + *why, name};
    }
    if (auto problem = drawProblem(sector.systems[i])) {
      return Problem{lineOf(sector.systemLines[i], problem->kind), std::move(problem->message),
                     std::move(problem->value)};
    }
  }
  return std::nullopt;
}

std::optional<Problem> firstJumpProblem(const ParsedSector& sector, ReadProgress* progress) {
  if (sector.jumps.empty()) return std::nullopt;
  // The keys are views into the sector's own strings, so the sector must not change while the map
  // is in use.
  FlatMap<std::string_view, bool, std::hash<std::string_view>> names(sector.systems.size());
  const std::size_t systems = sector.systems.size();
  for (std::size_t i = 0; i < systems; ++i) {
    checked(progress, systems + i, sector);
    names.insert(sector.systems[i].name, true);
  }
  for (std::size_t i = 0; i < sector.jumps.size(); ++i) {
    checked(progress, 2 * systems + i, sector);
    for (const std::string* name : {&sector.jumps[i].first, &sector.jumps[i].second}) {
      // Checked before the lookup, so that a malformed name is reported as such and not as a
      // missing system.
      if (auto why = nameProblem(*name)) {
        return Problem{sector.jumpLines[i], "a name of this link " + *why, *name};
      }
      if (!names.contains(*name)) {
        return Problem{sector.jumpLines[i], "a link names a system that is not in the file", *name};
      }
    }
  }
  return std::nullopt;
}

}  // namespace

void refuseUndrawable(const ParsedSector& sector, const std::string& fName,
                      ReadProgress* progress) {
  auto problem = firstSystemProblem(sector, progress);
  auto jumpProblem = firstJumpProblem(sector, progress);
  if (jumpProblem && (!problem || jumpProblem->line < problem->line)) problem = jumpProblem;
  if (!problem) return;
  throw Error(Error::Kind::kRefusedInput, std::move(problem->message), {fName, problem->line},
              std::move(problem->value));
}

}  // namespace corv
