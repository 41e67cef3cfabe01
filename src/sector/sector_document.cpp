#include "sector/sector_document.h"

#include <fmt/format.h>

#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "common/error.h"
#include "names/name_rules.h"
#include "sector/document_state.h"
#include "sector/sector_edit.h"

namespace corv {
namespace {

const std::string& noteIn(const SystemNotes& notes, SectorEdit::Target target) {
  return target == SectorEdit::Target::kGameMasterNote ? notes.gm : notes.players;
}

void requireFaction(FactionId id, const FactionList& factions, bool noneAllowed) {
  if ((id == kNoFaction && noneAllowed) || (id != kNoFaction && id <= factions.count())) return;
  throw Error(Error::Kind::kInvalidValue,
              fmt::format("the sector has {} factions; there is no faction {}", factions.count(),
                          static_cast<int>(id)));
}

}  // namespace

std::uint64_t documentDrawSeed(std::uint64_t runSeed) {
  // splitmix64 of the seed offset by a constant of our own, other than the names' and factions'.
  std::uint64_t z = runSeed + 0x6564697473ull * 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

SectorDocument::SectorDocument(std::shared_ptr<const KeptSector> sector, std::uint64_t drawSeed) {
  if (!sector) throw Error(Error::Kind::kInvalidValue, "a document needs a sector");
  state_ = std::make_unique<State>(std::move(sector), drawSeed);
}

SectorDocument::~SectorDocument() = default;

std::size_t SectorDocument::size() const {
  return state_->size();
}

const std::string& SectorDocument::name(std::size_t system) const {
  return state_->nameOf(state_->slotOf(system));
}

SystemNotes SectorDocument::notes(std::size_t system) const {
  return state_->notesOf(state_->slotOf(system));
}

StarSystem SectorDocument::system(std::size_t system) const {
  return state_->systemOf(state_->slotOf(system));
}

std::optional<std::string> SectorDocument::renameProblem(std::size_t system,
                                                         std::string_view name) const {
  const std::size_t slot = state_->slotOf(system);
  if (name == state_->nameOf(slot)) return std::nullopt;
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
  const std::size_t slot = state_->slotOf(system);
  const std::string& current = state_->nameOf(slot);
  if (name == current) return;
  if (std::optional<std::string> problem = renameProblem(system, name))
    throw Error(Error::Kind::kInvalidValue, *problem, {}, name);
  state_->push(SectorEdit{SectorEdit::Target::kName, slot, current, std::move(name), current},
               false);
}

void SectorDocument::setNote(std::size_t system, NoteKind kind, std::string text) {
  const std::size_t slot = state_->slotOf(system);
  if (std::optional<std::string> problem = noteTextProblem(text))
    throw Error(Error::Kind::kInvalidValue, *problem, {}, text);
  const SectorEdit::Target target = noteTarget(kind);
  const std::string current = noteIn(state_->notesOf(slot), target);
  if (text == current) return;
  if (state_->mergeIntoOpenStep(slot, target, text)) return;
  state_->push(SectorEdit{target, slot, current, std::move(text), state_->nameOf(slot)}, true);
}

void SectorDocument::closeStep() {
  state_->stepOpen = false;
}

const FactionList& SectorDocument::factions() const {
  return state_->currentFactions();
}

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
  state_->pushFactions(std::move(after), std::move(label), JumpTable::kNoSlot);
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
  state_->pushFactions(std::move(after), std::move(label), JumpTable::kNoSlot);
}

void SectorDocument::deleteFaction(FactionId id) {
  requireFaction(id, *state_->factions, false);
  FactionList after = *state_->factions;
  std::string label = "Delete faction " + after.faction(id).name;
  after.remove(id);
  // A sector whose last faction goes has none, as a sector read without any.
  if (after.empty()) after = FactionList();
  state_->pushFactions(std::move(after), std::move(label), JumpTable::kNoSlot);
}

void SectorDocument::setFaction(std::span<const std::size_t> systems, FactionId id) {
  requireFaction(id, *state_->factions, true);
  std::vector<std::size_t> slots;
  slots.reserve(systems.size());
  for (const std::size_t system : systems)
    slots.push_back(state_->slotOf(system));
  std::unordered_set<std::size_t> changing;
  for (const std::size_t slot : slots) {
    if (state_->factionOf(slot) != id) changing.insert(slot);
  }
  if (changing.empty()) return;
  FactionList after = state_->sizedFactions();
  for (const std::size_t slot : changing)
    after.assign(slot, id);
  const std::size_t only = changing.size() == 1 ? *changing.begin() : JumpTable::kNoSlot;
  std::string label = only != JumpTable::kNoSlot
                          ? "Set faction of " + state_->nameOf(only)
                          : fmt::format("Set faction of {} systems", changing.size());
  state_->pushFactions(std::move(after), std::move(label), only);
}

bool SectorDocument::canUndo() const {
  return state_->done > 0;
}

bool SectorDocument::canRedo() const {
  return state_->done < state_->history.size();
}

std::uint64_t SectorDocument::structureStamp() const {
  return state_->structureChanges;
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
  return state_->indexOrSize(edit.system);
}

std::size_t SectorDocument::redo() {
  if (!canRedo()) throw Error(Error::Kind::kInvalidValue, "there is no edit to redo");
  const SectorEdit& edit = state_->history[state_->done++];
  state_->apply(edit, true);
  state_->stepOpen = false;
  return state_->indexOrSize(edit.system);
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

std::shared_ptr<const KeptSector> SectorDocument::editedSector() const {
  const State& state = *state_;
  auto edited = std::make_shared<KeptSector>();
  edited->params = state.base->params;
  edited->systems = state.currentSystems();
  for (StarSystem& system : edited->systems)
    system.mParams = &edited->params;
  edited->jumps = state.currentJumps();
  edited->notes = state.currentNotes();
  edited->factions = state.currentFactions();
  return edited;
}

}  // namespace corv
