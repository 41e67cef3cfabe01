/*
 * Flags the systems that have a non-empty note and leaves the ranking to nameRanks.
 */
#include "export/export_name_ranks.h"

#include "map/labels/scene_labels.h"

namespace corv {

std::vector<std::uint8_t> exportNameRanks(const FinishedSector& sector, const Scene& scene) {
  std::vector<bool> noted;
  if (sector.notes != nullptr) {
    noted.resize(scene.size());
    for (const auto& [system, notes] : *sector.notes) {
      // Notes for systems beyond the scene are skipped.
      if (system < noted.size() && !notes.empty()) noted[system] = true;
    }
  }
  return nameRanks(scene, noted);
}

}  // namespace corv
