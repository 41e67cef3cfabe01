#include "sector/sector_edit.h"

namespace corv {

std::string SectorEdit::label() const {
  switch (target) {
    case Target::kName:
      return "Rename " + systemName;
    case Target::kGameMasterNote:
      return "Edit Game master notes of " + systemName;
    case Target::kPlayersNote:
      return "Edit Player notes of " + systemName;
    case Target::kFactions:
      return systemName;
  }
  return {};
}

SectorEdit::Target noteTarget(NoteKind kind) {
  return kind == NoteKind::kGameMaster ? SectorEdit::Target::kGameMasterNote
                                       : SectorEdit::Target::kPlayersNote;
}

}  // namespace corv
