#include "render/poster/poster_layout.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "render/paint_layers.h"

namespace corv {
namespace {

constexpr std::array<PaperSize, 3> kPapers{{
    {"a4", 595, 842},
    {"letter", 612, 792},
    {"a3", 842, 1191},
}};

std::string lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// A whole number from 1 to kMaxPosterPages written in decimal digits alone.
std::optional<int> pageCount(std::string_view text) {
  if (text.empty() || text.size() > 4) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > kMaxPosterPages) return std::nullopt;
  return value;
}

// The pages needed along a side for `length` points of map on areas `area` points long that
// overlap by kPosterOverlap; large counts are cut at a bound well above any allowed count.
int pagesAlong(double length, double area) {
  if (length <= area) return 1;
  const double pages = std::ceil((length - kPosterOverlap) / (area - kPosterOverlap));
  return static_cast<int>(std::min(pages, 1e6));
}

// Points of map that `pages` pages hold along a side of areas `area` points long.
double lengthHeld(int pages, double area) {
  return pages * (area - kPosterOverlap) + kPosterOverlap;
}

PosterLayout turned(const PaperSize& paper, bool landscape) {
  PosterLayout layout;
  layout.landscape = landscape;
  layout.pageWidth = landscape ? paper.height : paper.width;
  layout.pageHeight = landscape ? paper.width : paper.height;
  return layout;
}

// Sets the grid and the largest scale at which the map fits on it.
void fitOnGrid(PosterLayout& layout, const MapFrame& frame, PageGrid grid) {
  layout.grid = grid;
  layout.pointsPerUnit = std::min(lengthHeld(grid.columns, layout.areaWidth()) / frame.width,
                                  lengthHeld(grid.rows, layout.areaHeight()) / frame.height);
}

// The grid on which names print kMinNamePoints tall, at most kMaxPosterPages a side.
PageGrid legibleGrid(const PosterLayout& layout, const MapFrame& frame, double textScale) {
  const double pointsPerUnit = kMinNamePoints / (kNameFont * textScale);
  return {std::min(pagesAlong(frame.width * pointsPerUnit, layout.areaWidth()), kMaxPosterPages),
          std::min(pagesAlong(frame.height * pointsPerUnit, layout.areaHeight()), kMaxPosterPages)};
}

}  // namespace

std::optional<PaperSize> paperNamed(std::string_view name) {
  const std::string key = lowered(name);
  for (const PaperSize& paper : kPapers) {
    if (paper.name == key) return paper;
  }
  return std::nullopt;
}

std::optional<PageGrid> parsePageGrid(std::string_view text) {
  const std::size_t cross = lowered(text).find('x');
  if (cross == std::string::npos) return std::nullopt;
  const auto columns = pageCount(text.substr(0, cross));
  const auto rows = pageCount(text.substr(cross + 1));
  if (!columns || !rows) return std::nullopt;
  return PageGrid{*columns, *rows};
}

Point PosterLayout::areaOrigin(int column, int row) const {
  return {column * (areaWidth() - kPosterOverlap), row * (areaHeight() - kPosterOverlap)};
}

LayoutRect PosterLayout::window(int column, int row) const {
  const Point origin = areaOrigin(column, row);
  return {origin.x / pointsPerUnit, origin.y / pointsPerUnit,
          (origin.x + areaWidth()) / pointsPerUnit, (origin.y + areaHeight()) / pointsPerUnit};
}

PosterLayout posterLayoutOf(const MapFrame& frame, double textScale, const PosterRequest& request) {
  PosterLayout portrait = turned(request.paper, false);
  PosterLayout landscape = turned(request.paper, true);
  if (request.pages) {
    fitOnGrid(portrait, frame, *request.pages);
    fitOnGrid(landscape, frame, *request.pages);
    return landscape.pointsPerUnit > portrait.pointsPerUnit ? landscape : portrait;
  }
  fitOnGrid(portrait, frame, legibleGrid(portrait, frame, textScale));
  fitOnGrid(landscape, frame, legibleGrid(landscape, frame, textScale));
  const auto pages = [](const PosterLayout& l) { return l.grid.columns * l.grid.rows; };
  return pages(landscape) < pages(portrait) ? landscape : portrait;
}

std::string posterColumnName(int column) {
  std::string letters;
  for (int n = column + 1; n > 0; n = (n - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  return letters;
}

std::string posterPageLabel(int column, int row) {
  return posterColumnName(column) + std::to_string(row + 1);
}

long long scaleBarCells(double cellPoints, double room) {
  long long best = 1;
  for (long long decade = 1; decade <= 1'000'000'000'000LL; decade *= 10) {
    for (long long step : {1LL, 2LL, 5LL}) {
      const long long cells = step * decade;
      if (cells * cellPoints > room) return best;
      best = cells;
    }
  }
  return best;
}

}  // namespace corv
