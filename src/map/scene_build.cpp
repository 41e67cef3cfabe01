/*
 * Turns a list of systems and jumps into a filled Scene. The shared cells are found first because
 * the placement needs them, and the placement sets each drawnPos, which the reach of the names and
 * the scene's own entries then read. After that the systems are added in list order with their
 * stars in display order, and last the jumps, whose ends are indices into that same list.
 */
#include "map/scene_build.h"

#include <charconv>
#include <unordered_map>

#include "map/connections.h"
#include "map/def_dict.h"
#include "map/page_size.h"
#include "map/shared_cells.h"
#include "map/star_appearance.h"
#include "map/star_layout.h"
#include "map/system_groups.h"
#include "stars/star_types.h"

namespace corv {
namespace {

// Reads two hex digits each at positions 1, 3 and 5, so "#ff8000" gives {255, 128, 0}. The text
// must have at least seven characters; a pair that does not start with a hex digit leaves its
// channel 0.
Rgb parseColour(const std::string& hex) {
  const auto channel = [&hex](std::size_t at) {
    unsigned value = 0;
    std::from_chars(hex.data() + at, hex.data() + at + 2, value, 16);
    return static_cast<std::uint8_t>(value);
  };
  return {channel(1), channel(3), channel(5)};
}

// Types numbered in the order of their first drawing: systems in order, stars in display order.
class TypeTable {
 public:
  explicit TypeTable(std::vector<SceneStarType>& types) : types_(types) {}

  std::uint8_t idOf(const std::string& type) {
    // The id is the table's size before the type is added, hence the index it is about to get.
    // Drawing "M0", "NS", "M0" yields 0, 1, 0 and two table entries.
    const auto [entry, isNew] = ids_.try_emplace(type, static_cast<std::uint8_t>(types_.size()));
    if (isNew) types_.push_back(sceneStarType(type));
    return entry->second;
  }

 private:
  std::vector<SceneStarType>& types_;
  // Every supported type is a distinct spectral value below 256 in number, so ids fit a byte.
  std::unordered_map<std::string, std::uint8_t> ids_;
};

std::size_t countStars(const std::vector<StarSystem>& systems) {
  std::size_t stars = 0;
  for (const StarSystem& s : systems)
    stars += s.stars.size();
  return stars;
}

}  // namespace

SceneStarType sceneStarType(const std::string& type) {
  SceneStarType drawn;
  drawn.name = type;
  drawn.size = getSize(specTypeToValue(type).value_or(-1));
  for (int i = 0; i < 3; ++i)
    drawn.colours[i] = parseColour(interpolateColors(type, i));
  drawn.jets = type == "NS" || type == "BH";
  return drawn;
}

Scene buildScene(const MapParameters& p, std::vector<StarSystem>& systems,
                 const std::vector<Jump>& jumps, std::ostream& diagnostics,
                 const ProgressFn& progress) {
  const auto report = [&progress] {
    if (progress) progress(0, 0);
  };
  report();
  const std::vector<CellPos> sharedCells = findOverlaps(systems, diagnostics);
  report();
  DefDict unused;  // the writer makes the definitions again from the scene's types
  const std::vector<Point> positions = placeSystems(systems, sharedCells, unused, diagnostics);
  report();
  const std::vector<JumpEnds> ends = findJumpEnds(systems, jumps);
  report();

  Scene scene;
  scene.maxX = p.maxX;
  scene.maxY = p.maxY;
  scene.scale = p.scale;
  scene.printZ = p.printZ;
  // Must follow placeSystems, since it measures from each system's drawnPos.
  scene.namesRight = namesRight(p.maxX, p.maxY, p.scale, systems);
  scene.reserve(systems.size(), countStars(systems), jumps.size());
  TypeTable types(scene.types);
  std::vector<std::size_t> order;
  std::vector<SceneStar> stars;
  for (std::size_t i = 0; i < systems.size(); ++i) {
    const StarSystem& system = systems[i];
    // Afterwards order[place] is the index in system.stars of the star drawn at that place. Both
    // vectors are reused from system to system to spare allocations.
    displayOrder(system.stars, order);
    const std::int64_t offsetCount = system.nStars > 1 ? system.nStars : 0;
    stars.clear();
    for (std::size_t place = 0; place < order.size(); ++place) {
      const StarOffset offset = starOffsetAt(offsetCount, static_cast<std::int64_t>(place));
      // SceneStar stores offsets in signed bytes, so every offset must lie within -128 to 127.
      // Calling idOf in this order is what numbers the types by first drawing.
      stars.push_back({types.idOf(system.stars[order[place]]), static_cast<std::int8_t>(offset.x),
                       static_cast<std::int8_t>(offset.y)});
    }
    scene.addSystem(positions[i], system.drawnPos, {system.x, system.y, system.z}, system.name,
                    stars);
    // First reached after 65536 systems. If the callback throws here, the partial scene is
    // dropped, but the systems keep the drawnPos already set.
    if ((i + 1) % kSceneProgressStep == 0) report();
  }
  for (std::size_t j = 0; j < ends.size(); ++j) {
    // The narrowing is lossless because addSystem has already refused more systems than 32 bits
    // can index; the jumps therefore come after the systems.
    scene.addJump({static_cast<std::uint32_t>(ends[j].from), static_cast<std::uint32_t>(ends[j].to),
                   roundedDistance(systems[ends[j].from], systems[ends[j].to])});
  }
  return scene;
}

}  // namespace corv
