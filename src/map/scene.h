// The map's layout as plain data: where every system, star, jump line and text of the map goes,
// in layout units, without any of the document's text.
//
// A Scene is what the map writer computes before it writes a word: the placement of the system
// groups (shared-cell offsets and tweaks), each star's type and offset in display order, the
// jump lines between drawn positions with their distances, the names and z labels. The SVG
// writer (scene_svg.h) turns it into the map file and the painter (render/scene_painter.h)
// into pixels, so the file and the view cannot disagree.
//
// Memory is a few arrays per system (about 70 bytes and the name) and 4 bytes per star and
// 16 per jump; nothing is held per primitive but the names, which share one buffer.
//
// Geometry, all derived from the arrays (σ is the text scale, s a star type's size factor):
//   - a system's group is centred at groupPos(i); its names and jump lines meet drawnPos(i);
//   - a star's centre lies at groupPos + s σ (offset x, offset y);
//   - its discs have radii 55 s σ (black), 100 s σ (halo), 75 s σ (middle) and 50 s σ (core);
//   - the jets of "NS" and "BH" reach about 48 σ from the star's centre;
//   - a name's baseline starts at drawnPos + (25 σ, -25 σ), font size 50 σ;
//   - a z label's baseline starts at groupPos + (20 σ, 30 σ), font size 7 / p2mm;
//   - a jump's label starts at labelPosition() of its line, font size 40 σ.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "stars/star_system.h"

namespace corv {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// One spectral type as the map draws it.
struct SceneStarType {
  std::string name;            // "M0", "K0III", "NS", ...
  double size = 0.0;           // size factor s
  std::array<Rgb, 3> colours;  // halo (gradient "a"), middle disc ("b"), core ("c")
  bool jets = false;           // "NS" and "BH"
};

// One star: its type (an index into Scene::types) and its star offset before scaling.
struct SceneStar {
  std::uint8_t type = 0;
  std::int8_t dx = 0;
  std::int8_t dy = 0;
};

// One jump line between the drawn positions of two systems (indices), in the jump list's order.
struct SceneJump {
  std::uint32_t from = 0;
  std::uint32_t to = 0;
  std::int64_t distance = 0;  // rounded distance in cells
};

struct SceneCell {
  std::int64_t x = 0;
  std::int64_t y = 0;
  std::int64_t z = 0;
};

class Scene {
 public:
  // The parameters the layout was made with.
  std::int64_t maxX = 0;
  std::int64_t maxY = 0;
  double scale = 1.0;
  bool printZ = false;
  // How far right the names of the systems on the canvas reach, in layout units, where that is
  // past the canvas's edge; 0 otherwise. The page grows to hold them (page_size.h).
  double namesRight = 0.0;

  // The drawn types, in the order of their first drawing (which is the order of the gradient
  // definitions in the file).
  std::vector<SceneStarType> types;

  std::size_t size() const { return cells_.size(); }
  bool empty() const { return cells_.empty(); }

  Point groupPos(std::size_t i) const { return groupPos_[i]; }
  Point drawnPos(std::size_t i) const { return drawnPos_[i]; }
  const SceneCell& cell(std::size_t i) const { return cells_[i]; }
  std::string_view name(std::size_t i) const;
  // The system's stars in display order.
  std::span<const SceneStar> stars(std::size_t i) const;
  std::size_t starCount() const { return stars_.size(); }

  const std::vector<SceneJump>& jumps() const { return jumps_; }

  // Appends a system; its stars must be in display order. Throws Error(kTooLarge) when the scene
  // would outgrow its 32-bit indices.
  void addSystem(Point groupPos, Point drawnPos, const SceneCell& cell, std::string_view name,
                 std::span<const SceneStar> stars);
  void addJump(const SceneJump& jump) { jumps_.push_back(jump); }

  // This scene with system `i` (< size()) named `name` and nothing else changed. Linear in the
  // length of all names together; the rest is copied.
  Scene renamed(std::size_t i, std::string_view name) const;

  // Makes room for `systems` systems, `stars` stars and `jumps` jumps.
  void reserve(std::size_t systems, std::size_t stars, std::size_t jumps);

  // The bytes the scene holds on the heap (capacity, not only size).
  std::size_t memoryBytes() const;

 private:
  std::vector<Point> groupPos_;
  std::vector<Point> drawnPos_;
  std::vector<SceneCell> cells_;
  std::vector<std::uint32_t> firstStar_{0};  // one more than systems: star ranges
  std::vector<SceneStar> stars_;
  std::vector<std::uint64_t> nameStart_{0};  // one more than systems: name ranges
  std::string names_;
  std::vector<SceneJump> jumps_;
};

}  // namespace corv
