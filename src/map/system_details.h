// What a map view tells about one system of a scene, and finding a system by its name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "map/scene.h"

namespace corv {

// A jump route as seen from one of its ends.
struct JumpRoute {
  std::size_t system = 0;  // the other end (the system itself for a jump to itself)
  std::string name;        // its name
  std::int64_t distance = 0;
};

struct SystemDetails {
  std::string name;
  std::int64_t x = 0;
  std::int64_t y = 0;
  std::int64_t z = 0;
  std::size_t starCount = 0;
  std::vector<std::string> spectralTypes;  // in display order, as the map draws them
  bool habitable = false;                  // a star of class F, G or K
  std::vector<JumpRoute> routes;           // shortest first; equal ones by name, then list order
};

// The details of system `system`, which must be an index of the scene. Linear in the jumps.
SystemDetails systemDetails(const Scene& scene, std::size_t system);

// The details as lines of plain text (names as displayText makes them):
//   S123
//   x 3, y 4, z +2
//   2 stars: K5 M3
//   habitable
//   jump routes:
//     S045  5
// "not habitable" for a system without an F, G or K star; "no jump routes" when it has none.
std::string detailsText(const SystemDetails& details);

// Systems by name: an exact match first, else the first name in byte order that begins with
// the query. Blanks around the query are ignored; an empty query finds nothing. When several
// systems share the name, the first in the list is found. Holds 4 bytes per system; building
// sorts the names once.
class SystemFinder {
 public:
  explicit SystemFinder(const Scene& scene);
  // The finder of `renamed`, which is the scene of `before` with system `system`'s name changed
  // (Scene::renamed): `before`'s order with that one system moved. Linear in the systems.
  SystemFinder(const Scene& renamed, const SystemFinder& before, std::size_t system);

  std::optional<std::size_t> find(std::string_view query) const;

 private:
  const Scene& scene_;
  std::vector<std::uint32_t> byName_;
};

}  // namespace corv
