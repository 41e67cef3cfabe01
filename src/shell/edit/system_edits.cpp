/*
 * Turns the texts of the edit fields into edits of the sector document, and reads the document
 * back as field texts. The commits for name, position and stars first run the matching problem
 * check, return its reason if there is one, then compare the input with what the document holds
 * and edit only on a difference. These checks also refuse when nothing is editable, so the code
 * after them can use document_ and *selected_ without testing again. attach has to come before
 * select, since attaching clears the selection and selecting measures the index against the
 * attached document.
 */
#include "shell/edit/system_edits.h"

#include <cstdint>
#include <utility>

#include "common/error.h"
#include "shell/edit/star_list_text.h"
#include "shell/form/field_reading.h"

namespace corv {
namespace {

// Indexed by axis, in step with the texts readPosition takes and with CellPosition3.
constexpr const char* kAxisFields[] = {"x", "y", "z"};

// The position the three texts give, or why they give none: the first that is not a whole
// number, as readWholeNumber words it ('y is not a number: "4a"').
struct ReadPosition {
  // Counts only while problem is empty: on a failure the axes before the bad one are already
  // filled in.
  CellPosition3 position{};
  std::string problem;
};

ReadPosition readPosition(const std::array<std::string_view, 3>& texts) {
  ReadPosition read;
  for (std::size_t axis = 0; axis < texts.size(); ++axis) {
    try {
      // The full 64-bit range is let through here; whether the document accepts the place is left
      // to moveProblem.
      read.position[axis] = readWholeNumber(kAxisFields[axis], texts[axis], INT64_MIN, INT64_MAX);
    } catch (const Error& e) {
      // The full stop makes the error text a sentence for the tool tip.
      read.problem = std::string(e.what()) + ".";
      return read;
    }
  }
  return read;
}

}  // namespace

void SystemEdits::attach(SectorDocument* document) {
  document_ = document;
  // An index into the previous document could mean another system in the new one, or lie beyond
  // its end.
  selected_.reset();
}

void SystemEdits::select(std::optional<std::size_t> system) {
  // With 3 systems, 0 to 2 are kept and 3 selects nothing. The null test comes first because
  // size() needs a document.
  if (document_ == nullptr || (system && *system >= document_->size())) system.reset();
  selected_ = system;
}

std::string SystemEdits::name() const {
  return editable() ? document_->name(*selected_) : std::string();
}

std::string SystemEdits::note(NoteKind kind) const {
  if (!editable()) return {};
  const SystemNotes notes = document_->notes(*selected_);
  return kind == NoteKind::kGameMaster ? notes.gm : notes.players;
}

std::string SystemEdits::nameProblem(std::string_view text) const {
  if (!editable()) return "No system is selected";
  // The document answers with an optional reason; no reason becomes the empty text that stands for
  // "accepted".
  return document_->renameProblem(*selected_, text).value_or(std::string());
}

SystemEdits::Outcome SystemEdits::commitName(std::string text) {
  Outcome outcome{nameProblem(text)};
  if (!outcome.problem.empty()) return outcome;
  // Compared before the move below takes the text away.
  outcome.changed = text != document_->name(*selected_);
  if (outcome.changed) document_->rename(*selected_, std::move(text));
  return outcome;
}

std::array<std::string, 3> SystemEdits::position() const {
  if (!editable()) return {};
  const StarSystem system = document_->system(*selected_);
  return {std::to_string(system.x), std::to_string(system.y), std::to_string(system.z)};
}

std::string SystemEdits::stars() const {
  return editable() ? starListText(document_->system(*selected_).stars) : std::string();
}

std::string SystemEdits::positionProblem(std::string_view x, std::string_view y,
                                         std::string_view z) const {
  if (!editable()) return "No system is selected";
  const ReadPosition read = readPosition({x, y, z});
  if (!read.problem.empty()) return read.problem;
  return document_->moveProblem(*selected_, read.position).value_or(std::string());
}

SystemEdits::Outcome SystemEdits::commitPosition(std::string_view x, std::string_view y,
                                                 std::string_view z) {
  Outcome outcome{positionProblem(x, y, z)};
  if (!outcome.problem.empty()) return outcome;
  // The texts are read a second time, but positionProblem has just accepted them, so the problem
  // of this reading is empty and need not be looked at.
  const CellPosition3 position = readPosition({x, y, z}).position;
  const StarSystem system = document_->system(*selected_);
  // Numbers are compared, not texts: for a system at 4, 5, 6 the input "4", "5", "6" makes no
  // edit.
  outcome.changed = position != CellPosition3{system.x, system.y, system.z};
  if (outcome.changed) document_->move(*selected_, position);
  return outcome;
}

std::string SystemEdits::starsProblem(std::string_view text) const {
  if (!editable()) return "No system is selected";
  return document_->starsEditProblem(*selected_, readStarList(text)).value_or(std::string());
}

SystemEdits::Outcome SystemEdits::commitStars(std::string_view text) {
  Outcome outcome{starsProblem(text)};
  if (!outcome.problem.empty()) return outcome;
  std::vector<std::string> stars = readStarList(text);
  outcome.changed = stars != document_->system(*selected_).stars;
  if (outcome.changed) document_->setStars(*selected_, std::move(stars));
  return outcome;
}

SystemEdits::Outcome SystemEdits::setNote(NoteKind kind, std::string text) {
  if (!editable()) return {"No system is selected"};
  Outcome outcome{document_->noteTextProblem(text).value_or(std::string())};
  if (!outcome.problem.empty()) return outcome;
  outcome.changed = text != note(kind);
  if (outcome.changed) document_->setNote(*selected_, kind, std::move(text));
  return outcome;
}

std::vector<std::string> SystemEdits::factionChoices() const {
  std::vector<std::string> choices{"None"};
  if (document_ == nullptr) return choices;
  const FactionList& factions = document_->factions();
  // Counted wider than a faction number, which would wrap at a full list.
  for (std::size_t id = 1; id <= factions.count(); ++id)
    choices.push_back(factions.faction(static_cast<FactionId>(id)).name);
  return choices;
}

int SystemEdits::factionChoice() const {
  if (!editable()) return 0;
  const FactionList& factions = document_->factions();
  // If the faction list has no place for the selected index, the answer is 0, the entry "None",
  // and memberOf is not asked.
  return *selected_ < factions.systemCount() ? factions.memberOf(*selected_) : 0;
}

SystemEdits::Outcome SystemEdits::chooseFaction(int choice) {
  if (!editable()) return {"No system is selected"};
  // A choice equal to the count is valid: with 3 factions the entries run from 0 ("None") to 3.
  if (choice < 0 || static_cast<std::size_t>(choice) > document_->factions().count())
    return {"There is no such faction"};
  // setFaction takes a list of systems, so the selected one goes in as a list of one.
  const std::size_t system[] = {*selected_};
  Outcome outcome{{}, choice != factionChoice()};
  if (outcome.changed) document_->setFaction(system, static_cast<FactionId>(choice));
  return outcome;
}

void SystemEdits::noteLeft() {
  // Needs a document but no selection, so the step is also ended when the selection has gone
  // before the focus does.
  if (document_ != nullptr) document_->closeStep();
}

}  // namespace corv
