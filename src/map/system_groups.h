// The system groups of the map's stars layer: one group per system, holding its star symbols in
// display order and, when printZ is set, a label with its layer z.
//
// Building the groups fixes every system's drawnPos, from which names and jump lines are drawn,
// and collects the gradient definitions of the drawn types in DefDict. The work is split in two
// passes so that a caller can write the groups one at a time instead of holding them all:
// placeSystems does everything that has effects (drawnPos, DefDict, diagnostic lines) and
// SystemGroupWriter makes the text of one placed system. createMapSymbols is both, for all.
//
// A system is refused, with Error(kRefusedInput) naming it, when its nStars differs from the
// number of its types or when one of its types is not supported (isSupportedSpecType): the map
// would have no place or no colours for such a star.
#pragma once

#include <iosfwd>
#include <string>
#include <unordered_map>
#include <vector>

#include "map/def_dict.h"
#include "map/scene.h"
#include "map/star_symbol.h"
#include "map/text_sink.h"
#include "stars/map_parameters.h"
#include "stars/star_system.h"

namespace corv {

// For each system, in order: its dupCount (0 when its cell is not in `sharedCells`, else one more
// than the cell's systems placed before it), then, for more than one star, the "<n> stars" line
// for the star offsets and again for the tweak (getTweakOffset); the group's position
// 150 x mapPos + systemOffsetFor(dupCount) + tweak; drawnPos = that position less the tweak; and
// the gradient definitions of its stars in display order, added to `defDict`.
// Yields the group positions, one per system, in layout units. Throws (see above) at the first
// refused system, whose drawnPos and definitions are then not set.
std::vector<Point> placeSystems(std::vector<StarSystem>& systems,
                                const std::vector<CellPos>& sharedCells, DefDict& defDict,
                                std::ostream& diagnostics);

// Makes the text of placed system groups. No line break follows a group or its z label. Reads
// `scale` and `printZ`.
//
// A star symbol's text depends only on the scale, the type and the star offset, and a sector
// repeats these few combinations over and over: each symbol is made once and then copied.
class SystemGroupWriter {
 public:
  explicit SystemGroupWriter(const MapParameters& p);

  // Appends the group of `system`, placed at `position` by placeSystems.
  void append(std::string& out, const StarSystem& system, Point position);

  // Appends the group of system `i` of `scene`, whose scale and printZ must be those given to
  // the constructor.
  void append(std::string& out, const Scene& scene, std::size_t i);

 private:
  struct SymbolKey {
    std::string type;
    StarOffset offset;
    friend bool operator==(const SymbolKey&, const SymbolKey&) = default;
  };
  struct SymbolKeyHash {
    std::size_t operator()(const SymbolKey& key) const;
  };

  const std::string& symbol(const std::string& type, StarOffset offset);
  void open(std::string& out, Point position) const;
  void close(std::string& out, std::int64_t z) const;

  double scale_;
  bool printZ_;
  std::string zLabelStart_;
  std::vector<std::size_t> order_;
  std::unordered_map<SymbolKey, std::string, SymbolKeyHash> symbols_;
};

// The group texts of all systems, in system order (symbolList), after placeSystems.
std::vector<std::string> createMapSymbols(const MapParameters& p, std::vector<StarSystem>& systems,
                                          const std::vector<CellPos>& sharedCells, DefDict& defDict,
                                          std::ostream& diagnostics);

// Writes the texts in list order with nothing between or after them.
void writeSymbols(TextSink& out, const std::vector<std::string>& symbolList);

}  // namespace corv
