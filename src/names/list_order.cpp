#include "names/list_order.h"

#include <algorithm>
#include <limits>

namespace corv {
namespace {

// How early a system stands, higher first: its routes plus one for a habitable system with
// routes, 1 for one without, 0 for a system with no habitable world. A system has fewer routes
// than there are systems, so the sum cannot overflow.
std::vector<std::uint32_t> standings(const std::vector<StarSystem>& systems,
                                     const std::vector<IndexedJump>& jumps) {
  std::vector<std::uint32_t> routes(systems.size(), 0);
  for (const IndexedJump& jump : jumps) {
    ++routes[jump.first];
    ++routes[jump.second];
  }
  for (std::size_t i = 0; i < systems.size(); ++i)
    routes[i] = systems[i].hasHabitable() ? routes[i] + 1 : 0;
  return routes;
}

}  // namespace

std::vector<std::uint32_t> listOrder(const std::vector<StarSystem>& systems,
                                     const std::vector<IndexedJump>& jumps, std::size_t count) {
  count = std::min(count, systems.size());
  if (count == 0) return {};
  const std::vector<std::uint32_t> standing = standings(systems, jumps);
  // One key a system, the standing inverted above its place: ascending keys give the order, and
  // sorting plain integers beats a comparison that looks the systems up.
  constexpr std::uint64_t kTop = std::numeric_limits<std::uint32_t>::max();
  std::vector<std::uint64_t> keys(systems.size());
  for (std::size_t i = 0; i < systems.size(); ++i)
    keys[i] = (kTop - standing[i]) << 32 | i;
  const auto end = keys.begin() + static_cast<std::ptrdiff_t>(count);
  std::partial_sort(keys.begin(), end, keys.end());
  std::vector<std::uint32_t> places;
  places.reserve(count);
  for (auto key = keys.begin(); key != end; ++key)
    places.push_back(static_cast<std::uint32_t>(*key));
  return places;
}

}  // namespace corv
