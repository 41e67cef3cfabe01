/*
 * Keeps the layout in parallel arrays with one entry per system, while the stars and the name
 * bytes of all systems lie end to end in two shared buffers. Two offset arrays, each starting with
 * a 0, mark where every system's part begins and ends, so the accessors only cut a range out of a
 * buffer. Appending a system must extend all of these together, or the indices stop matching.
 */
#include "map/scene.h"

#include <fmt/format.h>

#include <limits>

#include "common/error.h"

namespace corv {
namespace {

template <typename T>
std::size_t heapBytes(const std::vector<T>& v) {
  return v.capacity() * sizeof(T);
}

[[noreturn]] void refuseSize(const char* what, std::size_t count) {
  throw Error(Error::Kind::kTooLarge, fmt::format("the map has too many {} to show", what), {},
              std::to_string(count));
}

}  // namespace

std::string_view Scene::name(std::size_t i) const {
  // The view points into names_, so it is valid only until the next addSystem or the end of the
  // scene.
  return std::string_view(names_).substr(nameStart_[i], nameStart_[i + 1] - nameStart_[i]);
}

std::span<const SceneStar> Scene::stars(std::size_t i) const {
  return std::span(stars_).subspan(firstStar_[i], firstStar_[i + 1] - firstStar_[i]);
}

void Scene::addSystem(Point groupPos, Point drawnPos, const SceneCell& cell, std::string_view name,
                      std::span<const SceneStar> stars) {
  constexpr std::size_t kMaxIndex = std::numeric_limits<std::uint32_t>::max();
  // Both limits are checked before the first push_back, so a refused system leaves the scene as it
  // was. The star check subtracts instead of adding, which cannot wrap because stars_ never
  // exceeds the limit.
  if (cells_.size() >= kMaxIndex) refuseSize("systems", cells_.size() + 1);
  if (stars.size() > kMaxIndex - stars_.size()) refuseSize("stars", stars_.size() + stars.size());
  groupPos_.push_back(groupPos);
  drawnPos_.push_back(drawnPos);
  cells_.push_back(cell);
  stars_.insert(stars_.end(), stars.begin(), stars.end());
  // The end of this system's stars is also the start of the next one's: systems of 2 and 3 stars
  // give {0, 2, 5}.
  firstStar_.push_back(static_cast<std::uint32_t>(stars_.size()));
  names_.append(name);
  nameStart_.push_back(names_.size());
}

Scene Scene::renamed(std::size_t i, std::string_view name) const {
  Scene copy = *this;
  const std::uint64_t before = nameStart_[i + 1] - nameStart_[i];
  copy.names_.replace(nameStart_[i], before, name);
  // The names after it move by the difference of the two lengths (unsigned arithmetic wraps
  // back to the right offsets when the new name is shorter).
  const std::uint64_t shift = std::uint64_t{name.size()} - before;
  // Entry i is the start of the renamed text and stays. With "Sol" and "Vega" the offsets are {0,
  // 3, 7}; naming the first "Ra" makes them {0, 2, 6}.
  for (std::size_t later = i + 1; later < copy.nameStart_.size(); ++later)
    copy.nameStart_[later] += shift;
  return copy;
}

void Scene::reserve(std::size_t systems, std::size_t stars, std::size_t jumps) {
  groupPos_.reserve(systems);
  drawnPos_.reserve(systems);
  cells_.reserve(systems);
  firstStar_.reserve(systems + 1);
  nameStart_.reserve(systems + 1);
  stars_.reserve(stars);
  jumps_.reserve(jumps);
}

std::size_t Scene::memoryBytes() const {
  std::size_t bytes = heapBytes(groupPos_) + heapBytes(drawnPos_) + heapBytes(cells_) +
                      heapBytes(firstStar_) + heapBytes(stars_) + heapBytes(nameStart_) +
                      names_.capacity() + heapBytes(jumps_) + heapBytes(types);
  // A name with a capacity up to 15 is taken to lie inside its string object, which
  // heapBytes(types) has already counted.
  for (const SceneStarType& type : types)
    bytes += type.name.capacity() > 15 ? type.name.capacity() : 0;
  return bytes;
}

}  // namespace corv
