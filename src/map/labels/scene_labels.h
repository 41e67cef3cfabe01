// Where a map's names and distance labels go so that none covers another: the placement that
// the window, the PNG, the PDF and the poster draw (the map file keeps its own fixed placement).
//
// Each name is tried at these places around its star, in order: right (where the map file puts
// it: baseline at drawnPos + (o, -o), o half the font size), left, above, below, lower right,
// lower left. Names go by rank (nameRanks): the marked systems first (renamed or with notes),
// then the systems with jump routes, then the rest; within a rank by system index, so a
// placement does not depend on the order the systems were found in. A distance label is placed
// after every name: at its usual point (map/connections.h labelPosition) or slid along its line
// by up to about a third of the line's length either way. A label with no free place is left
// out; the caller shows it when it zooms in (texts smaller against the distances between stars).
//
// Obstacles: every other system's star (a square about its group position, of the star's core
// size), every z label when they are drawn (they keep their place, map/scene.h) and the boxes
// the caller adds (the selection ring). A name may cover its own star, not its own z label. A
// marked system's name that finds no place free of obstacles takes the first that is free of
// other texts: the names a game master gave or wrote about show wherever there is room for them.
// A text's box runs from kTextAscent font sizes above its baseline to kTextDescent below, and
// over its estimated width (map/page_size.h for names; 0.6 font sizes a character for the
// digits of the others), on the wide side, so that the drawn glyphs of two
// placed texts never meet.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "map/labels/label_placer.h"
#include "map/scene.h"

namespace corv {

inline constexpr double kTextAscent = 0.95;
inline constexpr double kTextDescent = 0.3;

enum NameRank : std::uint8_t { kMarkedName = 0, kConnectedName = 1, kPlainName = 2 };

// The rank of every system's name of `scene`: kMarkedName where `marked` (indexed by system;
// may be shorter than the scene) holds true, kConnectedName for a system with a jump route,
// kPlainName otherwise. Linear in the systems and jumps.
std::vector<std::uint8_t> nameRanks(const Scene& scene, const std::vector<bool>& marked = {});

struct SceneLabelRequest {
  const Scene& scene;
  std::span<const std::uint32_t> systems;  // the names to place, in any order
  std::span<const std::uint32_t> jumps;    // the distance labels to place, in any order
  // Per system, from nameRanks; when null or shorter than the scene, nameRanks(scene).
  const std::vector<std::uint8_t>* ranks = nullptr;
  double nameFont = 0.0;  // layout units; 0 places no names
  double jumpFont = 0.0;  // layout units; 0 places no distance labels
  LabelBox area;          // layout units
  bool withinArea = false;
  // The z labels' font size in layout units (they stand where the map file puts them); 0 when
  // they are not drawn. Ignored for a scene made without printZ.
  double zLabelFont = 0.0;
  std::span<const LabelObstacle> obstacles{};  // besides the stars and z labels
};

// A text placed: the system (names) or the jump (distance labels), its baseline's start and
// its box.
struct PlacedText {
  std::uint32_t item = 0;
  Point at;
  LabelBox box;
};

struct SceneLabels {
  std::vector<PlacedText> names;  // in placing order
  std::vector<PlacedText> jumps;
};

SceneLabels placeSceneLabels(const SceneLabelRequest& request);

// The box of a text of `width` at `fontSize` whose baseline starts at `at`.
LabelBox textBox(Point at, double width, double fontSize);

// The places a name of `width` at `fontSize` may take around `anchor` (its drawn position), as
// baseline starts, in the order they are tried.
std::vector<Point> nameSpots(Point anchor, double width, double fontSize);

}  // namespace corv
