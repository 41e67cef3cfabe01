// A sector prepared for finding routes: the systems' positions side by side and the jump routes
// as lists of neighbours, built once per sector and then asked any number of routes.
//
// A jump names its systems; like the map, a name stands for the first system of the list that
// bears it. Jumps to names no system bears, and jumps from a system to itself, lead nowhere and
// are left out.
#pragma once

#include <cstdint>
#include <vector>

#include "routes/route.h"
#include "stars/sector.h"
#include "stars/star_system.h"

namespace corv {

class RouteNetwork {
 public:
  // Reads the systems' positions and the jumps; keeps neither list. Throws Error(kTooLarge) for
  // 2^32 - 1 systems or more.
  RouteNetwork(const std::vector<StarSystem>& systems, const std::vector<Jump>& jumps);

  std::uint32_t size() const { return static_cast<std::uint32_t>(positions_.size()); }
  const CellPosition3& position(std::uint32_t system) const { return positions_[system]; }
  const std::vector<CellPosition3>& positions() const { return positions_; }

  // The best route from system `from` to system `to` (indices in the system list) as `options`
  // asks (route.h), or why there is none. A range must be 1 or more.
  RouteOutcome findRoute(std::uint32_t from, std::uint32_t to, const RouteOptions& options) const;

  // The systems linked to `system` by a jump route, with the jumps' rounded lengths.
  struct Link {
    std::uint32_t to;
    std::int64_t distance;
  };
  template <typename Fn>
  void forEachLink(std::uint32_t system, Fn&& fn) const {
    for (std::size_t i = linkStart_[system]; i < linkStart_[system + 1]; ++i)
      fn(links_[i].to, links_[i].distance);
  }

 private:
  std::vector<CellPosition3> positions_;
  std::vector<std::size_t> linkStart_;  // links of s: links_[linkStart_[s] .. linkStart_[s+1])
  std::vector<Link> links_;
};

}  // namespace corv
