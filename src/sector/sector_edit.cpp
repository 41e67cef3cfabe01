/*
 * Turns an undo step into its label, and a kind of note into the step target that stands for it.
 */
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
    case Target::kLink:
      return "Link " + systemName;
    case Target::kUnlink:
      return "Unlink " + systemName;
    case Target::kAdd:
      return "Add system " + systemName;
    case Target::kDelete:
      // For several systems deleteSystems has put text such as "12 systems" here, so one pattern
      // serves both.
      return "Delete " + systemName;
    case Target::kMove:
      return "Move " + systemName;
    case Target::kStars:
      return "Edit stars of " + systemName;
  }
  // Reached only by a value outside the enumerators, as each of them has its case above.
  return {};
}

SectorEdit::Target noteTarget(NoteKind kind) {
  return kind == NoteKind::kGameMaster ? SectorEdit::Target::kGameMasterNote
                                       : SectorEdit::Target::kPlayersNote;
}

}  // namespace corv
