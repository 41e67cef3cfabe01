#include "sector/sector_document.h"

#include <fmt/format.h>

#include <map>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "common/error.h"
#include "names/name_rules.h"
#include "sector/sector_edit.h"

namespace corv {
namespace {

std::string& noteIn(SystemNotes& notes, SectorEdit::Target target) {
  return target == SectorEdit::Target::kGameMasterNote ? notes.gm : notes.players;
}

const std::string& noteIn(const SystemNotes& notes, SectorEdit::Target target) {
  return target == SectorEdit::Target::kGameMasterNote ? notes.gm : notes.players;
}

void requireSystem(std::size_t system, std::size_t size) {
  if (system >= size) {
    throw Error(Error::Kind::kInvalidValue,
                fmt::format("the sector has {} systems; there is no system {}", size, system));
  }
}

}  // namespace

struct SectorDocument::State {
  std::shared_ptr<const KeptSector> base;
  std::map<std::size_t, std::string> renamed;  // only the names that differ from the base's
  // The notes of the systems edited, as they are now (empty where they were cleared); the
  // others' are the base's, which are not copied: they may be most of the document's memory.
  std::map<std::size_t, SystemNotes> editedNotes;
  // The factions now; shared with the undo steps that made this list or start from it.
  std::shared_ptr<const FactionList> factions;
  std::vector<SectorEdit> history;
  std::size_t done = 0;          // the steps of `history` applied now; the rest can be redone
  std::uint64_t lastStamp = 0;   // the latest stamp given to a step; 0 is the start's
  std::uint64_t savedStamp = 0;  // the state last saved
  bool stepOpen = false;         // the last step may take further typing into the same note
  // How many systems bear each name now; made at the first name check, which most documents
  // never need, and kept up to date from then on.
  mutable std::optional<std::unordered_map<std::string, std::size_t>> nameUses;

  const std::string& nameOf(std::size_t system) const {
    const auto found = renamed.find(system);
    return found != renamed.end() ? found->second : base->systems.at(system).name;
  }

  // The base's notes of systems beyond its list are none of the document's.
  SystemNotes baseNotesOf(std::size_t system) const {
    return system < base->systems.size() ? base->notes.notesOf(system) : SystemNotes{};
  }

  SystemNotes notesOf(std::size_t system) const {
    const auto found = editedNotes.find(system);
    return found != editedNotes.end() ? found->second : baseNotesOf(system);
  }

  // The notes as they are now, all of them.
  SectorNotes currentNotes() const {
    SectorNotes now;
    auto edited = editedNotes.begin();
    const auto takeEditedBefore = [&](std::size_t system) {
      for (; edited != editedNotes.end() && edited->first < system; ++edited)
        now.set(edited->first, edited->second);
    };
    for (const auto& [system, notes] : base->notes) {
      if (system >= base->systems.size()) break;
      takeEditedBefore(system);
      if (edited != editedNotes.end() && edited->first == system) continue;
      now.set(system, notes);
    }
    takeEditedBefore(base->systems.size());
    return now;
  }

  std::unordered_map<std::string, std::size_t>& uses() const {
    if (!nameUses) {
      nameUses.emplace();
      nameUses->reserve(base->systems.size());
      for (std::size_t i = 0; i < base->systems.size(); ++i)
        ++(*nameUses)[nameOf(i)];
    }
    return *nameUses;
  }

  void setName(std::size_t system, const std::string& name) {
    if (nameUses) {
      auto& counts = *nameUses;
      if (--counts[nameOf(system)] == 0) counts.erase(nameOf(system));
      ++counts[name];
    }
    if (name == base->systems.at(system).name) {
      renamed.erase(system);
    } else {
      renamed[system] = name;
    }
  }

  void setNote(std::size_t system, SectorEdit::Target target, const std::string& text) {
    SystemNotes entry = notesOf(system);
    noteIn(entry, target) = text;
    if (entry == baseNotesOf(system)) {
      editedNotes.erase(system);
    } else {
      editedNotes[system] = std::move(entry);
    }
  }

  // Applies the state `edit` left (`forward`) or found.
  void apply(const SectorEdit& edit, bool forward) {
    const std::string& value = forward ? edit.after : edit.before;
    if (edit.target == SectorEdit::Target::kFactions) {
      factions = forward ? edit.factionsAfter : edit.factionsBefore;
    } else if (edit.target == SectorEdit::Target::kName) {
      setName(edit.system, value);
    } else {
      setNote(edit.system, edit.target, value);
    }
  }

  // A step from the factions now to `after`, named `label`, about `system` (or the size).
  void pushFactions(FactionList after, std::string label, std::size_t system) {
    SectorEdit edit{SectorEdit::Target::kFactions, system, {}, {}, std::move(label)};
    edit.factionsBefore = factions;
    edit.factionsAfter = std::make_shared<const FactionList>(std::move(after));
    push(std::move(edit), false);
  }

  // A copy of the factions now, sized to the systems (a sector without factions keeps an empty
  // list of none).
  FactionList sizedFactions() const {
    if (factions->systemCount() == base->systems.size()) return *factions;
    return FactionList(base->systems.size());
  }

  std::uint64_t stampNow() const { return done == 0 ? 0 : history[done - 1].stamp; }

  void push(SectorEdit edit, bool open) {
    history.resize(done);
    edit.stamp = ++lastStamp;
    apply(edit, true);
    history.push_back(std::move(edit));
    ++done;
    stepOpen = open;
  }

  // Typing into the note the open step edits: the step takes the new text, and goes when the
  // note is back to what it was before it.
  bool mergeIntoOpenStep(std::size_t system, SectorEdit::Target target, const std::string& text) {
    if (!stepOpen || done == 0 || done != history.size()) return false;
    SectorEdit& last = history.back();
    if (last.system != system || last.target != target) return false;
    last.after = text;
    last.stamp = ++lastStamp;  // the state typed over is gone
    apply(last, true);
    if (last.after == last.before) {
      history.pop_back();
      --done;
      stepOpen = false;
    }
    return true;
  }
};

SectorDocument::SectorDocument(std::shared_ptr<const KeptSector> sector)
    : state_(std::make_unique<State>()) {
  if (!sector) throw Error(Error::Kind::kInvalidValue, "a document needs a sector");
  state_->base = std::move(sector);
  state_->factions = std::make_shared<const FactionList>(state_->base->factions);
}

SectorDocument::~SectorDocument() = default;

std::size_t SectorDocument::size() const {
  return state_->base->systems.size();
}

const std::string& SectorDocument::name(std::size_t system) const {
  return state_->nameOf(system);
}

SystemNotes SectorDocument::notes(std::size_t system) const {
  return state_->notesOf(system);
}

std::optional<std::string> SectorDocument::renameProblem(std::size_t system,
                                                         std::string_view name) const {
  requireSystem(system, size());
  if (name == state_->nameOf(system)) return std::nullopt;
  if (std::optional<std::string> problem = newNameProblem(name))
    return "The name " + *problem + ".";
  if (state_->uses().contains(std::string(name)))
    return "Another system of the sector is already named " + std::string(name) + ".";
  return std::nullopt;
}

std::optional<std::string> SectorDocument::noteTextProblem(std::string_view text) const {
  if (std::optional<std::string> problem = noteProblem(text)) return "The note " + *problem + ".";
  return std::nullopt;
}

void SectorDocument::rename(std::size_t system, std::string name) {
  requireSystem(system, size());
  const std::string& current = state_->nameOf(system);
  if (name == current) return;
  if (std::optional<std::string> problem = renameProblem(system, name))
    throw Error(Error::Kind::kInvalidValue, *problem, {}, name);
  state_->push(SectorEdit{SectorEdit::Target::kName, system, current, std::move(name), current},
               false);
}

void SectorDocument::setNote(std::size_t system, NoteKind kind, std::string text) {
  requireSystem(system, size());
  if (std::optional<std::string> problem = noteTextProblem(text))
    throw Error(Error::Kind::kInvalidValue, *problem, {}, text);
  const SectorEdit::Target target = noteTarget(kind);
  const std::string current = noteIn(state_->notesOf(system), target);
  if (text == current) return;
  if (state_->mergeIntoOpenStep(system, target, text)) return;
  state_->push(SectorEdit{target, system, current, std::move(text), state_->nameOf(system)}, true);
}

void SectorDocument::closeStep() {
  state_->stepOpen = false;
}

const FactionList& SectorDocument::factions() const {
  return *state_->factions;
}

namespace {

void requireFaction(FactionId id, const FactionList& factions, bool noneAllowed) {
  if ((id == kNoFaction && noneAllowed) || (id != kNoFaction && id <= factions.count())) return;
  throw Error(Error::Kind::kInvalidValue,
              fmt::format("the sector has {} factions; there is no faction {}", factions.count(),
                          static_cast<int>(id)));
}

}  // namespace

std::optional<std::string> SectorDocument::factionEditProblem(const Faction& faction,
                                                              FactionId replacing) const {
  const FactionList& list = *state_->factions;
  if (std::optional<std::string> problem = factionProblem(faction))
    return "The faction " + *problem + ".";
  const std::optional<FactionId> named = list.find(faction.name);
  if (named && *named != replacing)
    return "Another faction of the sector is already named " + faction.name + ".";
  if (replacing == kNoFaction && list.count() >= kMaxFactions)
    return fmt::format("A sector holds at most {} factions.", kMaxFactions);
  return std::nullopt;
}

FactionId SectorDocument::addFaction(Faction faction) {
  if (std::optional<std::string> problem = factionEditProblem(faction))
    throw Error(Error::Kind::kInvalidValue, *problem, {}, faction.name);
  FactionList after = state_->sizedFactions();
  std::string label = "Add faction " + faction.name;
  const FactionId id = after.add(std::move(faction));
  state_->pushFactions(std::move(after), std::move(label), size());
  return id;
}

void SectorDocument::changeFaction(FactionId id, Faction faction) {
  requireFaction(id, *state_->factions, false);
  if (std::optional<std::string> problem = factionEditProblem(faction, id))
    throw Error(Error::Kind::kInvalidValue, *problem, {}, faction.name);
  if (faction == state_->factions->faction(id)) return;
  FactionList after = *state_->factions;
  std::string label = "Change faction " + after.faction(id).name;
  after.replace(id, std::move(faction));
  state_->pushFactions(std::move(after), std::move(label), size());
}

void SectorDocument::deleteFaction(FactionId id) {
  requireFaction(id, *state_->factions, false);
  FactionList after = *state_->factions;
  std::string label = "Delete faction " + after.faction(id).name;
  after.remove(id);
  // A sector whose last faction goes has none, as a sector read without any.
  if (after.empty()) after = FactionList();
  state_->pushFactions(std::move(after), std::move(label), size());
}

void SectorDocument::setFaction(std::span<const std::size_t> systems, FactionId id) {
  requireFaction(id, *state_->factions, true);
  for (const std::size_t system : systems)
    requireSystem(system, size());
  const FactionList& now = *state_->factions;
  std::unordered_set<std::size_t> changing;
  for (const std::size_t system : systems) {
    const FactionId current = system < now.systemCount() ? now.memberOf(system) : kNoFaction;
    if (current != id) changing.insert(system);
  }
  if (changing.empty()) return;
  FactionList after = state_->sizedFactions();
  for (const std::size_t system : changing)
    after.assign(system, id);
  const std::size_t only = changing.size() == 1 ? *changing.begin() : size();
  std::string label = only < size() ? "Set faction of " + state_->nameOf(only)
                                    : fmt::format("Set faction of {} systems", changing.size());
  state_->pushFactions(std::move(after), std::move(label), only);
}

bool SectorDocument::canUndo() const {
  return state_->done > 0;
}

bool SectorDocument::canRedo() const {
  return state_->done < state_->history.size();
}

std::string SectorDocument::undoLabel() const {
  return canUndo() ? state_->history[state_->done - 1].label() : std::string();
}

std::string SectorDocument::redoLabel() const {
  return canRedo() ? state_->history[state_->done].label() : std::string();
}

std::size_t SectorDocument::undo() {
  if (!canUndo()) throw Error(Error::Kind::kInvalidValue, "there is no edit to undo");
  const SectorEdit& edit = state_->history[--state_->done];
  state_->apply(edit, false);
  state_->stepOpen = false;
  return edit.system;
}

std::size_t SectorDocument::redo() {
  if (!canRedo()) throw Error(Error::Kind::kInvalidValue, "there is no edit to redo");
  const SectorEdit& edit = state_->history[state_->done++];
  state_->apply(edit, true);
  state_->stepOpen = false;
  return edit.system;
}

bool SectorDocument::modified() const {
  return state_->stampNow() != state_->savedStamp;
}

void SectorDocument::markSaved() {
  markSaved(stateStamp());
}

std::uint64_t SectorDocument::stateStamp() const {
  return state_->stampNow();
}

void SectorDocument::markSaved(std::uint64_t stamp) {
  state_->savedStamp = stamp;
  // Typing on would change the saved state in place; it starts a new step instead.
  if (stamp == state_->stampNow()) state_->stepOpen = false;
}

const std::shared_ptr<const KeptSector>& SectorDocument::baseSector() const {
  return state_->base;
}

namespace {

// The jumps of `base` with the names of renamed systems replaced. A jump names the first system
// of a name, so only a rename of that system changes it.
std::vector<Jump> renamedJumps(const KeptSector& base,
                               const std::map<std::size_t, std::string>& renamed) {
  if (renamed.empty()) return base.jumps;
  std::unordered_set<std::string_view> oldNames;
  for (const auto& [system, name] : renamed)
    oldNames.insert(base.systems[system].name);
  std::unordered_map<std::string_view, std::string_view> newNames;
  for (std::size_t i = 0; i < base.systems.size(); ++i) {
    const std::string_view old = base.systems[i].name;
    if (!oldNames.contains(old) || newNames.contains(old)) continue;
    const auto found = renamed.find(i);
    newNames.emplace(old, found != renamed.end() ? std::string_view(found->second) : old);
  }
  std::vector<Jump> jumps = base.jumps;
  for (Jump& jump : jumps) {
    for (std::string* end : {&jump.first, &jump.second}) {
      const auto found = newNames.find(*end);
      if (found != newNames.end()) *end = std::string(found->second);
    }
  }
  return jumps;
}

}  // namespace

std::shared_ptr<const KeptSector> SectorDocument::editedSector() const {
  const KeptSector& base = *state_->base;
  auto edited = std::make_shared<KeptSector>();
  edited->params = base.params;
  edited->systems = base.systems;
  for (StarSystem& system : edited->systems)
    system.mParams = &edited->params;
  for (const auto& [system, name] : state_->renamed)
    edited->systems[system].name = name;
  edited->jumps = renamedJumps(base, state_->renamed);
  edited->notes = state_->currentNotes();
  edited->factions = *state_->factions;
  return edited;
}

}  // namespace corv
