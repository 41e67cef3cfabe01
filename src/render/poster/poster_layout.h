// How a printed poster splits the map across pages of a paper size.
//
// Every page has a white margin of kPosterMargin around its map area, which holds the page's
// label, its scale bar and the cut marks at the area's corners. Neighbouring pages share a strip
// kPosterOverlap wide: the right-hand kPosterOverlap of a page's map area is the left-hand
// kPosterOverlap of its right neighbour's, and the same downward. The map's top left corner lies
// at the top left corner of page A1's map area.
//
// Pages are labelled as on a map grid: a column letter (A to Z, then AA, AB, ...) from the left
// and a row number from 1 at the top, "B2" being the second column's second page.
//
// Without a page count the poster has the fewest pages at which system names print at least
// kMinNamePoints tall, at most kMaxPosterPages a side; the map is then enlarged to fill them. The
// orientation (portrait or landscape) is the one that needs fewer pages, portrait on a tie; with
// a page count given it is the one that prints the map larger, portrait on a tie.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "render/view_transform.h"

namespace corv {

inline constexpr double kPointsPerMm = 72.0 / 25.4;
inline constexpr double kPosterMargin = 10 * kPointsPerMm;   // points
inline constexpr double kPosterOverlap = 10 * kPointsPerMm;  // points
inline constexpr double kMinNamePoints = 6.0;
inline constexpr int kMaxPosterPages = 50;  // columns, and rows

// A paper size, portrait, in points.
struct PaperSize {
  std::string_view name;  // "a4", "letter", "a3"
  double width = 0.0;
  double height = 0.0;
};

// The paper named `name` ("a4", "letter" or "a3", in any letter case); empty for any other name.
std::optional<PaperSize> paperNamed(std::string_view name);

struct PageGrid {
  int columns = 0;
  int rows = 0;
  friend bool operator==(const PageGrid&, const PageGrid&) = default;
};

// The grid "CxR" asks for: C columns by R rows, each a whole number in decimal from 1 to
// kMaxPosterPages ("3x2"; "X" is taken as "x"); empty for any other text.
std::optional<PageGrid> parsePageGrid(std::string_view text);

struct PosterRequest {
  PaperSize paper;
  std::optional<PageGrid> pages;  // empty: chosen for legible names
};

struct PosterLayout {
  double pageWidth = 0.0;  // points, as the chosen orientation turns the paper
  double pageHeight = 0.0;
  bool landscape = false;
  PageGrid grid;
  double pointsPerUnit = 0.0;  // the poster's scale: points per layout unit

  double areaWidth() const { return pageWidth - 2 * kPosterMargin; }
  double areaHeight() const { return pageHeight - 2 * kPosterMargin; }
  // Where page (column, row)'s map area starts in the poster's map, in points from the map's
  // top left corner; both from 0.
  Point areaOrigin(int column, int row) const;
  // The part of the map (layout units) that page (column, row)'s map area shows.
  LayoutRect window(int column, int row) const;
};

// The layout of a poster of the map `frame` whose names are drawn at text scale `textScale`.
PosterLayout posterLayoutOf(const MapFrame& frame, double textScale, const PosterRequest& request);

// "A", "B", ... "Z", "AA", "AB": the name of `column`, from 0.
std::string posterColumnName(int column);

// "A1", "B2", "AA10": the label of the page in `column` and `row`, both from 0.
std::string posterPageLabel(int column, int row);

// The length in cells of a scale bar for cells `cellPoints` long, the largest of 1, 2, 5, 10,
// 20, 50, ... cells that is at most `room` points long; 1 when even one cell is longer.
long long scaleBarCells(double cellPoints, double room);

}  // namespace corv
