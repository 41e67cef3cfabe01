// The systems list's rows: what each column shows of every system of a sector document, with
// the values the list sorts and filters by kept ready, so that a million rows sort and filter
// without touching the systems' own records.
//
// Positions, stars and the habitable flag are those of the sector the rows are made with: the
// document's as it was when they were made (a structure edit makes the rows anew). Names, notes
// and factions are the document's: the names and the note flags are copied here and follow an
// edit through systemEdited(); factions are read from the document whenever they are asked for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "factions/faction_list.h"
#include "map/scene.h"
#include "run/generation_run.h"
#include "sector/sector_document.h"
#include "shell/systems/packed_texts.h"

namespace corv {

// The list's columns, in their order on screen.
enum class SystemColumn : std::uint8_t {
  kName,
  kX,
  kY,
  kZ,
  kStars,
  kHabitable,
  kRoutes,
  kFaction,
  kNotes,
};
inline constexpr std::size_t kSystemColumnCount = 9;

// The column's title: "Name", "x", "y", "z", "Stars", "Habitable", "Jump routes", "Faction",
// "Notes".
const char* columnTitle(SystemColumn column);

// How many jump routes each system of `sector` has (a jump to itself counts once). Throws as
// findJumpEnds does for a jump that names no system.
std::vector<std::uint32_t> routeCounts(const KeptSector& sector);
// The same from a map's scene of that sector, which knows its jumps' ends: linear in the jumps.
std::vector<std::uint32_t> routeCounts(const Scene& scene);

class SystemRows {
 public:
  // The rows of `document` as it is now, with `routes` jump routes per system (as many as the
  // document has systems; missing counts are 0). `document` must outlive the rows. `sector` is
  // the document's edited sector when the caller has it at hand; without it the rows take the
  // base's systems while the structure was never edited, else make the edited sector.
  SystemRows(const SectorDocument& document, std::vector<std::uint32_t> routes,
             std::shared_ptr<const KeptSector> sector = nullptr);

  std::size_t size() const { return routes_.size(); }

  // The values of system `system` (< size()).
  const std::string& name(std::size_t system) const { return document_->name(system); }
  std::string_view foldedName(std::size_t system) const { return folded_[system]; }
  const StarSystem& system(std::size_t system) const { return base_->systems[system]; }
  // The spectral types, one space between two: "K5 M3".
  std::string_view stars(std::size_t system) const { return stars_[system]; }
  bool habitable(std::size_t system) const { return (flags_[system] & kHabitable) != 0; }
  std::uint32_t routes(std::size_t system) const { return routes_[system]; }
  bool linked(std::size_t system) const { return routes_[system] > 0; }
  bool noted(std::size_t system) const { return (flags_[system] & kNoted) != 0; }
  // The document's factions now, and system `system`'s (kNoFaction for none).
  const FactionList& factions() const { return document_->factions(); }
  FactionId faction(std::size_t system) const;

  // What the list shows in `column` for system `system`: the name and stars as they are, the
  // numbers in decimal, "yes" for habitable and noted and nothing otherwise, the faction's name
  // or nothing.
  std::string text(std::size_t system, SystemColumn column) const;

  // The document's name and notes of system `system` (< size()) changed: its row follows.
  void systemEdited(std::size_t system);

 private:
  static constexpr std::uint8_t kHabitable = 1;
  static constexpr std::uint8_t kNoted = 2;

  const SectorDocument* document_;
  std::shared_ptr<const KeptSector> base_;  // the sector whose systems the rows show
  std::vector<std::uint32_t> routes_;
  std::vector<std::uint8_t> flags_;
  PackedTexts folded_;
  PackedTexts stars_;
};

}  // namespace corv
