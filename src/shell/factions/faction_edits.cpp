/*
 * Lists the document's factions for the panel and turns the input of its controls into document
 * edits. The setters copy the faction as it stands, alter one field and hand the whole to change,
 * which ignores an unchanged faction and otherwise edits through applied, where a refusal by the
 * document becomes the outcome's problem. Nothing but the document pointer is kept between calls,
 * so each answer reflects the document as it is then.
 */
#include "shell/factions/faction_edits.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <exception>
#include <utility>

#include "common/error.h"

namespace corv {
namespace {

constexpr const char* kNoDocument = "There is no sector to edit";
constexpr const char* kNoFactionChosen = "No faction is chosen";

// Bright enough on the black map and well apart from each other.
constexpr std::array<const char*, 12> kPalette = {
    "#e6194b", "#3cb44b", "#ffe119", "#4363d8", "#f58231", "#911eb4",
    "#42d4f4", "#f032e6", "#bfef45", "#fabed4", "#469990", "#dcbeff",
};

// Levels the letter case so that "#E6194B" and "#e6194b" compare equal. The lambda takes unsigned
// char because tolower is not defined for negative values other than EOF.
std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Runs an edit of the document, turning what it refuses into the outcome's problem.
template <typename Edit>
FactionEdits::Outcome applied(Edit edit) {
  // Any edit that does not throw is reported as a change, so a caller whose edit may do nothing
  // has to find that out itself, as assign does. Exceptions other than Error pass through.
  try {
    edit();
    return {{}, true};
  } catch (const Error& e) {
    return {e.message()};
  }
}

}  // namespace

std::vector<FactionRow> FactionEdits::rows() const {
  std::vector<FactionRow> rows;
  if (document_ == nullptr) return rows;
  const FactionList& factions = document_->factions();
  // Counted wider than a faction number, which would wrap at a full list.
  for (std::size_t n = 1; n <= factions.count(); ++n) {
    const auto id = static_cast<FactionId>(n);
    rows.push_back({id, factions.faction(id), 0});
  }
  for (const FactionId member : factions.membership()) {
    // Rows were added in number order, so faction n is at index n - 1; three systems with member 2
    // leave rows[1].members at 3. kNoFaction has no row and is skipped.
    if (member != kNoFaction) ++rows[member - 1].members;
  }
  return rows;
}

Faction FactionEdits::newFaction() const {
  Faction faction;
  // Stands in when there is no document, which gives "Faction 1" and the first palette colour.
  const FactionList empty;
  const FactionList& factions = document_ != nullptr ? document_->factions() : empty;
  // Starts after the present count and goes up past taken names: with the two factions "Faction 1"
  // and "Faction 3", 3 is taken and the result is "Faction 4". It ends because the list holds
  // finitely many names.
  for (std::size_t n = factions.count() + 1;; ++n) {
    faction.name = fmt::format("Faction {}", n);
    if (!factions.find(faction.name)) break;
  }
  // Kept only if the loop below finds all 12 colours in use; with 14 factions it is index 2,
  // "#ffe119".
  faction.colour = kPalette[factions.count() % kPalette.size()];
  // The first colour in palette order that no faction uses wins. Faction colours are lowered for
  // the comparison because the palette is written in small letters.
  for (const char* colour : kPalette) {
    bool used = false;
    for (std::size_t id = 1; id <= factions.count() && !used; ++id)
      used = lower(factions.faction(static_cast<FactionId>(id)).colour) == colour;
    if (!used) {
      faction.colour = colour;
      break;
    }
  }
  return faction;
}

std::optional<FactionId> FactionEdits::add(Outcome& outcome) {
  if (document_ == nullptr) {
    outcome = {kNoDocument};
    return std::nullopt;
  }
  std::optional<FactionId> id;
  // Set inside the edit, so id stays empty when the document refuses the faction.
  outcome = applied([&] { id = document_->addFaction(newFaction()); });
  return id;
}

bool FactionEdits::valid(FactionId id) const {
  return document_ != nullptr && id != kNoFaction && id <= document_->factions().count();
}

FactionEdits::Outcome FactionEdits::change(FactionId id, Faction faction) {
  if (!valid(id)) return {document_ == nullptr ? kNoDocument : kNoFactionChosen};
  // An equal faction never reaches the document, so setting a value again adds no undo step.
  if (faction == document_->factions().faction(id)) return {};
  return applied([&] { document_->changeFaction(id, std::move(faction)); });
}

FactionEdits::Outcome FactionEdits::rename(FactionId id, std::string name) {
  // change makes the same test and returns the reason before it looks at the empty faction; the
  // other setters, remove and assign use it the same way.
  if (!valid(id)) return change(id, {});
  Faction faction = document_->factions().faction(id);
  faction.name = std::move(name);
  return change(id, std::move(faction));
}

FactionEdits::Outcome FactionEdits::recolour(FactionId id, std::string colour) {
  if (!valid(id)) return change(id, {});
  Faction faction = document_->factions().faction(id);
  // The same colour written in other letters is no change.
  if (lower(colour) == lower(faction.colour)) return {};
  faction.colour = std::move(colour);
  return change(id, std::move(faction));
}

FactionEdits::Outcome FactionEdits::setReach(FactionId id, std::int64_t reach) {
  if (!valid(id)) return change(id, {});
  Faction faction = document_->factions().faction(id);
  faction.reach = reach;
  return change(id, std::move(faction));
}

FactionEdits::Outcome FactionEdits::setHidden(FactionId id, bool hidden) {
  if (!valid(id)) return change(id, {});
  Faction faction = document_->factions().faction(id);
  faction.hidden = hidden;
  return change(id, std::move(faction));
}

FactionEdits::Outcome FactionEdits::remove(FactionId id) {
  if (!valid(id)) return change(id, {});
  return applied([&] { document_->deleteFaction(id); });
}

FactionEdits::Outcome FactionEdits::assign(FactionId id, std::span<const std::size_t> systems) {
  if (!valid(id)) return change(id, {});
  if (systems.empty()) return {"No system is selected: drag a rectangle with Shift on the map"};
  // applied cannot tell an edit from a call that did nothing, so the stamps before and after
  // decide.
  const std::uint64_t before = document_->stateStamp();
  Outcome outcome = applied([&] { document_->setFaction(systems, id); });
  // Systems that were all members already make no edit.
  outcome.changed = outcome.changed && document_->stateStamp() != before;
  return outcome;
}

std::string rowLabel(const FactionRow& row) {
  return fmt::format("{} ({})", row.faction.name, row.members);
}

std::string assignedLabel(std::size_t count, const std::string& faction) {
  return fmt::format("Set the faction of {} system{} to {}", count, count == 1 ? "" : "s", faction);
}

std::string selectionLabel(std::size_t count) {
  if (count == 0) return "No system selected";
  return fmt::format("{} system{} selected", count, count == 1 ? "" : "s");
}

}  // namespace corv
