/*
 * Holds an edited sector as a base that never changes plus small overlays keyed by slot. A system
 * keeps its slot for good, while its index shifts as others are deleted; queries look in an
 * overlay first and fall back to the original, and the current... methods turn slots into indexes.
 * Edits enter through push or mergeIntoOpenStep, which record a step and hand it to apply; the
 * same apply run backward puts the earlier state back. The jump table, the name counts and the
 * factions by index are built on demand, then kept up to date or dropped by later edits.
 */
#include "sector/document_state.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "common/error.h"

namespace corv {
namespace {

// Any target but kGameMasterNote yields the players' note; apply passes only the two note targets.
std::string& noteIn(SystemNotes& notes, SectorEdit::Target target) {
  return target == SectorEdit::Target::kGameMasterNote ? notes.gm : notes.players;
}

SystemShape shapeFrom(const StarSystem& system) {
  return {system.x, system.y, system.z, system.stars};
}

void reshape(StarSystem& system, const SystemShape& shape) {
  system.x = shape.x;
  system.y = shape.y;
  system.z = shape.z;
  // mapPos and nStars repeat what the place and the star list say, so they must change together
  // with them.
  system.mapPos = {shape.x, shape.y};
  system.stars = shape.stars;
  system.nStars = static_cast<std::int64_t>(shape.stars.size());
}

// The jumps of `base` with the names of renamed systems replaced. A jump names the first system
// of a name, so only a rename of that system changes it.
std::vector<Jump> renamedJumps(const KeptSector& base,
                               const std::map<std::size_t, std::string>& renamed) {
  if (renamed.empty()) return base.jumps;
  std::unordered_set<std::string_view> oldNames;
  for (const auto& [system, name] : renamed)
    oldNames.insert(base.systems[system].name);
  // The first system of a name decides. With "Vega" at 0 and 3, renaming 3 to "Sol" maps Vega to
  // Vega and leaves the jumps alone, while renaming 0 maps Vega to Sol.
  std::unordered_map<std::string_view, std::string_view> newNames;
  for (std::size_t i = 0; i < base.systems.size(); ++i) {
    const std::string_view old = base.systems[i].name;
    if (!oldNames.contains(old) || newNames.contains(old)) continue;
    const auto found = renamed.find(i);
    newNames.emplace(old, found != renamed.end() ? std::string_view(found->second) : old);
  }
  std::vector<Jump> jumps = base.jumps;
  // Each end is looked up once by its old name, so swapped names come out right: if A becomes B
  // and B becomes A, the jump A-B becomes B-A.
  for (Jump& jump : jumps) {
    for (std::string* end : {&jump.first, &jump.second}) {
      const auto found = newNames.find(*end);
      if (found != newNames.end()) *end = std::string(found->second);
    }
  }
  return jumps;
}

// `list` with the members of the slots `order` keeps, by their index now.
FactionList byIndex(const FactionList& list, const SlotOrder& order) {
  FactionList indexed(order.size());
  // Added in id order so that each faction keeps its id, which assign relies on below.
  for (FactionId id = 1; id <= list.count(); ++id)
    indexed.add(list.faction(id));
  // Counts live slots only: with slots 0 to 2 and slot 1 deleted, slot 2 gets index 1.
  std::size_t index = 0;
  order.forEachLive([&](std::size_t slot) {
    if (slot < list.systemCount() && list.memberOf(slot) != kNoFaction)
      indexed.assign(index, list.memberOf(slot));
    ++index;
  });
  return indexed;
}

}  // namespace

// The later initializers read `base`, so it has to stay declared before them, and `sector` must
// not be null.
SectorDocument::State::State(std::shared_ptr<const KeptSector> sector, std::uint64_t drawSeed)
    : base(std::move(sector)),
      systems(base->systems.size()),
      factions(std::make_shared<const FactionList>(base->factions)),
      random(drawSeed) {}

std::size_t SectorDocument::State::slotOf(std::size_t index) const {
  if (index >= size()) {
    throw Error(Error::Kind::kInvalidValue,
                fmt::format("the sector has {} systems; there is no system {}", size(), index));
  }
  return systems.slotAt(index);
}

std::size_t SectorDocument::State::indexOrSize(std::size_t slot) const {
  return systems.indexOf(slot).value_or(size());
}

// With 100 systems in the base, slot 102 is added[2]. Works for deleted slots too, whose data
// stays for undo.
const StarSystem& SectorDocument::State::original(std::size_t slot) const {
  return slot < baseSize() ? base->systems[slot] : *added.at(slot - baseSize());
}

const std::string& SectorDocument::State::nameOf(std::size_t slot) const {
  const auto found = renamed.find(slot);
  return found != renamed.end() ? found->second : original(slot).name;
}

SystemShape SectorDocument::State::shapeOf(std::size_t slot) const {
  const auto found = reshaped.find(slot);
  return found != reshaped.end() ? found->second : shapeFrom(original(slot));
}

StarSystem SectorDocument::State::systemOf(std::size_t slot) const {
  StarSystem system = original(slot);
  const auto found = reshaped.find(slot);
  if (found != reshaped.end()) reshape(system, found->second);
  const auto name = renamed.find(slot);
  if (name != renamed.end()) system.name = name->second;
  return system;
}

std::vector<StarSystem> SectorDocument::State::currentSystems() const {
  // The live runs of the base's list copied whole, then the systems added; the few edited
  // systems are then changed in place.
  std::vector<StarSystem> now;
  now.reserve(size());
  const auto& baseSystems = base->systems;
  systems.forEachLiveRun([&](std::size_t first, std::size_t last) {
    // A run is half open and may cross from the base into the added systems: with a base of 100,
    // the run 90 to 103 copies base systems 90 to 99, then added[0] to added[2].
    const std::size_t baseLast = std::min(last, baseSize());
    if (first < baseLast) {
      now.insert(now.end(), baseSystems.begin() + static_cast<std::ptrdiff_t>(first),
                 baseSystems.begin() + static_cast<std::ptrdiff_t>(baseLast));
    }
    for (std::size_t slot = std::max(first, baseSize()); slot < last; ++slot)
      now.push_back(*added[slot - baseSize()]);
  });
  // Overlays keep their entries for deleted slots, so that undoing the deletion brings the edits
  // back. Such slots have no index and are skipped here.
  for (const auto& [slot, shape] : reshaped) {
    if (const auto index = systems.indexOf(slot)) reshape(now[*index], shape);
  }
  for (const auto& [slot, name] : renamed) {
    if (const auto index = systems.indexOf(slot)) now[*index].name = name;
  }
  return now;
}

// The base's notes of systems beyond its list are none of the document's.
SystemNotes SectorDocument::State::baseNotesOf(std::size_t slot) const {
  return slot < baseSize() ? base->notes.notesOf(slot) : SystemNotes{};
}

SystemNotes SectorDocument::State::notesOf(std::size_t slot) const {
  const auto found = editedNotes.find(slot);
  // An entry holds both notes of a system and replaces the base's pair whole, so an emptied note
  // hides the base's text.
  return found != editedNotes.end() ? found->second : baseNotesOf(slot);
}

SectorNotes SectorDocument::State::currentNotes() const {
  SectorNotes now;
  const auto take = [&](std::size_t slot, const SystemNotes& notes) {
    if (const auto index = systems.indexOf(slot)) now.set(*index, notes);
  };
  // Merges two lists in rising slot order, the edited entry winning where both have one. With base
  // notes at 2 and 5 and edits at 3 and 5, it takes 2 from the base, then 3 and 5 from the edits.
  auto edited = editedNotes.begin();
  const auto takeEditedBefore = [&](std::size_t slot) {
    for (; edited != editedNotes.end() && edited->first < slot; ++edited)
      take(edited->first, edited->second);
  };
  for (const auto& [slot, notes] : base->notes) {
    if (slot >= baseSize()) break;
    takeEditedBefore(slot);
    if (edited != editedNotes.end() && edited->first == slot) continue;
    take(slot, notes);
  }
  // Every slot is below slotCount(), so this takes all the edits still left.
  takeEditedBefore(systems.slotCount());
  return now;
}

FactionId SectorDocument::State::factionOf(std::size_t slot) const {
  return slot < factions->systemCount() ? factions->memberOf(slot) : kNoFaction;
}

FactionList SectorDocument::State::sizedFactions() const {
  const std::size_t slots = systems.slotCount();
  if (factions->systemCount() == slots) return *factions;
  if (factions->empty()) return FactionList(slots);
  // Systems added since the list was made: they have no faction.
  FactionList grown(slots);
  // Adding a system leaves the faction list as it was, hence shorter than the slots. The copy adds
  // the factions in id order, which keeps the ids valid for the members assigned next.
  for (FactionId id = 1; id <= factions->count(); ++id)
    grown.add(factions->faction(id));
  for (std::size_t slot = 0; slot < factions->systemCount() && slot < slots; ++slot) {
    if (factions->memberOf(slot) != kNoFaction) grown.assign(slot, factions->memberOf(slot));
  }
  return grown;
}

const FactionList& SectorDocument::State::currentFactions() const {
  if (factions->empty()) return *factions;
  // With no slot deleted and the list covering them all, index and slot are the same number and
  // the list can be given out as it is.
  if (systems.size() == systems.slotCount() && factions->systemCount() == systems.slotCount())
    return *factions;
  // The reference returned lasts only until the next apply, which drops this copy.
  if (!indexedFactions) indexedFactions = byIndex(*factions, systems);
  return *indexedFactions;
}

// Building from the base is right however late it happens, because each edit of the jumps itself
// comes through here first. It changes a member inside a const method without a lock, so
// concurrent callers need their own.
JumpTable& SectorDocument::State::jumps() const {
  if (!jumpTable) jumpTable = std::make_unique<JumpTable>(base->systems, base->jumps);
  return *jumpTable;
}

std::vector<Jump> SectorDocument::State::currentJumps() const {
  // Without the table no edit has changed a jump, nor a slot's index.
  if (!jumpTable) return renamedJumps(*base, renamed);
  std::vector<Jump> now;
  now.reserve(jumpTable->order().size());
  const auto renamedTo = [this](std::size_t slot) -> const std::string* {
    const auto found = renamed.find(slot);
    return found != renamed.end() ? &found->second : nullptr;
  };
  jumpTable->order().forEachLive([&](std::size_t jump) {
    const auto [a, b] = jumpTable->ends(jump);
    // Numbers from the base's jump count upward are routes linked by edits. The table has only
    // their end slots, so their names are looked up now.
    if (jump >= base->jumps.size()) {
      now.push_back({nameOf(a), nameOf(b)});
      return;
    }
    // A jump of the base names its systems as the base does, unless they were renamed (and a
    // name no system has stays); the systems themselves, scattered in memory, are not visited.
    now.push_back(base->jumps[jump]);
    if (renamed.empty()) return;
    if (const std::string* name = renamedTo(a)) now.back().first = *name;
    if (const std::string* name = renamedTo(b)) now.back().second = *name;
  });
  return now;
}

// Counts the live systems under their present names, so a first call at any point in the history
// starts out right.
std::unordered_map<std::string, std::size_t>& SectorDocument::State::uses() const {
  if (!nameUses) {
    nameUses.emplace();
    nameUses->reserve(size());
    systems.forEachLive([&](std::size_t slot) { ++(*nameUses)[nameOf(slot)]; });
  }
  return *nameUses;
}

void SectorDocument::State::countName(const std::string& name, int change) {
  // Without a table there is nothing to keep up: uses() will count the state as it then is.
  if (!nameUses) return;
  auto& counts = *nameUses;
  if (change > 0) {
    ++counts[name];
  } else if (--counts[name] == 0) {
    counts.erase(name);
  }
}

bool SectorDocument::State::firstOfItsName(std::size_t index) const {
  const std::string& name = nameOf(systems.slotAt(index));
  // at() finds the name because the system asked about is live. With "Vega" at indexes 1 and 4,
  // the scan below gives true for 1 and false for 4.
  if (uses().at(name) == 1) return true;
  // Only a sector read with repeated names gets here.
  for (std::size_t before = 0; before < index; ++before) {
    if (nameOf(systems.slotAt(before)) == name) return false;
  }
  return true;
}

void SectorDocument::State::setName(std::size_t slot, const std::string& name) {
  // Counted before the overlay changes, while nameOf still gives the old name.
  countName(nameOf(slot), -1);
  countName(name, +1);
  // Going back to the original name removes the entry, so an empty `renamed` means no name
  // differs, which the jump methods use as a shortcut.
  if (name == original(slot).name) {
    renamed.erase(slot);
  } else {
    renamed[slot] = name;
  }
}

void SectorDocument::State::setNote(std::size_t slot, SectorEdit::Target target,
                                    const std::string& text) {
  SystemNotes entry = notesOf(slot);
  noteIn(entry, target) = text;
  // Compared with the base and not with empty text: clearing a note the base has must leave an
  // entry, or the base's note would show again.
  if (entry == baseNotesOf(slot)) {
    editedNotes.erase(slot);
  } else {
    editedNotes[slot] = std::move(entry);
  }
}

void SectorDocument::State::setShape(std::size_t slot, const SystemShape& shape) {
  if (shape == shapeFrom(original(slot))) {
    reshaped.erase(slot);
  } else {
    reshaped[slot] = shape;
  }
}

// Steps hold whole values for both sides, not differences, so undoing is setting the `before`
// value. This changes the state only; `history` and `done` are the caller's to keep in step.
void SectorDocument::State::apply(const SectorEdit& edit, bool forward) {
  indexedFactions.reset();
  const std::string& value = forward ? edit.after : edit.before;
  switch (edit.target) {
    case SectorEdit::Target::kFactions:
      factions = forward ? edit.factionsAfter : edit.factionsBefore;
      return;
    case SectorEdit::Target::kName:
      setName(edit.system, value);
      return;
    case SectorEdit::Target::kGameMasterNote:
    case SectorEdit::Target::kPlayersNote:
      setNote(edit.system, edit.target, value);
      return;
    default:
      applyStructure(edit, forward);
  }
}

void SectorDocument::State::applyStructure(const SectorEdit& edit, bool forward) {
  // Rises on undo as well as redo, so it never returns to an earlier value when the structure
  // does.
  ++structureChanges;
  switch (edit.target) {
    case SectorEdit::Target::kLink:
      if (forward) {
        jumps().link(edit.ends.first, edit.ends.second);
      } else {
        // Steps are undone in reverse order, so the route this step linked is the last in the
        // table again.
        jumps().dropLast();
      }
      return;
    case SectorEdit::Target::kUnlink:
      if (forward) {
        jumps().remove(edit.jumps);
      } else {
        jumps().restore(edit.jumps);
      }
      return;
    case SectorEdit::Target::kAdd:
      if (forward) {
        // The slot and its entry in `added` are made and dropped together; original() finds an
        // added system by its distance from the base's size.
        systems.append();
        added.push_back(edit.added);
        countName(edit.added->name, +1);
      } else {
        countName(edit.added->name, -1);
        systems.dropLast();
        added.pop_back();
      }
      return;
    case SectorEdit::Target::kDelete:
      // nameOf does not ask whether a slot is live, so the names can be counted before the slots
      // change in either direction.
      for (const std::size_t slot : edit.slots)
        countName(nameOf(slot), forward ? -1 : +1);
      if (forward) {
        systems.remove(edit.slots);
        jumps().remove(edit.jumps);
      } else {
        systems.restore(edit.slots);
        jumps().restore(edit.jumps);
      }
      return;
    case SectorEdit::Target::kMove:
    case SectorEdit::Target::kStars:
      setShape(edit.system, forward ? edit.shapeAfter : edit.shapeBefore);
      return;
    default:
      return;
  }
}

void SectorDocument::State::pushFactions(FactionList after, std::string label, std::size_t slot) {
  SectorEdit edit{SectorEdit::Target::kFactions, slot, {}, {}, std::move(label)};
  // Both lists are shared and const, so neighbouring steps can hold the same one without copying
  // it.
  edit.factionsBefore = factions;
  edit.factionsAfter = std::make_shared<const FactionList>(std::move(after));
  push(std::move(edit), false);
}

void SectorDocument::State::push(SectorEdit edit, bool open) {
  // A new step discards the undone ones, which can no longer be redone.
  history.resize(done);
  // Stamps are not reused. After steps 1 and 2 and one undo, a new edit gets 3, so it cannot pass
  // for the state saved at 2 although the history is two steps long again.
  edit.stamp = ++lastStamp;
  apply(edit, true);
  history.push_back(std::move(edit));
  ++done;
  stepOpen = open;
}

void SectorDocument::State::pushShape(SectorEdit::Target target, std::size_t slot,
                                      SystemShape after) {
  SectorEdit edit{target, slot};
  edit.shapeBefore = shapeOf(slot);
  // Leaves without a step, which also keeps the undone steps available for redo.
  if (after == edit.shapeBefore) return;
  edit.shapeAfter = std::move(after);
  edit.systemName = nameOf(slot);
  push(std::move(edit), false);
}

bool SectorDocument::State::mergeIntoOpenStep(std::size_t slot, SectorEdit::Target target,
                                              const std::string& text) {
  // Only the newest step can grow, and only with nothing undone after it.
  if (!stepOpen || done == 0 || done != history.size()) return false;
  SectorEdit& last = history.back();
  if (last.system != slot || last.target != target) return false;
  // `before` stays as it was when typing began, so one undo takes back the whole run: "a" typed on
  // to "ab" and "abc" is one step from "a" to "abc".
  last.after = text;
  last.stamp = ++lastStamp;  // the state typed over is gone
  apply(last, true);
  // The apply above has already put the old text back, so the step can go without being undone.
  // The next typing starts a step of its own.
  if (last.after == last.before) {
    history.pop_back();
    --done;
    stepOpen = false;
  }
  return true;
}

}  // namespace corv
