/*
 * Assembles the page from the template up to the data mark, the data, and the rest of the
 * template. The players' view of the factions comes first, because both the choice of template and
 * the data depend on it. The data is complete before the first write, so an error while making it
 * leaves the output untouched.
 */
#include "handout/write_handout.h"

#include <algorithm>
#include <ostream>
#include <string_view>

#include "handout/handout_data.h"
#include "handout/player_factions.h"
#include "map/scene_build.h"

namespace corv {
namespace {

constexpr std::string_view kDataMark = "{{data}}";

}  // namespace

void writeHandout(TextSink& out, const Scene& scene, std::span<const std::string> playerNotes,
                  const Route* route, const ProgressFn& progress, const FactionList* factions) {
  const PlayerFactions seen = playerFactions(scene, factions);
  // A sector with only hidden factions counts as empty here and gets the page without faction
  // parts.
  const std::string_view page = handoutPageTemplate(route != nullptr, !seen.empty());
  const std::size_t mark = page.find(kDataMark);
  std::string data;
  appendHandoutData(data, scene, playerNotes, route, progress, &seen);
  out.write(page.substr(0, mark));
  // Written in pieces, each followed by a report.
  constexpr std::size_t kPiece = 1 << 20;
  for (std::size_t at = 0; at < data.size(); at += kPiece) {
    out.write(std::string_view(data).substr(at, kPiece));
    // The minimum keeps the last report at the total: 2.5 MiB of data reports 1, 2 and 2.5 MiB.
    if (progress) progress(std::min(at + kPiece, data.size()), data.size());
  }
  out.write(page.substr(mark + kDataMark.size()));
}

void writeSectorHandout(TextSink& out, const MapParameters& p,
                        const std::vector<StarSystem>& systems, const std::vector<Jump>& jumps) {
  std::vector<StarSystem> placed = systems;
  std::ostream quiet(nullptr);  // the run has shown the layout's lines already
  const Scene scene = buildScene(p, placed, jumps, quiet);
  placed = {};
  writeHandout(out, scene);
}

}  // namespace corv
