// The Factions panel's editing, without widgets: the rows it lists and what its controls do to
// the sector document.
//
// The panel lists the sector's factions in their order, each with its colour and the number of
// its member systems; one row may be chosen. Add makes a faction with a name and a colour no
// other faction has ("Faction 3", the next colour of a palette readable on the black map that
// no faction uses yet). A rename is applied when confirmed; a colour, a reach or the hidden flag
// as it is set; delete keeps the faction's systems, without faction. "Assign selected systems"
// makes the systems selected on the map members of the chosen faction, as one edit. Every change
// is one undoable edit of the document; refused input changes nothing and comes back as the
// reason, a sentence for a tool tip or the status line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "sector/sector_document.h"

namespace corv {

struct FactionRow {
  FactionId id = kNoFaction;
  Faction faction;
  std::size_t members = 0;
};

class FactionEdits {
 public:
  // What an input did: why it was refused (empty when it was not), and whether the document
  // changed.
  struct Outcome {
    std::string problem;
    bool changed = false;
  };

  // Edits `document` from now on (null: none, nothing can be edited). `document` must outlive
  // its use here.
  void attach(SectorDocument* document) { document_ = document; }
  bool attached() const { return document_ != nullptr; }

  // The document's factions, one row each in their order (row i is faction i + 1).
  std::vector<FactionRow> rows() const;

  // The name and colour Add gives a new faction.
  Faction newFaction() const;
  // Adds newFaction(); its number, or nothing when refused (`outcome` says why).
  std::optional<FactionId> add(Outcome& outcome);
  // Renames, recolours (a colour "#rrggbb"), sets the reach or the hidden flag of faction `id`.
  Outcome rename(FactionId id, std::string name);
  Outcome recolour(FactionId id, std::string colour);
  Outcome setReach(FactionId id, std::int64_t reach);
  Outcome setHidden(FactionId id, bool hidden);
  Outcome remove(FactionId id);
  // Makes `systems` members of faction `id`.
  Outcome assign(FactionId id, std::span<const std::size_t> systems);

 private:
  Outcome change(FactionId id, Faction faction);
  bool valid(FactionId id) const;

  SectorDocument* document_ = nullptr;
};

// What the status line adds after a run whose sector has factions: its data file has no place
// for them.
inline constexpr const char* kDataFileKeepsNoFactions =
    "The data file keeps no factions: File > Save keeps them in the sector document";

// "Kethrani Compact (12)": a row as the list shows it.
std::string rowLabel(const FactionRow& row);
// "Set the faction of 3 systems to Kethrani Compact", after "Assign selected systems".
std::string assignedLabel(std::size_t count, const std::string& faction);
// "3 systems selected", "1 system selected", "No system selected", for the status line.
std::string selectionLabel(std::size_t count);

}  // namespace corv
