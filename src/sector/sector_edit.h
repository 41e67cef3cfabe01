// One step of a SectorDocument's undo history: a system's name or one of its notes, the sector's
// factions, a jump route, a system added or deleted, or a system's position or stars; each as it
// was before the step and as the step left it.
//
// Steps name systems by slot (slot_order.h), which a system keeps through deletes and adds, and
// jumps by their number in the document's jump table (jump_table.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sector/sector_document.h"

namespace corv {

// A system's place and stars, what a move or a change of its stars edits.
struct SystemShape {
  std::int64_t x = 0;
  std::int64_t y = 0;
  std::int64_t z = 0;
  std::vector<std::string> stars;
  friend bool operator==(const SystemShape&, const SystemShape&) = default;
};

struct SectorEdit {
  enum class Target {
    kName,
    kGameMasterNote,
    kPlayersNote,
    kFactions,
    kLink,
    kUnlink,
    kAdd,
    kDelete,
    kMove,
    kStars,
  };

  Target target;
  // The slot of the system the step touched; for kFactions and kDelete of several systems, none
  // (JumpTable::kNoSlot).
  std::size_t system;
  std::string before{};
  std::string after{};
  // The system's name when the step began, for its label; for kFactions, the whole label; for
  // kLink and kUnlink, both names as "S001 and S002"; for a kDelete of several systems, their
  // count.
  std::string systemName{};
  // kFactions only: the whole list before and after the step.
  std::shared_ptr<const FactionList> factionsBefore{};
  std::shared_ptr<const FactionList> factionsAfter{};
  // kDelete: the slots deleted, ascending.
  std::vector<std::size_t> slots{};
  // kUnlink and kDelete: the jumps removed, ascending; kLink: the jump added, with `ends` its
  // slots.
  std::vector<std::size_t> jumps{};
  std::pair<std::size_t, std::size_t> ends{};
  // kAdd: the system added, as it was added.
  std::shared_ptr<const StarSystem> added{};
  // kMove and kStars.
  SystemShape shapeBefore{};
  SystemShape shapeAfter{};
  // Names the document's state after the step; no other state, before or later, has it.
  std::uint64_t stamp = 0;

  // "Rename S004", "Edit Game master notes of S004", "Edit Player notes of S004", "Link S001 and
  // S002", "Unlink S001 and S002", "Add system Nova", "Delete S004", "Delete 12 systems", "Move
  // S004", "Edit stars of S004", or the label a faction step was given.
  std::string label() const;
};

SectorEdit::Target noteTarget(NoteKind kind);

}  // namespace corv
