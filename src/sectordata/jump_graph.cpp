#include "sectordata/jump_graph.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

#include "common/error.h"
#include "sectordata/datafile/two_halves.h"

namespace corv {
namespace {

constexpr std::size_t kFirstTableSize = 1024;
constexpr std::uint64_t kTagMask = 0xffff'ffff'0000'0000;

// A hash for short names, eight bytes at a time, each step a multiplication and a shift; the end
// is SplitMix64's finalizer. Most names of a sector are under sixteen bytes, and the library's
// hash, made for any length, costs several times as much on them.
std::size_t hashOf(std::string_view name) {
  constexpr std::uint64_t kMultiplier = 0x9E37'79B9'7F4A'7C15;
  std::uint64_t hash = name.size() * kMultiplier;
  std::size_t at = 0;
  for (; at + 8 <= name.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, name.data() + at, 8);
    hash = (hash ^ word) * kMultiplier;
    hash ^= hash >> 32;
  }
  std::uint64_t rest = 0;
  if (at < name.size()) std::memcpy(&rest, name.data() + at, name.size() - at);
  hash = (hash ^ rest) * kMultiplier;
  hash = (hash ^ (hash >> 30)) * 0xBF58'476D'1CE4'E5B9;
  hash = (hash ^ (hash >> 27)) * 0x94D0'49BB'1331'11EB;
  return hash ^ (hash >> 31);
}

// A slot's value: the upper half of `hash` and endpoint + 1.
std::uint64_t slotValue(std::size_t hash, std::uint32_t endpoint) {
  return (static_cast<std::uint64_t>(hash) & kTagMask) | (std::uint64_t{endpoint} + 1);
}

std::uint32_t endpointIn(std::uint64_t slot) {
  return static_cast<std::uint32_t>(slot) - 1;
}

}  // namespace

JumpGraph::JumpGraph(const std::vector<StarSystem>& systems, const std::vector<Jump>& jumps,
                     const std::string& file) {
  if (jumps.empty()) return;
  if (jumps.size() >= kNone / 2) {
    throw Error(Error::Kind::kTooLarge, "too many jumps to export", {file, {}},
                fmt::format("{}", jumps.size()));
  }
  // The systems' names are hashed while the table of the jumps' names is built.
  Array<std::size_t> systemHashes(systems.size());
  besideEachOther([&] { collectNames(jumps); },
                  [&] {
                    for (std::size_t i = 0; i < systems.size(); ++i)
                      systemHashes[i] = hashOf(systems[i].name);
                  });
  fillFilter();
  findSystems(systems, systemHashes);
  keepFirstOfEachName(systems, file);
  slots_ = {};
  filter_ = {};
  numberBySystem();
}

void JumpGraph::collectNames(const std::vector<Jump>& jumps) {
  // Sized for a name per jump, a little above what generated sectors have: the table rarely
  // grows, which would look every name up again.
  std::size_t size = kFirstTableSize;
  while (size < jumps.size())
    size *= 2;
  slots_.assign(size, 0);
  nameStart_.push_back(0);
  jumpEnds_.reserve(2 * jumps.size());
  // A batch's slots are fetched while the batch before it is looked up.
  BatchHashes batches[2];
  hashBatch(jumps, 0, batches[0]);
  for (std::size_t base = 0, b = 0; base < jumps.size(); base += kBatch, b ^= 1) {
    if (base + kBatch < jumps.size()) hashBatch(jumps, base + kBatch, batches[b ^ 1]);
    const BatchHashes& hashes = batches[b];
    const std::size_t count = std::min(kBatch, jumps.size() - base);
    for (std::size_t k = 0; k < count; ++k) {
      const Jump& jump = jumps[base + k];
      if (hashes.newFirst[k]) {
        jumpEnds_.push_back(endpointFor(jump.first, hashes.first[k]));
      } else {
        jumpEnds_.push_back(jumpEnds_[jumpEnds_.size() - 2]);
      }
      jumpEnds_.push_back(endpointFor(jump.second, hashes.second[k]));
    }
  }
  positions_.resize(nameStart_.size() - 1);
  found_.assign(nameStart_.size() - 1, 0);
}

void JumpGraph::hashBatch(const std::vector<Jump>& jumps, std::size_t base,
                          BatchHashes& hashes) const {
  const std::size_t count = std::min(kBatch, jumps.size() - base);
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t j = base + k;
    // The jumps of a system usually follow each other: its name is looked up once for them all.
    hashes.newFirst[k] = j == 0 || jumps[j].first != jumps[j - 1].first;
    if (hashes.newFirst[k]) {
      hashes.first[k] = hashOf(jumps[j].first);
      prefetchSlot(hashes.first[k]);
    }
    hashes.second[k] = hashOf(jumps[j].second);
    prefetchSlot(hashes.second[k]);
  }
}

std::uint32_t JumpGraph::endpointFor(std::string_view name, std::size_t hash) {
  std::uint64_t* slot = &slotOf(name, hash);
  if (*slot != 0) return endpointIn(*slot);
  const std::size_t count = nameStart_.size() - 1;
  if (count >= kNone - 1) {
    throw Error(Error::Kind::kTooLarge, "too many distinct names in the jumps", {},
                fmt::format("{}", count));
  }
  names_.append(name);
  nameStart_.push_back(names_.size());
  *slot = slotValue(hash, static_cast<std::uint32_t>(count));
  if (2 * (count + 1) > slots_.size()) growTable();
  return static_cast<std::uint32_t>(count);
}

void JumpGraph::fillFilter() {
  std::size_t bits = 1 << 12;
  while (bits < 16 * found_.size())
    bits *= 2;
  filter_.assign(bits / 64, 0);
  for (std::uint32_t e = 0; e < found_.size(); ++e) {
    const std::size_t bit = hashOf(name(e)) & (bits - 1);
    filter_[bit / 64] |= std::uint64_t{1} << (bit % 64);
  }
}

void JumpGraph::findSystems(const std::vector<StarSystem>& systems,
                            const Array<std::size_t>& hashes) {
  systemEndpoint_.assign(systems.size(), kNone);
  const std::size_t filterMask = filter_.size() * 64 - 1;
  // Each half of the systems on a thread of its own: the table is only read, and each writes
  // only its own systems' entries.
  inTwoHalves(0, systems.size(), [&](int, std::size_t from, std::size_t to) {
    // Looked up a batch at a time: the table's slots for the whole batch are fetched together.
    std::size_t candidates[kBatch];
    for (std::size_t base = from; base < to; base += kBatch) {
      const std::size_t end = std::min(base + kBatch, to);
      std::size_t count = 0;
      for (std::size_t i = base; i < end; ++i) {
        const std::size_t bit = hashes[i] & filterMask;
        if ((filter_[bit / 64] & (std::uint64_t{1} << (bit % 64))) == 0) continue;
        prefetchSlot(hashes[i]);
        candidates[count++] = i;
      }
      for (std::size_t k = 0; k < count; ++k) {
        const std::size_t i = candidates[k];
        const std::uint64_t slot = slotOf(systems[i].name, hashes[i]);
        if (slot != 0) systemEndpoint_[i] = endpointIn(slot);
      }
    }
  });
}

void JumpGraph::keepFirstOfEachName(const std::vector<StarSystem>& systems,
                                    const std::string& file) {
  for (std::size_t i = 0; i < systems.size(); ++i) {
    std::uint32_t& e = systemEndpoint_[i];
    if (e == kNone) continue;
    if (found_[e] != 0) {
      e = kNone;  // a later system of the same name
      continue;
    }
    found_[e] = 1;
    positions_[e] = {systems[i].x, systems[i].y, systems[i].z};
  }
  for (std::uint32_t e = 0; e < found_.size(); ++e) {
    if (found_[e] == 0) {
      throw Error(Error::Kind::kInvalidValue, "a jump names a system that is not in the sector",
                  {file, {}}, std::string(name(e)));
    }
  }
}

// Rows of a table in system order then visit the endpoints' data in order too.
void JumpGraph::numberBySystem() {
  std::vector<std::uint32_t> renumbered(found_.size());
  std::uint32_t next = 0;
  for (std::uint32_t& endpoint : systemEndpoint_) {
    if (endpoint == kNone) continue;
    renumbered[endpoint] = next;
    endpoint = next++;
  }
  for (std::uint32_t& end : jumpEnds_)
    end = renumbered[end];
  std::string names(names_.size(), '\0');
  Array<std::size_t> nameStart(nameStart_.size());
  Array<CellPosition3> positions(positions_.size());
  std::vector<std::uint32_t> old(found_.size());
  for (std::uint32_t e = 0; e < old.size(); ++e)
    old[renumbered[e]] = e;
  for (std::uint32_t e = 0; e < old.size(); ++e) {
    const std::string_view oldName = name(old[e]);
    nameStart[e + 1] = nameStart[e] + oldName.size();
    names.replace(nameStart[e], oldName.size(), oldName);
    positions[e] = positions_[old[e]];
  }
  names_ = std::move(names);
  nameStart_ = std::move(nameStart);
  positions_ = std::move(positions);
}

void JumpGraph::prefetchSlot(std::size_t hash) const {
  __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
}

const std::uint64_t& JumpGraph::slotOf(std::string_view name, std::size_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  const std::uint64_t tag = static_cast<std::uint64_t>(hash) & kTagMask;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const std::uint64_t slot = slots_[i];
    if (slot == 0 || ((slot & kTagMask) == tag && this->name(endpointIn(slot)) == name)) {
      return slots_[i];
    }
  }
}

void JumpGraph::growTable() {
  Array<std::uint64_t> old = std::move(slots_);
  slots_.assign(2 * old.size(), 0);
  for (const std::uint64_t slot : old) {
    if (slot == 0) continue;
    const std::string_view slotName = name(endpointIn(slot));
    slotOf(slotName, hashOf(slotName)) = slot;
  }
}

std::int64_t JumpGraph::distance(std::size_t jump) const {
  return distance(jumpEnds_[2 * jump], jumpEnds_[2 * jump + 1]);
}

std::int64_t JumpGraph::distance(std::uint32_t a, std::uint32_t b) const {
  return roundedDistance(positions_[a], positions_[b]);
}

JumpGraph::Link JumpGraph::linkTo(std::uint32_t other, std::int64_t distance) const {
  return {nameStart_[other], nameStart_[other + 1] - nameStart_[other], distance};
}

std::uint32_t JumpGraph::endpointOf(std::size_t system) const {
  return systemEndpoint_.empty() ? kNone : systemEndpoint_[system];
}

JumpGraph::Links JumpGraph::links() const {
  Links links;
  links.start.assign(found_.size() + 1, 0);
  for (const std::uint32_t end : jumpEnds_)
    ++links.start[end + 1];
  for (std::size_t e = 1; e < links.start.size(); ++e)
    links.start[e] += links.start[e - 1];
  links.all.resize(jumpEnds_.size());
  Array<std::size_t> next(links.start.begin(), links.start.end() - 1);
  // Each thread fills the links of its half of the endpoints, each in jump order.
  inTwoHalves(0, found_.size(), [&](int, std::size_t from, std::size_t to) {
    const auto mine = [from, to](std::uint32_t endpoint) {
      return endpoint >= from && endpoint < to;
    };
    for (std::size_t j = 0; j < jumpEnds_.size(); j += 2) {
      if (j + 2 * kBatch + 1 < jumpEnds_.size()) {
        // A jump's second end lies anywhere: its data is fetched ahead.
        const std::uint32_t ahead = jumpEnds_[j + 2 * kBatch + 1];
        __builtin_prefetch(&positions_[ahead]);
        __builtin_prefetch(&nameStart_[ahead]);
        if (mine(ahead)) __builtin_prefetch(&next[ahead]);
      }
      const std::uint32_t a = jumpEnds_[j];
      const std::uint32_t b = jumpEnds_[j + 1];
      if (!mine(a) && !mine(b)) continue;
      const std::int64_t d = distance(a, b);
      if (mine(a)) links.all[next[a]++] = linkTo(b, d);
      if (mine(b)) links.all[next[b]++] = linkTo(a, d);
    }
  });
  return links;
}

}  // namespace corv
