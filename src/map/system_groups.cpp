/*
 * Places the systems of the map and writes each one as an SVG group of star symbols. placeSystems
 * goes first: it checks each system, works out its position, and records drawnPos and the gradient
 * definitions that the symbols refer to by identifier. Its result runs parallel to the system
 * list, and SystemGroupWriter turns each pair of system and position into text, keeping finished
 * symbols for reuse. The writer can also take a scene, which already holds the positions and star
 * offsets.
 */
#include "map/system_groups.h"

#include <fmt/compile.h>
#include <fmt/format.h>

#include <iterator>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "common/error.h"
#include "common/fixed6.h"
#include "common/flat_map.h"
#include "common/hash.h"
#include "map/map_units.h"
#include "map/shared_cells.h"
#include "map/star_layout.h"
#include "stars/drawable.h"
#include "stars/star_types.h"

namespace corv {
namespace {

// Only a hand-edited data file can hold such a system, and the reader refuses it; the map still
// never places a star without an offset or colours a type it has no colours for.
void refuseUndrawable(const StarSystem& system) {
  // Called before anything is stored for the system, so a refused one leaves no trace in drawnPos
  // or the definitions. Systems handled earlier keep theirs.
  if (auto problem = drawProblem(system)) {
    throw Error(Error::Kind::kRefusedInput, std::move(problem->message), {},
                std::move(problem->value));
  }
}

// Counts the systems placed so far in each shared cell; cells that are not shared are absent.
class DupCounter {
 public:
  explicit DupCounter(const std::vector<CellPos>& sharedCells) {
    for (const CellPos& cell : sharedCells)
      placed_.emplace(cell, 0);
  }

  // The count is raised before it is returned, so the systems of a shared cell get 1, 2, 3 and so
  // on, and 0 is left for a system alone in its cell. Each call counts, so call it once per
  // system.
  std::int64_t next(const CellPos& cell) {
    const auto found = placed_.find(cell);
    return found == placed_.end() ? 0 : ++found->second;
  }

 private:
  std::unordered_map<CellPos, std::int64_t, CellPosHash> placed_;
};

// Once createDef has run for a type, all three of its identifiers are keys and another run
// would change nothing; `defined` remembers those types.
void addDefinitions(const StarSystem& system, std::vector<std::size_t>& order, DefDict& defDict,
                    std::unordered_set<std::string>& defined) {
  displayOrder(system.stars, order);
  for (std::size_t index : order) {
    const std::string& type = system.stars[index];
    if (!defined.insert(type).second) continue;
    // The dereference relies on refuseUndrawable having accepted the system, which means the type
    // has a spectral value.
    StarAppearance appearance = getParams2(*specTypeToValue(type));
    // A value between rows, such as 555, gets the fallback size 0.25 from getParams2; getSize
    // replaces it with 0.5, the size of row 550.
    appearance.size = getSize(*specTypeToValue(type));
    createDef(type, appearance, defDict);
  }
}

}  // namespace

std::vector<Point> placeSystems(std::vector<StarSystem>& systems,
                                const std::vector<CellPos>& sharedCells, DefDict& defDict,
                                std::ostream& diagnostics) {
  DupCounter dupCounter(sharedCells);
  std::vector<std::size_t> order;
  std::unordered_set<std::string> defined;
  std::vector<Point> positions;
  positions.reserve(systems.size());
  for (StarSystem& system : systems) {
    refuseUndrawable(system);
    const CellOffset offset = systemOffsetFor(dupCounter.next(system.mapPos));
    Point tweak;
    if (system.nStars > 1) {
      reportStarCount(system.nStars, diagnostics);
      tweak = getTweakOffset(system.stars, diagnostics);
    }
    // For example, four stars with one large, second in the shared cell (2, 0): the offset is (30,
    // -30) and the tweak (9, 9), so the group goes to (339, -21). drawnPos becomes (330, -30),
    // which keeps names and jump lines independent of the tweak.
    const Point position{150.0 * static_cast<double>(system.mapPos.x) + offset.x + tweak.x,
                         150.0 * static_cast<double>(system.mapPos.y) + offset.y + tweak.y};
    system.drawnPos = {position.x - tweak.x, position.y - tweak.y};
    addDefinitions(system, order, defDict, defined);
    positions.push_back(position);
  }
  return positions;
}

SystemGroupWriter::SystemGroupWriter(const MapParameters& p) : scale_(p.scale), printZ_(p.printZ) {
  // Built once, since it depends only on the scale. The label's place follows the scale, but its
  // font size does not.
  zLabelStart_ = fmt::format(
      "<text x=\"{}\" y=\"{}\" font-size=\"{}\" "
      "font-family=\"Ariel,Helvetica,sans-serif\" fill=\"white\">",
      Fixed6{(20 * scale_) * p2mm}, Fixed6{(30 * scale_) * p2mm}, integerPart(30 * p2mm));
}

std::size_t SystemGroupWriter::SymbolKeyHash::operator()(const SymbolKey& key) const {
  const std::size_t h = std::hash<std::string_view>{}(key.type);
  // Packs x into the upper and y into the lower 32 bits. The cast to 32 bits comes first because a
  // negative y widened directly would fill the upper half with ones and wipe out x.
  const auto offset = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.offset.x)) << 32) |
                      static_cast<std::uint32_t>(key.offset.y);
  return hashCombine(h, offset);
}

const std::string& SystemGroupWriter::symbol(const std::string& type, StarOffset offset) {
  // The key leaves out the scale because one writer has a single fixed scale. A new entry starts
  // as an empty string and is filled once. The returned reference survives later insertions, as
  // unordered_map does not move its elements.
  auto [entry, isNew] = symbols_.try_emplace(SymbolKey{type, offset});
  if (isNew) appendSymbol(entry->second, scale_, type, offset);
  return entry->second;
}

void SystemGroupWriter::open(std::string& out, Point position) const {
  fmt::format_to(std::back_inserter(out), FMT_COMPILE("<g transform=\"translate({},{})\">"),
                 Fixed6{position.x * p2mm}, Fixed6{position.y * p2mm});
}

void SystemGroupWriter::close(std::string& out, std::int64_t z) const {
  if (printZ_) {
    // SVG paints in document order, so the label, written after the symbols, lies on top of them.
    out.append(zLabelStart_);
    if (z > 0) out.push_back('+');
    fmt::format_to(std::back_inserter(out), FMT_COMPILE("{}</text>"), z);
  }
  out.append("</g>");
}

void SystemGroupWriter::append(std::string& out, const StarSystem& system, Point position) {
  open(out, position);
  displayOrder(system.stars, order_);
  // A count of 0 has no offset table, so a single star is drawn at (0, 0).
  const std::int64_t offsetCount = system.nStars > 1 ? system.nStars : 0;
  for (std::size_t place = 0; place < order_.size(); ++place) {
    const StarOffset offset = starOffsetAt(offsetCount, static_cast<std::int64_t>(place));
    out.append(symbol(system.stars[order_[place]], offset));
  }
  close(out, system.z);
}

void SystemGroupWriter::append(std::string& out, const Scene& scene, std::size_t i) {
  open(out, scene.groupPos(i));
  // No sorting or table lookup is needed here: the stars are taken in the scene's order, each with
  // its own offset.
  for (const SceneStar& star : scene.stars(i)) {
    out.append(symbol(scene.types[star.type].name, {star.dx, star.dy}));
  }
  close(out, scene.cell(i).z);
}

std::vector<std::string> createMapSymbols(const MapParameters& p, std::vector<StarSystem>& systems,
                                          const std::vector<CellPos>& sharedCells, DefDict& defDict,
                                          std::ostream& diagnostics) {
  const std::vector<Point> positions = placeSystems(systems, sharedCells, defDict, diagnostics);
  // One writer serves all systems, so a symbol made for one is copied for the rest.
  SystemGroupWriter groups(p);
  std::vector<std::string> symbolList(systems.size());
  for (std::size_t i = 0; i < systems.size(); ++i) {
    groups.append(symbolList[i], systems[i], positions[i]);
  }
  return symbolList;
}

// Adds no enclosing element; opening and closing the layer is left to the caller.
void writeSymbols(TextSink& out, const std::vector<std::string>& symbolList) {
  for (const std::string& text : symbolList)
    out.write(text);
}

}  // namespace corv
