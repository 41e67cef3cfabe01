// The details pane's editing of the selected system, without widgets: the texts its name field
// and its two note fields show, and what their input does to the sector document.
//
// A name is applied when the user confirms it (Enter in the name field); while it is typed,
// nameProblem tells whether it would be refused, so that the field can be marked at once. A
// faction is applied when it is chosen. A note is applied as it is typed: consecutive changes of
// one note make one undo step, which noteLeft ends when the field loses the focus. Refused input
// changes nothing and comes back as the reason, a sentence for the field's tool tip.
#pragma once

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
