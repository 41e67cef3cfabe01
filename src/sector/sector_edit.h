// One step of a SectorDocument's undo history: a system's name or one of its notes, or the
// sector's factions, as they were before the step and as the step left them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "sector/sector_document.h"

namespace corv {

struct SectorEdit {
  enum class Target { kName, kGameMasterNote, kPlayersNote, kFactions };

  Target target;
  std::size_t system;  // for kFactions, the one system whose faction was set, or the sector's size
  std::string before;
  std::string after;
  // The system's name when the step began, for its label; for kFactions, the whole label.
  std::string systemName;
  // kFactions only: the whole list before and after the step.
  std::shared_ptr<const FactionList> factionsBefore{};
  std::shared_ptr<const FactionList> factionsAfter{};
  // Names the document's state after the step; no other state, before or later, has it.
  std::uint64_t stamp = 0;

  // "Rename S004", "Edit Game master notes of S004", "Edit Player notes of S004", or the label a
  // faction step was given.
  std::string label() const;
};

SectorEdit::Target noteTarget(NoteKind kind);

}  // namespace corv
