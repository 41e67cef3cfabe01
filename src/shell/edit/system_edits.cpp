#include "shell/edit/system_edits.h"

#include <utility>

namespace corv {

void SystemEdits::attach(SectorDocument* document) {
  document_ = document;
  selected_.reset();
}

void SystemEdits::select(std::optional<std::size_t> system) {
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
  return document_->renameProblem(*selected_, text).value_or(std::string());
}

SystemEdits::Outcome SystemEdits::commitName(std::string text) {
  Outcome outcome{nameProblem(text)};
  if (!outcome.problem.empty()) return outcome;
  outcome.changed = text != document_->name(*selected_);
  if (outcome.changed) document_->rename(*selected_, std::move(text));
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
  return *selected_ < factions.systemCount() ? factions.memberOf(*selected_) : 0;
}

SystemEdits::Outcome SystemEdits::chooseFaction(int choice) {
  if (!editable()) return {"No system is selected"};
  if (choice < 0 || static_cast<std::size_t>(choice) > document_->factions().count())
    return {"There is no such faction"};
  const std::size_t system[] = {*selected_};
  Outcome outcome{{}, choice != factionChoice()};
  if (outcome.changed) document_->setFaction(system, static_cast<FactionId>(choice));
  return outcome;
}

void SystemEdits::noteLeft() {
  if (document_ != nullptr) document_->closeStep();
}

}  // namespace corv
