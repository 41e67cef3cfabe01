#include "sector/jump_table.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace corv {
namespace {

// The slot each name of `jumps` stands for: the first system that bears it.
std::unordered_map<std::string_view, std::size_t> firstSystemOfNames(
    const std::vector<StarSystem>& systems, const std::vector<Jump>& jumps) {
  std::unordered_map<std::string_view, std::size_t> slots;
  for (const Jump& jump : jumps) {
    slots.emplace(jump.first, JumpTable::kNoSlot);
    slots.emplace(jump.second, JumpTable::kNoSlot);
  }
  for (std::size_t i = 0; i < systems.size(); ++i) {
    const auto found = slots.find(systems[i].name);
    if (found != slots.end() && found->second == JumpTable::kNoSlot) found->second = i;
  }
  return slots;
}

}  // namespace

JumpTable::JumpTable(const std::vector<StarSystem>& systems, const std::vector<Jump>& jumps)
    : baseCount_(jumps.size()), start_(systems.size() + 1, 0), order_(jumps.size()) {
  const auto slots = firstSystemOfNames(systems, jumps);
  ends_.reserve(jumps.size());
  for (const Jump& jump : jumps)
    ends_.emplace_back(slots.at(jump.first), slots.at(jump.second));
  // Counting sort of the jumps by each of their ends.
  const auto eachEnd = [this](auto visit) {
    for (std::size_t jump = 0; jump < ends_.size(); ++jump) {
      const auto [a, b] = ends_[jump];
      if (a != kNoSlot) visit(a, jump);
      if (b != kNoSlot && b != a) visit(b, jump);
    }
  };
  eachEnd([this](std::size_t slot, std::size_t) { ++start_[slot + 1]; });
  for (std::size_t s = 1; s < start_.size(); ++s)
    start_[s] += start_[s - 1];
  byEnd_.resize(start_.back());
  std::vector<std::size_t> next(start_.begin(), start_.end() - 1);
  eachEnd([&](std::size_t slot, std::size_t jump) { byEnd_[next[slot]++] = jump; });
}

JumpTable::Ends JumpTable::ends(std::size_t jump) const {
  return ends_.at(jump);
}

std::span<const std::size_t> JumpTable::baseJumpsOf(std::size_t slot) const {
  if (slot + 1 >= start_.size()) return {};
  return std::span<const std::size_t>(byEnd_).subspan(start_[slot],
                                                      start_[slot + 1] - start_[slot]);
}

template <typename Visit>
void JumpTable::forEachLiveOf(std::size_t slot, Visit visit) const {
  for (const std::size_t jump : baseJumpsOf(slot)) {
    if (order_.isLive(jump)) visit(jump);
  }
  for (std::size_t jump = baseCount_; jump < ends_.size(); ++jump) {
    if ((ends_[jump].first == slot || ends_[jump].second == slot) && order_.isLive(jump))
      visit(jump);
  }
}

std::vector<std::size_t> JumpTable::between(std::size_t a, std::size_t b) const {
  std::vector<std::size_t> found;
  forEachLiveOf(a, [&](std::size_t jump) {
    const auto [first, second] = ends_[jump];
    if ((first == a && second == b) || (first == b && second == a)) found.push_back(jump);
  });
  return found;
}

std::vector<std::size_t> JumpTable::touching(const std::unordered_set<std::size_t>& slots) const {
  std::vector<std::size_t> found;
  for (const std::size_t slot : slots) {
    for (const std::size_t jump : baseJumpsOf(slot)) {
      if (order_.isLive(jump)) found.push_back(jump);
    }
  }
  for (std::size_t jump = baseCount_; jump < ends_.size(); ++jump) {
    if ((slots.contains(ends_[jump].first) || slots.contains(ends_[jump].second)) &&
        order_.isLive(jump)) {
      found.push_back(jump);
    }
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

std::vector<std::size_t> JumpTable::partnersOf(std::size_t slot) const {
  std::vector<std::size_t> partners;
  forEachLiveOf(slot, [&](std::size_t jump) {
    const auto [a, b] = ends_[jump];
    partners.push_back(a == slot ? b : a);
  });
  return partners;
}

std::size_t JumpTable::link(std::size_t a, std::size_t b) {
  ends_.emplace_back(a, b);
  return order_.append();
}

void JumpTable::dropLast() {
  order_.dropLast();
  ends_.pop_back();
}

}  // namespace corv
