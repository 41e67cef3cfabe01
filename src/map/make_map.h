// The map writer: the SVG map file of a generation run.
//
// The document is written in one pass, in this order: the XML declaration and the svg start tag
// with the canvas size, the gradient definitions, then the layer groups, each a
// <g id=... inkscape:groupmode="layer" inkscape:label=...> that vector editors read as a named
// layer: "background" (a black rectangle as large as the canvas), "grid" (the cell borders),
// "factions" (a sector's factions' territories and legend; only when it has factions), "jumps"
// (drawConnections), "route" (only with a route), "stars" (the system groups) and "names"; last
// the closing </svg>, with no line break after it. SVG paints in document order, so names are on
// top.
//
// The canvas of a sector is (maxX + 1) x 150 by (maxY + 1) x 150 layout units: w and h are those
// integer products multiplied by p2mm. The viewBox gives them in whole millimetres, the width and
// height attributes in layout units as the truncated quotients w / p2mm and h / p2mm, which for
// some sizes fall one short (a 12-cell side is 1949, not 1950). Where a name would run past the
// canvas's right edge, the page (w, the viewBox and the background) grows to the right to the
// whole millimetres that hold it (page_size.h); the grid stays. The factions' legend widens it
// alike (map/factions/faction_layer.h).
//
// Files are written through OutputFile: complete or not at all, an earlier file of the name
// replaced only on success.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "common/output_file.h"
#include "factions/faction_areas.h"
#include "map/connections.h"
#include "map/def_dict.h"
#include "map/scene.h"
#include "map/text_sink.h"
#include "stars/map_parameters.h"
#include "stars/sector.h"
#include "stars/star_system.h"

namespace corv {

// Writes the XML declaration and the svg start tag, each followed by a line break. The tag
// declares the SVG, RDF, Creative Commons, XLink, Dublin Core and Inkscape namespaces, the last
// so that the layers' inkscape: attributes are well-formed.
void writeMapHeader(TextSink& out, double w, double h);

// Writes " <defs>\n", the definition texts in insertion order, " </defs>\n".
void writeDefs(TextSink& out, const DefDict& defDict);

// Writes one name per system, in list order, up and to the right of its drawnPos by
// 25 x scale, in white at font size 50 x scale. Names are XML-escaped (appendXmlText).
void writeNames(const MapParameters& p, TextSink& out, const std::vector<StarSystem>& systems);

// One name's fragment, as writeNames writes it, appended to `out`; `font` is nameFont(scale),
// which is the same for every name of a map.
std::string nameFont(double scale);
void appendName(std::string& out, double scale, const std::string& font, Point drawnPos,
                std::string_view name);

// The layers whose content is the sector's, each written between its layer's opening and
// closing lines.
struct MapLayerWriters {
  std::function<void(TextSink&)> jumps;
  std::function<void(TextSink&)> stars;
  std::function<void(TextSink&)> names;
  // When set, a layer "route" between the jumps and the stars.
  std::function<void(TextSink&)> route{};
  // When set, a layer "factions" between the grid and the jumps.
  std::function<void(TextSink&)> factions{};
};

// Writes the whole document to `out` around the given layers, on a page widened to hold names
// that reach `namesRight` (page_size.h). Throws as writeMapDocument does.
void writeLayeredDocument(TextSink& out, const MapParameters& p, const DefDict& defDict,
                          const MapLayerWriters& layers, double namesRight = 0.0);

// Writes the whole document to `out`. Throws Error(kInvalidValue) naming the value when maxX or
// maxY is below 1 or too large for its canvas to be computed.
void writeMapDocument(TextSink& out, const MapParameters& p, const DefDict& defDict,
                      const std::vector<std::string>& symbolList,
                      const std::vector<Connection>& connectionList,
                      const std::vector<StarSystem>& systems);

// Writes the document to the file p.filename. Throws as writeMapDocument does, and
// Error(kCannotWrite) naming the file when it cannot be written; the file is then untouched.
void createMap(const MapParameters& p, const DefDict& defDict,
               const std::vector<std::string>& symbolList,
               const std::vector<Connection>& connectionList,
               const std::vector<StarSystem>& systems);

// All map stages of a run, in order: findOverlaps, createMapSymbols with an empty DefDict,
// findConnections, createMap. The diagnostic lines and the file are exactly theirs, but the
// layout is made once as a Scene (buildScene) and the file written from it (scene_svg.h), the
// system groups as they are made, so memory does not grow with the map text. Sets every
// system's drawnPos. Throws as those stages do; p.filename is then untouched. `progress`, when
// given, hears the bytes of the document written so far, with a total of 0: between the layout's
// stages (as buildScene tells them) and then at least every kMapProgressBytes. Yields the scene.
inline constexpr std::uint64_t kMapProgressBytes = 1 << 18;
Scene drawSectorMap(const MapParameters& p, std::vector<StarSystem>& systems,
                    const std::vector<Jump>& jumps, std::ostream& diagnostics,
                    const ProgressFn& progress = {});

// As drawSectorMap, but the document goes to `file`, which is neither named by p.filename nor
// committed here: a run commits all its files together.
// `routeLayer`, when set, writes the content of a layer "route" (routes/route_layer.h); it is
// called once the systems are placed. `factions`, when set and not empty, adds the layer
// "factions" (map/factions/faction_layer.h) and widens the page to the right for its legend;
// without factions the document is the same, byte for byte, as without the argument.
Scene drawSectorMapTo(OutputFile& file, const MapParameters& p, std::vector<StarSystem>& systems,
                      const std::vector<Jump>& jumps, std::ostream& diagnostics,
                      const ProgressFn& progress = {},
                      const std::function<void(TextSink&)>& routeLayer = {},
                      const FactionAreas* factions = nullptr);

// The map picture's width and height attributes (layout units, truncated as written), which
// set its proportions, and its viewBox's width and height (whole millimetres), which a renderer
// fits into them. Throws as writeMapDocument does for sizes without a canvas. The first is the
// canvas of the parameters, before any system is placed; the second the page of a drawn map,
// widened where its names need it, as its file gives it.
struct MapPictureSize {
  double width = 0.0;
  double height = 0.0;
  double viewBoxWidth = 0.0;
  double viewBoxHeight = 0.0;
};
MapPictureSize mapPictureSize(const MapParameters& p);
MapPictureSize mapPictureSize(const Scene& scene);

}  // namespace corv
