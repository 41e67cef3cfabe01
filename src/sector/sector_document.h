// The sector a game master edits: the systems and jumps a run made or read, with the names and
// notes given since. Every edit is a command that can be undone and redone.
//
// The document starts from a kept sector (its systems, jumps, parameters, notes and factions) and
// never changes it: edits are kept beside it, and editedSector() makes the sector with them
// applied, for the writers (map, data file, JSON, CSV) and for saving. A rename changes the
// system's name wherever the sector uses it: its jumps follow it.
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

#include "factions/faction_list.h"
#include "run/generation_run.h"
#include "stars/system_notes.h"

namespace corv {

enum class NoteKind { kGameMaster, kPlayers };

class SectorDocument {
 public:
  // A document of `sector`, with no edits and not modified. `sector` must not be null.
  explicit SectorDocument(std::shared_ptr<const KeptSector> sector);
  ~SectorDocument();
  SectorDocument(const SectorDocument&) = delete;
  SectorDocument& operator=(const SectorDocument&) = delete;

  std::size_t size() const;  // the number of systems
  // The functions below that take a system throw Error(kInvalidValue) for one not below size(),
  // and change nothing; name() and notes() require one.
  // The current name and notes of system `system` (< size()); the notes are a copy, the kept
  // sector's notes being held in a compact form (stars/system_notes.h) that the document shares.
  const std::string& name(std::size_t system) const;
  SystemNotes notes(std::size_t system) const;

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

  bool canUndo() const;
  bool canRedo() const;
  // The edit undo() or redo() would take back or do again, for the Edit menu: "Rename S004",
  // "Edit Game master notes of S004", "Edit Player notes of S004" (the system's name at the time
  // of the edit, before a rename), "Add faction Kethrani Compact", "Change faction Kethrani
  // Compact", "Delete faction Kethrani Compact" (the faction's name before the edit), "Set faction
  // of S004", "Set faction of 12 systems"; empty when there is none.
  std::string undoLabel() const;
  std::string redoLabel() const;
  // Takes back the last edit, or does again the last edit undone; returns the system it touched,
  // or size() for an edit of the factions that touched no one system (add, change, delete, or the
  // faction of several systems). Precondition: canUndo() / canRedo(). A new edit after an undo
  // drops the edits undone.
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

  // The kept sector this document started from, and the sector with every edit applied (names,
  // the jumps' names, notes, factions), made anew in one pass over the sector.
  const std::shared_ptr<const KeptSector>& baseSector() const;
  std::shared_ptr<const KeptSector> editedSector() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace corv
