// One step of a SectorDocument's undo history: a system's name or one of its notes, as it was
// before the step and as the step left it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "sector/sector_document.h"

namespace corv {

struct SectorEdit {
  enum class Target { kName, kGameMasterNote, kPlayersNote };

  Target target;
  std::size_t system;
  std::string before;
  std::string after;
  std::string systemName;  // the system's name when the step began, for its label
  // Names the document's state after the step; no other state, before or later, has it.
  std::uint64_t stamp = 0;

  // "Rename S004", "Edit Game master notes of S004", "Edit Player notes of S004".
  std::string label() const;
};

SectorEdit::Target noteTarget(NoteKind kind);

}  // namespace corv
