// The details pane's editing of the selected system, without widgets: the texts its name,
// position, stars and note fields show, and what their input does to the sector document.
//
// A name, a position or a list of stars is applied when the user confirms it (Enter in its
// field); while it is typed, nameProblem, positionProblem and starsProblem tell whether it would
// be refused, so that the field can be marked at once. A
// faction is applied when it is chosen. A note is applied as it is typed: consecutive changes of
// one note make one undo step, which noteLeft ends when the field loses the focus. Refused input
// changes nothing and comes back as the reason, a sentence for the field's tool tip.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sector/sector_document.h"

namespace corv {

class SystemEdits {
 public:
  // What an input did: why it was refused (empty when it was not), and whether the document
  // changed.
  struct Outcome {
    std::string problem;
    bool changed = false;
  };

  // Edits `document` from now on (null: none, nothing can be edited); selects nothing.
  // `document` must outlive its use here.
  void attach(SectorDocument* document);
  // The selected system, which must be one of the document's (anything else selects nothing).
  void select(std::optional<std::size_t> system);
  std::optional<std::size_t> selected() const { return selected_; }
  // Whether a system is selected that can be edited.
  bool editable() const { return document_ != nullptr && selected_.has_value(); }

  // The selected system's name and notes now; empty when none is editable.
  std::string name() const;
  std::string note(NoteKind kind) const;

  // Why the selected system could not take `text` as its name; empty when it could.
  std::string nameProblem(std::string_view text) const;
  // Renames the selected system `text`, unless that is refused.
  Outcome commitName(std::string text);

  // The selected system's position as the texts of its x, y and z fields, and its stars as the
  // text of its stars field (star_list_text.h); empty texts when none is editable.
  std::array<std::string, 3> position() const;
  std::string stars() const;

  // Why the selected system could not move to the position whose x, y and z the texts give; empty
  // when it could. Refused: a text that is not a whole number (the reason names the field and
  // the text), a position the document refuses (SectorDocument::moveProblem).
  std::string positionProblem(std::string_view x, std::string_view y, std::string_view z) const;
  // Moves the selected system there, unless that is refused; where it is already, nothing
  // changes and no undo step is added.
  Outcome commitPosition(std::string_view x, std::string_view y, std::string_view z);
  // Why the selected system could not have the stars `text` lists (read as star_list_text.h
  // reads it); empty when it could. Refused: what SectorDocument::starsEditProblem refuses, an
  // empty list among it.
  std::string starsProblem(std::string_view text) const;
  // Gives the selected system the stars `text` lists, unless that is refused; the stars it has
  // (however the text spaces them) change nothing and add no undo step.
  Outcome commitStars(std::string_view text);

  // Sets a note of the selected system to `text`, unless that is refused.
  Outcome setNote(NoteKind kind, std::string text);
  // The note field lost the focus: the next change starts a new undo step.
  void noteLeft();

  // The faction choice: "None" and the sector's factions in their order, so that entry i is
  // faction number i; the entry of the selected system's faction (0 without one, or none
  // selected).
  std::vector<std::string> factionChoices() const;
  int factionChoice() const;
  // Makes the selected system a member of the faction of entry `choice` (0: of none).
  Outcome chooseFaction(int choice);

 private:
  SectorDocument* document_ = nullptr;
  std::optional<std::size_t> selected_;
};

// The note fields' labels, as the document names the notes in its undo labels.
inline constexpr const char* kGameMasterNotesLabel = "Game master notes";
inline constexpr const char* kPlayerNotesLabel = "Player notes";

}  // namespace corv
