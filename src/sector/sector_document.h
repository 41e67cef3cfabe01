// The sector a game master edits: the systems and jumps a run made or read, with the names and
// notes given since. Every edit is a command that can be undone and redone.
//
// The document starts from a kept sector (its systems, jumps, parameters, notes and factions) and
// never changes it: edits are kept beside it, and editedSector() makes the sector with them
// applied, for the writers (map, data file, JSON, CSV) and for saving. A rename changes the
// system's name wherever the sector uses it: its jumps follow it.
//
// The structure is edited too: jump routes linked and unlinked, systems added, deleted, moved and
// given other stars. Names, notes and factions stay with their systems through all of it: a system
// deleted keeps them, and an undo puts it back at the index it had, with its jump routes. A system
// added comes after the others. Such a step keeps only what it changed (the systems and jumps it
// took out, the system it added, a position or stars before and after), never a copy of the sector.
// Jump routes name their systems, each name standing for the first system that bears it, as on
// the map; the base's jumps are expected to name systems of the base.
//
// The factions are edited as a whole list: each faction edit (add, change, delete, set the faction
// of systems) is one undo step that keeps the list as it was before and after it, shared with the
// neighbouring steps, so that a step costs one byte per system of the sector.
//
// Not thread-safe: one thread edits it (the window's); editedSector() hands out a copy that other
// threads may read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "factions/faction_list.h"
#include "run/generation_run.h"
#include "stars/sector.h"
#include "stars/system_notes.h"

namespace corv {

enum class NoteKind { kGameMaster, kPlayers };

// A system to add: its name, its position (x, y, z) and its stars, or nothing to draw them as the
// generator would from the document's own stream.
struct NewSystem {
  std::string name;
  CellPosition3 position{};
  std::optional<std::vector<std::string>> stars{};
};

// The seed of the stream a document draws stars from, for a run seeded with `runSeed`: a stream
// apart from the run's, the names' and the factions', so that drawing changes none of them.
std::uint64_t documentDrawSeed(std::uint64_t runSeed);

class SectorDocument {
 public:
  // A document of `sector`, with no edits and not modified. `sector` must not be null.
  // Stars are drawn from a stream seeded with `drawSeed` (see documentDrawSeed).
  explicit SectorDocument(std::shared_ptr<const KeptSector> sector, std::uint64_t drawSeed = 0);
  ~SectorDocument();
  SectorDocument(const SectorDocument&) = delete;
  SectorDocument& operator=(const SectorDocument&) = delete;

  std::size_t size() const;  // the number of systems
  // The functions below that take a system (its index now) throw Error(kInvalidValue) for one
  // not below size(), and change nothing.
  // The current name and notes of system `system`; the name stays valid until the next edit, undo
  // or redo; the notes are a copy, the kept sector's notes being held in a compact form
  // (stars/system_notes.h) that the document shares.
  const std::string& name(std::size_t system) const;
  SystemNotes notes(std::size_t system) const;

  // System `system` as it is now: its name, position and stars, with every edit.
  StarSystem system(std::size_t system) const;
  // The systems that jump routes join to `system` now, one per route, in the routes' order (a
  // route of the base that joins a system to itself gives the system).
  std::vector<std::size_t> linkedSystems(std::size_t system) const;
  // The rounded distance in cells of two systems now, as the map computes a jump's
  // (roundedDistance in stars/sector.h).
  std::int64_t distance(std::size_t a, std::size_t b) const;

  // Why `system` cannot be renamed `name`, as a sentence for a tool tip, or nullopt when it can.
  // Refused: an empty name, invalid UTF-8, a line break or leading whitespace (newNameProblem's
  // rule), a name another system of the sector has now. The system's own current name is
  // allowed (and renaming to it changes nothing).
  std::optional<std::string> renameProblem(std::size_t system, std::string_view name) const;
  // Why `text` cannot be a note (see noteProblem), as a sentence naming its size; or nullopt.
  std::optional<std::string> noteTextProblem(std::string_view text) const;

  // Renames system `system`. Throws Error(kInvalidValue) with renameProblem's reason when it is
  // refused, and then changes nothing. A rename to the current name adds no undo step.
  void rename(std::size_t system, std::string name);
  // Sets one note of system `system`. Throws Error(kInvalidValue) for what noteTextProblem
  // refuses. Setting the text it has adds no undo step; consecutive edits of the same note of the
  // same system, with nothing undone between, make one undo step, so that typing is undone at once.
  void setNote(std::size_t system, NoteKind kind, std::string text);
  // Ends the current undo step, so that the next setNote starts a new one even for the same note
  // (the window calls it when a note field loses the focus).
  void closeStep();

  // The sector's factions now: the base's, with the faction edits applied. The reference stays
  // valid until the next edit, undo or redo.
  const FactionList& factions() const;
  // Why `faction` cannot be added (`replacing` kNoFaction) or replace faction `replacing`, as a
  // sentence for a tool tip; nullopt when it can. Refused: what factionProblem refuses (its name,
  // colour or reach), a name another faction has, a 256th faction.
  std::optional<std::string> factionEditProblem(const Faction& faction,
                                                FactionId replacing = kNoFaction) const;
  // Adds `faction`, with no members, and returns its number (the last). The first faction of a
  // sector that has none sizes the list to the systems. Throws Error(kInvalidValue) with
  // factionEditProblem's reason, changing nothing.
  FactionId addFaction(Faction faction);
  // Replaces faction `id`'s name, colour, reach and hidden flag; its members stay. Throws
  // Error(kInvalidValue) for an id not 1 to factions().count() and for factionEditProblem's
  // reasons. Changing nothing adds no undo step.
  void changeFaction(FactionId id, Faction faction);
  // Deletes faction `id`: its systems keep no faction, the factions after it move down by one.
  // Throws Error(kInvalidValue) for an id not 1 to factions().count().
  void deleteFaction(FactionId id);
  // Makes every system of `systems` a member of faction `id` (kNoFaction: of none), as one undo
  // step; systems already there, and an empty list, add no step. Throws Error(kInvalidValue) for
  // a system not below size() or an id not 0 to factions().count(), changing nothing.
  void setFaction(std::span<const std::size_t> systems, FactionId id);

  // Why `a` cannot be linked to `b`, as a sentence for a tool tip; nullopt when it can. Refused:
  // a system with itself, two systems a jump route joins already, and a system that another
  // system before it names (a link names its systems, so it would join that one).
  std::optional<std::string> linkProblem(std::size_t a, std::size_t b) const;
  // Joins `a` and `b` by a jump route, after the others, the earlier system first. Throws
  // Error(kInvalidValue) with linkProblem's reason, changing nothing.
  void link(std::size_t a, std::size_t b);
  // Why the route between `a` and `b` cannot be removed: none joins them (or a is b). Or nullopt.
  std::optional<std::string> unlinkProblem(std::size_t a, std::size_t b) const;
  // Removes the jump routes between `a` and `b` (a hand-edited sector may hold two), as one step.
  // Throws Error(kInvalidValue) with unlinkProblem's reason, changing nothing.
  void unlink(std::size_t a, std::size_t b);

  // Why `system` cannot be added, as a sentence; nullopt when it can. Refused: a name
  // renameProblem would refuse for a new name (another system's included), a position
  // positionProblem refuses, stars starsProblem refuses (sector/system_values.h).
  std::optional<std::string> addProblem(const NewSystem& system) const;
  // Adds `system` after the others and returns its index (the last). Stars not given are drawn
  // then, and kept by the step, so that a redo adds the same system. Throws Error(kInvalidValue)
  // with addProblem's reason, changing nothing. The system has no notes and no faction.
  std::size_t addSystem(NewSystem system);
  // The stars of a system as the generator draws them, from the document's stream (for a form
  // that shows them before adding). Each call draws anew; undo does not take draws back.
  std::vector<std::string> drawStars();
  // Deletes the systems of `systems` with their jump routes, as one step; an empty list adds no
  // step, a system named twice counts once. Any system may go, so there is no problem to tell. The
  // systems after them move up; undo puts every one back at its index, with its routes, name, notes
  // and faction.
  void deleteSystems(std::span<const std::size_t> systems);

  // Why `system` cannot be moved to `position`, as a sentence (positionProblem's); or nullopt.
  std::optional<std::string> moveProblem(std::size_t system, const CellPosition3& position) const;
  // Moves `system` to `position`; its jump routes keep their ends, and their distances follow.
  // Moving it where it is adds no step. Throws Error(kInvalidValue) with moveProblem's reason.
  void move(std::size_t system, const CellPosition3& position);
  // Why `stars` cannot be the stars of `system`, as a sentence (starsProblem's); or nullopt.
  std::optional<std::string> starsEditProblem(std::size_t system,
                                              const std::vector<std::string>& stars) const;
  // Gives `system` the spectral types `stars` (its star count follows); whether it is habitable
  // follows the types as for any system (StarSystem::hasHabitable), and its jump routes stay.
  // The stars it has add no step. Throws Error(kInvalidValue) with starsEditProblem's reason.
  void setStars(std::size_t system, std::vector<std::string> stars);

  // A number that changes whenever the structure does (systems added, deleted, moved or given
  // other stars, routes linked or unlinked), by an edit, undo or redo, and at no other edit: a
  // view compares it to the one it drew to know whether the map must be laid out again.
  std::uint64_t structureStamp() const;

  bool canUndo() const;
  bool canRedo() const;
  // The edit undo() or redo() would take back or do again, for the Edit menu: "Rename S004",
  // "Edit Game master notes of S004", "Edit Player notes of S004" (the system's name at the time
  // of the edit, before a rename), "Add faction Kethrani Compact", "Change faction Kethrani
  // Compact", "Delete faction Kethrani Compact" (the faction's name before the edit), "Set faction
  // of S004", "Set faction of 12 systems", "Link S001 and S002", "Unlink S001 and S002", "Add
  // system Nova", "Delete S004", "Delete 12 systems", "Move S004", "Edit stars of S004"; empty
  // when there is none.
  std::string undoLabel() const;
  std::string redoLabel() const;
  // Takes back the last edit, or does again the last edit undone; returns the index the system it
  // touched has now (for a link or unlink, the first system named), or size() when there is none:
  // an edit of the factions that touched no one system (add, change, delete, or the faction of
  // several systems), a system deleted or an addition undone, a delete of several systems.
  // Precondition: canUndo() / canRedo(). A new edit after an undo drops the edits undone.
  std::size_t undo();
  std::size_t redo();

  // True when the document differs from the state last marked saved (or the start): an undo back
  // to that state makes it false again.
  bool modified() const;
  void markSaved();
  // A stamp of the state now, and marking the state a stamp was taken of as saved: for a save
  // that runs on another thread from editedSector() taken with the stamp, while edits go on.
  // When the document has changed since, modified() stays true (also when typing went on in the
  // same undo step, which changes the state in place).
  std::uint64_t stateStamp() const;
  void markSaved(std::uint64_t stamp);

  // The kept sector this document started from, and the sector with every edit applied (systems,
  // jumps, names, notes, factions), made anew in one pass over the sector.
  const std::shared_ptr<const KeptSector>& baseSector() const;
  std::shared_ptr<const KeptSector> editedSector() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace corv
