// The systems a sector's jumps connect, found by name once for the exports.
//
// Every distinct name in the jump list is an endpoint, standing for the first system of that name
// in the system list, as on the map; endpoints are numbered in the order of their systems. The
// endpoints keep copies of their names and positions side by side, so that distances and link lists
// are computed without visiting the systems again: for a large sector those visits, scattered over
// hundreds of megabytes, would cost more than writing the whole file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sectordata/datafile/huge_page_allocator.h"
#include "stars/sector.h"
#include "stars/star_system.h"

namespace corv {

class JumpGraph {
 public:
  static constexpr std::uint32_t kNone = UINT32_MAX;

  // Throws Error(kInvalidValue) naming `file` (the file being written) and the missing name when
  // a jump names no system of the list (a sector that was loaded or generated never does), and
  // Error(kTooLarge) for 2^32 - 1 jumps or distinct jump names or more.
  JumpGraph(const std::vector<StarSystem>& systems, const std::vector<Jump>& jumps,
            const std::string& file);

  // The rounded distance of the systems of jump `jump`, or of endpoints `a` and `b`
  // (stars/sector.h).
  std::int64_t distance(std::size_t jump) const;
  std::int64_t distance(std::uint32_t a, std::uint32_t b) const;

  // The endpoint that system `system` is, or kNone when no jump names it (or it is not the first
  // system of its name).
  std::uint32_t endpointOf(std::size_t system) const;

  // The endpoints each endpoint is linked with, in jump order: a jump gives one link at each of
  // its ends. The links of endpoint e are all[start[e]] to all[start[e + 1] - 1]. A link holds
  // where the other end's name lies (see nameOf), so that reading the links in order needs no
  // lookup of each other end.
  struct Link {
    std::size_t nameStart;
    std::size_t nameSize;
    std::int64_t distance;
  };
  template <typename T>
  using Array = std::vector<T, HugePageAllocator<T>>;
  struct Links {
    Array<std::size_t> start;
    Array<Link> all;
  };
  Links links() const;

  // The name of the other end of `link`, and a request to the processor to fetch it early.
  std::string_view nameOf(const Link& link) const {
    return {names_.data() + link.nameStart, link.nameSize};
  }
  void prefetchName(const Link& link) const { __builtin_prefetch(names_.data() + link.nameStart); }

  std::string_view name(std::uint32_t endpoint) const {
    return {names_.data() + nameStart_[endpoint], nameStart_[endpoint + 1] - nameStart_[endpoint]};
  }

 private:
  // Names looked up together, their slots fetched from memory at once.
  static constexpr std::size_t kBatch = 16;
  struct BatchHashes {
    std::size_t first[kBatch];
    std::size_t second[kBatch];
    bool newFirst[kBatch];  // the first name differs from that of the jump before
  };
  void collectNames(const std::vector<Jump>& jumps);
  // Hashes the names of jumps [base, base + kBatch) and fetches their slots.
  void hashBatch(const std::vector<Jump>& jumps, std::size_t base, BatchHashes& hashes) const;
  std::uint32_t endpointFor(std::string_view name, std::size_t hash);
  // Sets each system's entry of systemEndpoint_ to the endpoint of its name, if any;
  // `hashes` holds the hashes of the systems' names.
  void findSystems(const std::vector<StarSystem>& systems, const Array<std::size_t>& hashes);
  // Keeps the endpoint only for the first system of each name, and copies its position.
  void keepFirstOfEachName(const std::vector<StarSystem>& systems, const std::string& file);
  // The slot of `name`: the one that holds it, or the free one where it belongs.
  const std::uint64_t& slotOf(std::string_view name, std::size_t hash) const;
  std::uint64_t& slotOf(std::string_view name, std::size_t hash) {
    return const_cast<std::uint64_t&>(std::as_const(*this).slotOf(name, hash));
  }
  void prefetchSlot(std::size_t hash) const;
  void growTable();
  void fillFilter();
  void numberBySystem();
  Link linkTo(std::uint32_t other, std::int64_t distance) const;

  // Each endpoint's name, position and whether its system was found, in arrays of their own: a
  // lookup touches only the bytes it compares.
  std::string names_;
  Array<std::size_t> nameStart_;  // endpoint e's name is names_[nameStart_[e], ...[e + 1])
  Array<CellPosition3> positions_;
  std::vector<std::uint8_t> found_;
  Array<std::uint32_t> jumpEnds_;        // two per jump
  Array<std::uint32_t> systemEndpoint_;  // one per system; empty when there are no jumps
  // Open addressing over the names; a slot holds a part of the name's hash in its upper half,
  // to skip most compares, and endpoint + 1 in its lower half (0: free).
  Array<std::uint64_t> slots_;
  // One bit per hash value (modulo its size), set for the names of the table: most systems are
  // no endpoint, and this small array tells so without a visit to the large table.
  std::vector<std::uint64_t> filter_;
};

}  // namespace corv
