// The inside of a SectorDocument, shared by the files that implement it: the base sector, the
// edits beside it, keyed by slot (slot_order.h), and the undo history.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "sector/jump_table.h"
#include "sector/sector_document.h"
#include "sector/sector_edit.h"
#include "sector/slot_order.h"
#include "stars/random_source.h"

namespace corv {

struct SectorDocument::State {
  State(std::shared_ptr<const KeptSector> sector, std::uint64_t drawSeed);

  std::shared_ptr<const KeptSector> base;
  // The systems now: the base's are slots 0 to n - 1, those added the slots after them.
  SlotOrder systems;
  std::vector<std::shared_ptr<const StarSystem>> added;  // slot n + i; shared with its step
  // Only what differs from the system as the base or its addition made it.
  std::map<std::size_t, std::string> renamed;
  std::map<std::size_t, SystemShape> reshaped;
  // The notes of the systems edited, as they are now (empty where they were cleared); the
  // others' are the base's, which are not copied: they may be most of the document's memory.
  std::map<std::size_t, SystemNotes> editedNotes;
  // The factions now, by slot (slots past its size have none); shared with the undo steps that
  // made this list or start from it.
  std::shared_ptr<const FactionList> factions;
  // The same by index, sized to the systems now, when that differs from `factions`; made when
  // asked, and dropped at every change.
  mutable std::optional<FactionList> indexedFactions;
  // The jump routes by slot; made at the first edit or question that needs them.
  mutable std::unique_ptr<JumpTable> jumpTable;
  MersenneSource random;
  std::vector<SectorEdit> history;
  std::size_t done = 0;                // the steps of `history` applied now; the rest can be redone
  std::uint64_t lastStamp = 0;         // the latest stamp given to a step; 0 is the start's
  std::uint64_t savedStamp = 0;        // the state last saved
  bool stepOpen = false;               // the last step may take further typing into the same note
  std::uint64_t structureChanges = 0;  // structure steps applied, done, undone or redone
  // How many live systems bear each name now; made at the first name check, which most documents
  // never need, and kept up to date from then on.
  mutable std::optional<std::unordered_map<std::string, std::size_t>> nameUses;

  std::size_t size() const { return systems.size(); }
  std::size_t baseSize() const { return base->systems.size(); }
  // The slot of the system at `index`; throws Error(kInvalidValue) for one not below size().
  std::size_t slotOf(std::size_t index) const;
  // The index of `slot` now, or size() when it is not live.
  std::size_t indexOrSize(std::size_t slot) const;

  const StarSystem& original(std::size_t slot) const;  // as the base or its addition made it
  const std::string& nameOf(std::size_t slot) const;
  SystemShape shapeOf(std::size_t slot) const;
  StarSystem systemOf(std::size_t slot) const;     // with every edit
  std::vector<StarSystem> currentSystems() const;  // by index, with every edit
  SystemNotes baseNotesOf(std::size_t slot) const;
  SystemNotes notesOf(std::size_t slot) const;
  SectorNotes currentNotes() const;  // by index
  FactionId factionOf(std::size_t slot) const;
  // A copy of the factions now, by slot, sized to every slot (a sector without factions keeps an
  // empty list of none).
  FactionList sizedFactions() const;
  const FactionList& currentFactions() const;  // by index
  JumpTable& jumps() const;
  std::vector<Jump> currentJumps() const;

  std::unordered_map<std::string, std::size_t>& uses() const;
  void countName(const std::string& name, int change);
  // Whether no live system before the one at `index` bears its name.
  bool firstOfItsName(std::size_t index) const;

  void setName(std::size_t slot, const std::string& name);
  void setNote(std::size_t slot, SectorEdit::Target target, const std::string& text);
  void setShape(std::size_t slot, const SystemShape& shape);

  // Applies the state `edit` left (`forward`) or found.
  void apply(const SectorEdit& edit, bool forward);
  void applyStructure(const SectorEdit& edit, bool forward);
  // A step from the factions now to `after`, named `label`, about `slot` (or none).
  void pushFactions(FactionList after, std::string label, std::size_t slot);
  std::uint64_t stampNow() const { return done == 0 ? 0 : history[done - 1].stamp; }
  void push(SectorEdit edit, bool open);
  // A step that gives `slot` the place and stars `after` (a kMove or kStars `target`); none when
  // they are the slot's already.
  void pushShape(SectorEdit::Target target, std::size_t slot, SystemShape after);
  // Typing into the note the open step edits: the step takes the new text, and goes when the
  // note is back to what it was before it.
  bool mergeIntoOpenStep(std::size_t slot, SectorEdit::Target target, const std::string& text);
};

}  // namespace corv
