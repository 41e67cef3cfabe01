#include "map/labels/scene_labels.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "map/connections.h"
#include "map/page_size.h"

namespace corv {
namespace {

// Grid cells about this many font sizes across: about one name's height, a third of its width.
constexpr double kCellFonts = 3.0;
// A star's obstacle reaches this far from its group position, per unit of its size factor and
// the text scale: the bright core the eye finds, not the faint halo.
constexpr double kStarCore = 40.0;
// The z label's place, as the map file gives it (map/scene.h).
constexpr Point kZLabelOffset{20.0, 30.0};  // times the text scale
// How far a distance label may slide along its line, as fractions of the line's length.
constexpr std::array<double, 5> kSlides{0.0, 0.15, -0.15, 0.3, -0.3};

double starCore(const Scene& scene, std::uint32_t system) {
  double size = 0.0;
  for (const SceneStar& star : scene.stars(system))
    size = std::max(size, scene.types[star.type].size);
  return kStarCore * size * scene.scale;
}

// The width of a distance or z label (digits and a sign, in Helvetica or Arial), on the wide
// side: their digits are 0.556 of the font size wide.
double labelWidth(std::string_view text, double fontSize) {
  return 0.6 * fontSize * static_cast<double>(text.size());
}

void addStars(LabelPlacer& placer, const SceneLabelRequest& request) {
  const Scene& scene = request.scene;
  const double zFont = request.zLabelFont;
  const bool zLabels = zFont > 0 && scene.printZ;
  for (const std::uint32_t i : request.systems) {
    const Point centre = scene.groupPos(i);
    const double r = starCore(scene, i);
    placer.addObstacle({centre.x - r, centre.y - r, centre.x + r, centre.y + r}, i);
    if (!zLabels) continue;
    const std::int64_t z = scene.cell(i).z;
    const std::string text = fmt::format("{}{}", z > 0 ? "+" : "", z);
    const Point at{centre.x + kZLabelOffset.x * scene.scale,
                   centre.y + kZLabelOffset.y * scene.scale};
    placer.addFixedLabel(textBox(at, labelWidth(text, zFont), zFont));
  }
}

void placeNames(LabelPlacer& placer, const SceneLabelRequest& request,
                const std::vector<std::uint8_t>& ranks, SceneLabels& out) {
  const Scene& scene = request.scene;
  std::vector<std::uint32_t> order(request.systems.begin(), request.systems.end());
  std::sort(order.begin(), order.end(), [&ranks](std::uint32_t a, std::uint32_t b) {
    return ranks[a] != ranks[b] ? ranks[a] < ranks[b] : a < b;
  });
  std::vector<LabelBox> boxes;
  for (const std::uint32_t i : order) {
    const double width = estimatedNameWidth(scene.name(i), request.nameFont);
    const std::vector<Point> spots = nameSpots(scene.drawnPos(i), width, request.nameFont);
    boxes.clear();
    for (const Point at : spots)
      boxes.push_back(textBox(at, width, request.nameFont));
    // A marked system's name shows even over a crowd of stars, never over another text.
    std::optional<std::size_t> chosen = placer.place(boxes, i);
    if (!chosen && ranks[i] == kMarkedName) chosen = placer.place(boxes, i, true);
    if (chosen) out.names.push_back({i, spots[*chosen], boxes[*chosen]});
  }
}

void placeDistances(LabelPlacer& placer, const SceneLabelRequest& request, SceneLabels& out) {
  const Scene& scene = request.scene;
  std::vector<std::uint32_t> order(request.jumps.begin(), request.jumps.end());
  std::sort(order.begin(), order.end());
  std::array<LabelBox, kSlides.size()> boxes;
  std::array<Point, kSlides.size()> spots;
  for (const std::uint32_t j : order) {
    const SceneJump& jump = scene.jumps()[j];
    const Point from = scene.drawnPos(jump.from);
    const Point to = scene.drawnPos(jump.to);
    const Point usual = labelPosition({from, to, jump.distance});
    const double width = labelWidth(std::to_string(jump.distance), request.jumpFont);
    for (std::size_t s = 0; s < kSlides.size(); ++s) {
      spots[s] = {usual.x + kSlides[s] * (to.x - from.x), usual.y + kSlides[s] * (to.y - from.y)};
      boxes[s] = textBox(spots[s], width, request.jumpFont);
    }
    if (const auto chosen = placer.place(boxes))
      out.jumps.push_back({j, spots[*chosen], boxes[*chosen]});
  }
}

}  // namespace

std::vector<std::uint8_t> nameRanks(const Scene& scene, const std::vector<bool>& marked) {
  std::vector<std::uint8_t> ranks(scene.size(), kPlainName);
  for (const SceneJump& jump : scene.jumps()) {
    if (jump.from < ranks.size()) ranks[jump.from] = kConnectedName;
    if (jump.to < ranks.size()) ranks[jump.to] = kConnectedName;
  }
  const std::size_t known = std::min(marked.size(), ranks.size());
  for (std::size_t i = 0; i < known; ++i) {
    if (marked[i]) ranks[i] = kMarkedName;
  }
  return ranks;
}

LabelBox textBox(Point at, double width, double fontSize) {
  return {at.x, at.y - kTextAscent * fontSize, at.x + width, at.y + kTextDescent * fontSize};
}

std::vector<Point> nameSpots(Point anchor, double width, double fontSize) {
  const double o = fontSize / 2;  // the map file's offset: 25 of a font of 50
  const double x = anchor.x;
  const double y = anchor.y;
  // Baselines whose boxes keep the same gap from the star's centre as the right place's bottom
  // does, above and below it; and a wider one for the texts centred over or under the star.
  const double upper = y - o;
  const double lower = y + o - kTextDescent * fontSize + kTextAscent * fontSize;
  const double gap = 0.45 * fontSize;
  const double over = y - gap - kTextDescent * fontSize;
  const double under = y + gap + kTextAscent * fontSize;
  return {{x + o, upper},         {x - o - width, upper}, {x - width / 2, over},
          {x - width / 2, under}, {x + o, lower},         {x - o - width, lower}};
}

SceneLabels placeSceneLabels(const SceneLabelRequest& request) {
  SceneLabels out;
  const Scene& scene = request.scene;
  const double font = std::max(request.nameFont, request.jumpFont);
  if (!(font > 0)) return out;
  LabelPlacer placer(request.area, kCellFonts * font, request.withinArea);
  for (const LabelObstacle& obstacle : request.obstacles)
    placer.addObstacle(obstacle.box, obstacle.owner);
  addStars(placer, request);
  if (request.nameFont > 0) {
    const bool given = request.ranks != nullptr && request.ranks->size() >= scene.size();
    const std::vector<std::uint8_t> computed =
        given ? std::vector<std::uint8_t>{} : nameRanks(scene);
    placeNames(placer, request, given ? *request.ranks : computed, out);
  }
  if (request.jumpFont > 0) placeDistances(placer, request, out);
  return out;
}

}  // namespace corv
