/*
 * Resolves the two system names of each jump to positions in the system list, through a name index
 * built once per call and dropped on return.
 */
#include "sectordata/jump_ends.h"

#include <fmt/format.h>

#include <string_view>

#include "common/error.h"
#include "common/flat_map.h"

namespace corv {
namespace {

using NameIndex = FlatMap<std::string_view, std::size_t, std::hash<std::string_view>>;

// `jump` counts from 0 and serves only the message, where index 0 reads "jump 1".
std::size_t indexOf(const NameIndex& index, const std::string& name, std::size_t jump,
                    const std::string& file) {
  const std::size_t* found = index.find(name);
  if (found == nullptr) {
    throw Error(Error::Kind::kInvalidValue,
                fmt::format("jump {} names a system that is not in the sector", jump + 1),
                {file, {}}, name);
  }
  return *found;
}

}  // namespace

std::vector<JumpEnds> findJumpEnds(const std::vector<StarSystem>& systems,
                                   const std::vector<Jump>& jumps, const std::string& file) {
  std::vector<JumpEnds> ends;
  if (jumps.empty()) return ends;
  // The keys are views of the systems' own names, so `systems` must not change while the index is
  // in use.
  NameIndex index(systems.size());
  for (std::size_t i = 0; i < systems.size(); ++i)
    index.insert(systems[i].name, i);  // keeps the first system of a repeated name
  ends.reserve(jumps.size());
  // `ends[j]` belongs to `jumps[j]`; braces evaluate left to right, so when both names are unknown
  // the first is reported.
  for (std::size_t j = 0; j < jumps.size(); ++j)
    ends.push_back(
        {indexOf(index, jumps[j].first, j, file), indexOf(index, jumps[j].second, j, file)});
  return ends;
}

}  // namespace corv
