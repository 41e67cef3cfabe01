/*
 * Gathers, in one pass over the systems, the values the list sorts and filters by, and turns a
 * system and a column into the text of a cell. The counts from routeCounts() go into the
 * constructor, which adds a flag byte, the case-folded name and the joined star types for each
 * system. text() answers from these, from the kept sector's positions and from the document's
 * current names and factions. After an edit of a name or notes, systemEdited() must run, or the
 * folded name and the note flag stay as they were.
 */
#include "shell/systems/system_rows.h"

#include <utility>

#include "map/connections.h"
#include "shell/systems/name_match.h"

namespace corv {

const char* columnTitle(SystemColumn column) {
  switch (column) {
    case SystemColumn::kName:
      return "Name";
    case SystemColumn::kX:
      return "x";
    case SystemColumn::kY:
      return "y";
    case SystemColumn::kZ:
      return "z";
    case SystemColumn::kStars:
      return "Stars";
    case SystemColumn::kHabitable:
      return "Habitable";
    case SystemColumn::kRoutes:
      return "Jump routes";
    case SystemColumn::kFaction:
      return "Faction";
    case SystemColumn::kNotes:
      return "Notes";
  }
  return "";
}

namespace {

// Neither end is checked against `systems`, so each must be a valid index. With 3 systems and the
// jumps 0-1 and 1-1 the counts are 1, 2, 0.
template <typename Ends>
std::vector<std::uint32_t> countEnds(std::size_t systems, const Ends& ends) {
  std::vector<std::uint32_t> counts(systems, 0);
  for (const auto& jump : ends) {
    ++counts[jump.from];
    if (jump.to != jump.from) ++counts[jump.to];
  }
  return counts;
}

}  // namespace

std::vector<std::uint32_t> routeCounts(const KeptSector& sector) {
  return countEnds(sector.systems.size(), findJumpEnds(sector.systems, sector.jumps));
}

std::vector<std::uint32_t> routeCounts(const Scene& scene) {
  return countEnds(scene.size(), scene.jumps());
}

SystemRows::SystemRows(const SectorDocument& document, std::vector<std::uint32_t> routes,
                       std::shared_ptr<const KeptSector> sector)
    : document_(&document),
      base_(sector                           ? std::move(sector)
            : document.structureStamp() == 0 ? document.baseSector()
                                             : document.editedSector()),
      routes_(std::move(routes)),
      flags_(document.size(), 0),
      folded_(document.size()),
      stars_(document.size()) {
  // size() is the length of routes_, so this ties it to the document: short counts are padded with
  // 0, surplus ones cut off.
  routes_.resize(document.size(), 0);
  std::string types;
  for (std::size_t i = 0; i < document.size(); ++i) {
    const StarSystem& system = base_->systems[i];
    if (system.hasHabitable()) flags_[i] |= kHabitable;
    if (!document.notes(i).empty()) flags_[i] |= kNoted;
    folded_.set(i, foldCase(document.name(i)));
    // One string serves all the systems. It must be emptied for each, also because an empty string
    // is what keeps a space from being put before the first type.
    types.clear();
    for (const std::string& type : system.stars)
      types.append(types.empty() ? "" : " ").append(type);
    stars_.set(i, types);
  }
}

FactionId SystemRows::faction(std::size_t system) const {
  const FactionList& list = document_->factions();
  // A system beyond those the faction list covers belongs to no faction, and memberOf() is not
  // asked about it.
  return system < list.systemCount() ? list.memberOf(system) : kNoFaction;
}

std::string SystemRows::text(std::size_t system, SystemColumn column) const {
  switch (column) {
    case SystemColumn::kName:
      return name(system);
    case SystemColumn::kX:
      return std::to_string(base_->systems[system].x);
    case SystemColumn::kY:
      return std::to_string(base_->systems[system].y);
    case SystemColumn::kZ:
      return std::to_string(base_->systems[system].z);
    case SystemColumn::kStars:
      return std::string(stars(system));
    case SystemColumn::kHabitable:
      return habitable(system) ? "yes" : "";
    case SystemColumn::kRoutes:
      return std::to_string(routes(system));
    case SystemColumn::kFaction: {
      const FactionId id = faction(system);
      return id == kNoFaction ? std::string() : factions().faction(id).name;
    }
    case SystemColumn::kNotes:
      return noted(system) ? "yes" : "";
  }
  return {};
}

void SystemRows::systemEdited(std::size_t system) {
  if (system >= size()) return;
  folded_.set(system, foldCase(document_->name(system)));
  // Clears the note bit, then sets it again if there are notes; the habitable bit is untouched.
  // Flags 3 with the notes now empty become 3 & ~2 = 1.
  flags_[system] = static_cast<std::uint8_t>((flags_[system] & ~kNoted) |
                                             (document_->notes(system).empty() ? 0 : kNoted));
}

}  // namespace corv
