// The structure edits of SectorDocument: jump routes, systems added and deleted, positions and
// stars.
#include <fmt/format.h>

#include <algorithm>
#include <sstream>
#include <unordered_set>
#include <utility>

#include "common/error.h"
#include "names/name_rules.h"
#include "sector/document_state.h"
#include "sector/sector_document.h"
#include "sector/system_values.h"

namespace corv {
namespace {

// Turns the answer of a problem check into an exception, and does nothing when there is no
// problem. The editing methods call it before they push a step, so a refused edit adds none.
void refuse(const std::optional<std::string>& problem, std::string value) {
  if (problem) throw Error(Error::Kind::kInvalidValue, *problem, {}, std::move(value));
}

std::string positionText(const CellPosition3& position) {
  return fmt::format("({},{},{})", position[0], position[1], position[2]);
}

std::string starsText(const std::vector<std::string>& stars) {
  std::string text;
  for (const std::string& type : stars)
    text += (text.empty() ? "" : ", ") + type;
  return text;
}

}  // namespace

// Callers count systems by index while the jumps are kept by slot, so the index becomes a slot for
// the lookup and each partner's slot becomes an index again. An end without a slot has no index to
// give and is left out.
std::vector<std::size_t> SectorDocument::linkedSystems(std::size_t system) const {
  const State& state = *state_;
  std::vector<std::size_t> linked;
  for (const std::size_t slot : state.jumps().partnersOf(state.slotOf(system))) {
    if (slot != JumpTable::kNoSlot) linked.push_back(state.indexOrSize(slot));
  }
  return linked;
}

std::int64_t SectorDocument::distance(std::size_t a, std::size_t b) const {
  const SystemShape from = state_->shapeOf(state_->slotOf(a));
  const SystemShape to = state_->shapeOf(state_->slotOf(b));
  return roundedDistance(CellPosition3{from.x, from.y, from.z}, CellPosition3{to.x, to.y, to.z});
}

std::optional<std::string> SectorDocument::linkProblem(std::size_t a, std::size_t b) const {
  const State& state = *state_;
  const std::size_t slotA = state.slotOf(a);
  const std::size_t slotB = state.slotOf(b);
  if (a == b) return "A system cannot be linked to itself.";
  if (!state.jumps().between(slotA, slotB).empty()) {
    return fmt::format("{} and {} are linked already.", state.nameOf(slotA), state.nameOf(slotB));
  }
  // A jump finds its systems by name and counts for the first one that bears it. With systems 2
  // and 5 both named Nova, a link to 5 would join 2, so 5 is refused and 2 is accepted.
  for (const std::size_t index : {a, b}) {
    if (!state.firstOfItsName(index)) {
      const std::string& name = state.nameOf(state.slotOf(index));
      return fmt::format(
          "Another system before this {} bears its name, and a link would join that "
          "one: rename this one first.",
          name);
    }
  }
  return std::nullopt;
}

void SectorDocument::link(std::size_t a, std::size_t b) {
  refuse(linkProblem(a, b), {});
  // The lower index goes first, so link(5, 2) and link(2, 5) make the same step with the same
  // label. The swap has to come before the slots and names are read.
  if (b < a) std::swap(a, b);
  State& state = *state_;
  SectorEdit edit{SectorEdit::Target::kLink, state.slotOf(a)};
  edit.ends = {state.slotOf(a), state.slotOf(b)};
  edit.systemName = state.nameOf(edit.ends.first) + " and " + state.nameOf(edit.ends.second);
  state.push(std::move(edit), false);
}

std::optional<std::string> SectorDocument::unlinkProblem(std::size_t a, std::size_t b) const {
  const State& state = *state_;
  const std::size_t slotA = state.slotOf(a);
  const std::size_t slotB = state.slotOf(b);
  if (a == b || state.jumps().between(slotA, slotB).empty())
    return fmt::format("No jump route joins {} and {}.", state.nameOf(slotA), state.nameOf(slotB));
  return std::nullopt;
}

// One step takes out all the jumps that between finds for the pair. The label keeps the caller's
// order, as nothing is swapped here.
void SectorDocument::unlink(std::size_t a, std::size_t b) {
  refuse(unlinkProblem(a, b), {});
  State& state = *state_;
  SectorEdit edit{SectorEdit::Target::kUnlink, state.slotOf(a)};
  edit.jumps = state.jumps().between(state.slotOf(a), state.slotOf(b));
  edit.systemName = state.nameOf(state.slotOf(a)) + " and " + state.nameOf(state.slotOf(b));
  state.push(std::move(edit), false);
}

// Gives the first problem found, in the order name, position, stars. Stars left out are no
// problem, since addSystem then draws them, but a list that is given and empty is refused by
// starsProblem.
std::optional<std::string> SectorDocument::addProblem(const NewSystem& system) const {
  if (std::optional<std::string> problem = newNameProblem(system.name))
    return "The name " + *problem + ".";
  if (state_->uses().contains(system.name))
    return "Another system of the sector is already named " + system.name + ".";
  if (auto problem = positionProblem(system.position)) return problem;
  if (system.stars) return starsProblem(*system.stars);
  return std::nullopt;
}

std::size_t SectorDocument::addSystem(NewSystem system) {
  refuse(addProblem(system), system.name);
  State& state = *state_;
  // Drawn only once the checks have passed, so a refused system takes nothing from the random
  // generator.
  std::vector<std::string> stars = system.stars ? std::move(*system.stars) : drawStars();
  const auto& [x, y, z] = system.position;
  // The next free slot, read before the push. Deleted systems still count: with 10 slots, 2 of
  // them deleted, the new system gets slot 10 but index 8.
  SectorEdit edit{SectorEdit::Target::kAdd, state.systems.slotCount()};
  // Copied before the next statement moves the name out of system.
  edit.systemName = system.name;
  edit.added = std::make_shared<const StarSystem>(state.base->params, std::move(system.name), x, y,
                                                  z, std::move(stars));
  state.jumps();  // from now on the jumps are listed by slot, which knows the systems added
  state.push(std::move(edit), false);
  return size() - 1;
}

std::vector<std::string> SectorDocument::drawStars() {
  std::ostringstream unused;  // the generator's "Made a black hole" lines
  return StarSystem::drawStars(state_->random, unused);
}

// Deletes all the given systems as one step, together with the jumps that touch them. The indexes
// may come in any order and repeat: once they are slots, they are sorted and each is kept once, as
// SlotOrder::remove needs them ascending and would count a repeated one twice.
void SectorDocument::deleteSystems(std::span<const std::size_t> systems) {
  State& state = *state_;
  std::vector<std::size_t> slots;
  slots.reserve(systems.size());
  for (const std::size_t system : systems)
    slots.push_back(state.slotOf(system));
  std::sort(slots.begin(), slots.end());
  slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
  // An empty request leaves no step in the history.
  if (slots.empty()) return;
  // Judged after repeats are gone, so indexes {3, 3} count as one system and the label bears its
  // name.
  const bool one = slots.size() == 1;
  SectorEdit edit{SectorEdit::Target::kDelete, one ? slots.front() : JumpTable::kNoSlot};
  edit.systemName = one ? state.nameOf(slots.front()) : fmt::format("{} systems", slots.size());
  // Must come before slots is moved into the edit, which leaves nothing to look up.
  edit.jumps = state.jumps().touching(std::unordered_set<std::size_t>(slots.begin(), slots.end()));
  edit.slots = std::move(slots);
  state.push(std::move(edit), false);
}

std::optional<std::string> SectorDocument::moveProblem(std::size_t system,
                                                       const CellPosition3& position) const {
  // The slot is not used: the answer itself rests on the position alone, and other systems
  // standing there are not looked at.
  state_->slotOf(system);
  return positionProblem(position);
}

void SectorDocument::move(std::size_t system, const CellPosition3& position) {
  refuse(moveProblem(system, position), positionText(position));
  const std::size_t slot = state_->slotOf(system);
  // Starts from the whole present shape and replaces the coordinates alone, so the stars go into
  // the new shape unchanged.
  SystemShape shape = state_->shapeOf(slot);
  shape.x = position[0];
  shape.y = position[1];
  shape.z = position[2];
  state_->pushShape(SectorEdit::Target::kMove, slot, std::move(shape));
}

std::optional<std::string> SectorDocument::starsEditProblem(
    std::size_t system, const std::vector<std::string>& stars) const {
  state_->slotOf(system);
  return starsProblem(stars);
}

void SectorDocument::setStars(std::size_t system, std::vector<std::string> stars) {
  // The error text is made from the list here, before it is moved into the shape below.
  refuse(starsEditProblem(system, stars), starsText(stars));
  const std::size_t slot = state_->slotOf(system);
  SystemShape shape = state_->shapeOf(slot);
  shape.stars = std::move(stars);
  state_->pushShape(SectorEdit::Target::kStars, slot, std::move(shape));
}

}  // namespace corv
