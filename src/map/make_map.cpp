/*
 * Writes a sector's map as one SVG document: header, definitions, background and grid, then the
 * layers, each painted over the ones before it. The page size comes first because the header
 * states it, and it depends on how far the names and the faction legend reach to the right.
 * Geometry is worked out in layout units and multiplied by p2mm when it is written. Layers are
 * callbacks that writeDocument wraps in group elements, so the same frame serves lists held in
 * memory, a built Scene and a caller's own writers. Functions that open the output file themselves
 * commit it only after the whole document is written.
 */
#include "map/make_map.h"

#include <fmt/compile.h>
#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <iterator>

#include "common/error.h"
#include "common/fixed6.h"
#include "common/output_file.h"
#include "map/factions/faction_layer.h"
#include "map/map_units.h"
#include "map/page_size.h"
#include "map/scene_build.h"
#include "map/scene_svg.h"
#include "map/shared_cells.h"
#include "map/system_groups.h"
#include "map/xml_text.h"

namespace corv {
namespace {

constexpr std::int64_t kCellSize = 150;
constexpr std::int64_t kGridMargin = 75;

// The page: the canvas, widened where names need it (page_size.h).
struct Canvas {
  double w = 0.0;  // millimetres
  double h = 0.0;
  // The grid's right and bottom ends, not the page's: 10 cells give 1575, while the canvas side is
  // 1650.
  std::int64_t xMax = 0;  // layout units
  std::int64_t yMax = 0;
};

// (cells + 1) x 150, refusing what has no canvas or would overflow on the way.
std::int64_t canvasSide(std::int64_t cells, const char* name) {
  std::int64_t withMargin = 0;
  std::int64_t side = 0;
  // The order matters: the product is formed only from a sum that did not overflow. 10 cells give
  // 11 x 150 = 1650, which is the cells plus a margin of 75 at either end.
  if (cells < 1 || __builtin_add_overflow(cells, 1, &withMargin) ||
      __builtin_mul_overflow(withMargin, kCellSize, &side)) {
    throw Error(Error::Kind::kInvalidValue,
                fmt::format("{} must be at least 1 and small enough to draw", name), {},
                std::to_string(cells));
  }
  return side;
}

// `namesRight` is how far the names reach (Scene::namesRight).
Canvas canvasOf(const MapParameters& p, double namesRight = 0.0) {
  const std::int64_t width = canvasSide(p.maxX, "maxX");
  const std::int64_t height = canvasSide(p.maxY, "maxY");
  // The grid ends computed here cannot overflow: canvasSide has shown that (n + 1) x 150 fits, and
  // n x 150 + 75 is smaller. Only the width takes account of the names; the height follows from
  // maxY alone.
  return {pageWidth(static_cast<double>(width) * p2mm, namesRight),
          static_cast<double>(height) * p2mm, p.maxX * kCellSize + kGridMargin,
          p.maxY * kCellSize + kGridMargin};
}

double namesRightOf(const MapParameters& p, const std::vector<StarSystem>& systems) {
  return namesRight(p.maxX, p.maxY, p.scale, systems);
}

MapPictureSize pictureSizeOf(const Canvas& canvas) {
  // The same conversions as in writeMapHeader, so these numbers agree with the document: first its
  // width and height attributes, then its viewBox.
  return {static_cast<double>(integerPart(canvas.w / p2mm)),
          static_cast<double>(integerPart(canvas.h / p2mm)),
          static_cast<double>(integerPart(canvas.w)), static_cast<double>(integerPart(canvas.h))};
}

// Buffers a run of small fragments and hands them to the sink in blocks.
class Batch {
 public:
  explicit Batch(TextSink& out) : out_(out) {}
  // Writes nothing, so whoever uses a Batch must end with flush or lose the fragments still in the
  // buffer.
  ~Batch() = default;

  template <typename... T>
  void print(fmt::format_string<T...> format, T&&... args) {
    fmt::format_to(std::back_inserter(buffer_), format, std::forward<T>(args)...);
    // Tested after the fragment is added, so fragments stay whole and a block may run a little
    // past kBlockSize.
    if (buffer_.size() >= kBlockSize) flush();
  }
  void flush() {
    out_.write({buffer_.data(), buffer_.size()});
    buffer_.clear();
  }

 private:
  static constexpr std::size_t kBlockSize = 1 << 16;
  TextSink& out_;
  fmt::memory_buffer buffer_;
};

void writeBackground(TextSink& out, const Canvas& canvas) {
  out.write("<g id=\"background\" inkscape:groupmode=\"layer\" inkscape:label=\"Background\">\n");
  // The same whole millimetres as the header's viewBox, so the black covers exactly the visible
  // page.
  out.write(fmt::format(" <rect height=\"{}\" width=\"{}\" y=\"0\" x=\"0\" fill=\"#000\"/>\n",
                        integerPart(canvas.h), integerPart(canvas.w)));
  out.write("</g>\n");
}

// The cell borders: maxX + 1 vertical lines, then maxY + 1 horizontal ones, all on one line.
void writeGrid(TextSink& out, const MapParameters& p, const Canvas& canvas) {
  out.write("<g id=\"grid\" inkscape:groupmode=\"layer\" inkscape:label=\"Grid\">\n");
  Batch batch(out);
  constexpr std::string_view kLine =
      "<line x1=\"{}\" y1=\"{}\" x2=\"{}\" y2=\"{}\" "
      "style=\"stroke:rgb(100,100,100); stroke-width:{}\" />";
  const Fixed6 stroke{3 * p2mm};
  const Fixed6 from{static_cast<double>(kGridMargin) * p2mm};
  for (std::int64_t i = 0; i <= p.maxX; ++i) {
    // At i = maxX this equals canvas.xMax, where the horizontal lines end, so the outer borders
    // meet at the corners.
    const Fixed6 x{static_cast<double>(i * kCellSize + kGridMargin) * p2mm};
    batch.print(kLine, x, from, x, Fixed6{static_cast<double>(canvas.yMax) * p2mm}, stroke);
  }
  for (std::int64_t i = 0; i <= p.maxY; ++i) {
    const Fixed6 y{static_cast<double>(i * kCellSize + kGridMargin) * p2mm};
    batch.print(kLine, from, y, Fixed6{static_cast<double>(canvas.xMax) * p2mm}, y, stroke);
  }
  // Must come before the closing tag, which goes straight to the sink; otherwise the last lines
  // would land outside their group.
  batch.flush();
  out.write("</g>\n");
}

void writeDocument(TextSink& out, const MapParameters& p, const Canvas& canvas,
                   const DefDict& defDict, const MapLayerWriters& layers) {
  writeMapHeader(out, canvas.w, canvas.h);
  writeDefs(out, defDict);
  writeBackground(out, canvas);
  writeGrid(out, p, canvas);
  // The factions and route layers are optional and leave no group when unset. Jumps, stars and
  // names are called without a test, so the caller must set them.
  if (layers.factions) {
    out.write("<g id=\"factions\" inkscape:groupmode=\"layer\" inkscape:label=\"Factions\">\n");
    layers.factions(out);
    out.write("</g>\n");
  }
  out.write("<g id=\"jumps\" inkscape:groupmode=\"layer\" inkscape:label=\"Jumps\">\n");
  layers.jumps(out);
  out.write("</g>\n");
  // Drawn after the jumps and before the stars, so the route lies over the jump lines but does not
  // hide a star.
  if (layers.route) {
    out.write("<g id=\"route\" inkscape:groupmode=\"layer\" inkscape:label=\"Route\">\n");
    layers.route(out);
    out.write("</g>\n");
  }
  out.write("<g id=\"stars\" inkscape:groupmode=\"layer\" inkscape:label=\"Stars\">\n");
  layers.stars(out);
  out.write("</g>\n");
  out.write("<g id=\"names\" inkscape:groupmode=\"layer\" inkscape:label=\"Names\">\n");
  layers.names(out);
  out.write("</g>\n");
  out.write("</svg>");
}

// The layers of a sector whose parts are all held in full.
MapLayerWriters heldLayers(const MapParameters& p, const std::vector<std::string>& symbolList,
                           const std::vector<Connection>& connections,
                           const std::vector<StarSystem>& systems) {
  // The writers hold references to the arguments and must not outlive them; both callers use them
  // up within a single call.
  return {[&p, &connections](TextSink& out) { drawConnections(p, out, connections); },
          [&symbolList](TextSink& out) { writeSymbols(out, symbolList); },
          [&p, &systems](TextSink& out) { writeNames(p, out, systems); }};
}

}  // namespace

void writeMapHeader(TextSink& out, double w, double h) {
  out.write("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n");
  // The viewBox is in millimetres but width and height are in layout units, so content is written
  // in millimetres and one layout unit shows as one unit of the picture's size.
  out.write(fmt::format(
      "<svg xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\""
      " xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\""
      " xmlns:cc=\"http://creativecommons.org/ns#\" xmlns:xlink=\"http://www.w3.org/1999/xlink\""
      " viewBox=\"0 0 {} {}\" width=\"{}\" height=\"{}\""
      " xmlns:dc=\"http://purl.org/dc/elements/1.1/\""
      " xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\">\n",
      integerPart(w), integerPart(h), integerPart(w / p2mm), integerPart(h / p2mm)));
}

void writeDefs(TextSink& out, const DefDict& defDict) {
  out.write(" <defs>\n");
  // Each text goes out unescaped, so it must already be well-formed SVG markup.
  for (const auto& [id, text] : defDict.entries())
    out.write(text);
  out.write(" </defs>\n");
}

// The result ends with the bracket that closes the text tag opened by appendName, so the two
// functions must change together. At scale 1 the font is 50 layout units high.
std::string nameFont(double scale) {
  return fmt::format(
      " font-size=\"{}\" font-family=\"Copperplate Gothic Bold,Times,serif\" "
      "fill=\"white\">",
      Fixed6{50 * scale * p2mm});
}

void appendName(std::string& out, double scale, const std::string& font, Point drawnPos,
                std::string_view name) {
  // Half the font size, which puts the name where nameSpots has its first place: right of the star
  // and, as y grows downwards, above it. At scale 1, a star at (300, 300) has its name start at
  // (325, 275).
  const double offset = scale * 25;
  fmt::format_to(std::back_inserter(out), FMT_COMPILE("<g><text x=\"{}\" y=\"{}\""),
                 Fixed6{(drawnPos.x + offset) * p2mm}, Fixed6{(drawnPos.y - offset) * p2mm});
  out.append(font);
  appendXmlText(out, name);
  out.append("</text></g>\n");
}

void writeNames(const MapParameters& p, TextSink& out, const std::vector<StarSystem>& systems) {
  // The font size is the same for every name: formatted once.
  const std::string font = nameFont(p.scale);
  // Reused for every name to save allocations; appendName only appends, so it has to be cleared
  // each time.
  std::string fragment;
  for (const StarSystem& system : systems) {
    fragment.clear();
    appendName(fragment, p.scale, font, system.drawnPos, system.name);
    out.write(fragment);
  }
}

void writeLayeredDocument(TextSink& out, const MapParameters& p, const DefDict& defDict,
                          const MapLayerWriters& layers, double namesRight) {
  // The canvas is computed before the call, so a size that is refused throws before anything
  // reaches the sink.
  writeDocument(out, p, canvasOf(p, namesRight), defDict, layers);
}

void writeMapDocument(TextSink& out, const MapParameters& p, const DefDict& defDict,
                      const std::vector<std::string>& symbolList,
                      const std::vector<Connection>& connectionList,
                      const std::vector<StarSystem>& systems) {
  writeLayeredDocument(out, p, defDict, heldLayers(p, symbolList, connectionList, systems),
                       namesRightOf(p, systems));
}

void createMap(const MapParameters& p, const DefDict& defDict,
               const std::vector<std::string>& symbolList,
               const std::vector<Connection>& connectionList,
               const std::vector<StarSystem>& systems) {
  // Computed before the file is opened, so a refused size throws without touching the output.
  const Canvas canvas = canvasOf(p, namesRightOf(p, systems));
  OutputFile file(p.filename);
  OutputFileSink sink(file);
  writeDocument(sink, p, canvas, defDict, heldLayers(p, symbolList, connectionList, systems));
  file.commit();
}

Scene drawSectorMap(const MapParameters& p, std::vector<StarSystem>& systems,
                    const std::vector<Jump>& jumps, std::ostream& diagnostics,
                    const ProgressFn& progress) {
  canvasOf(p);  // refuse a size without a canvas before the file is made
  OutputFile file(p.filename);
  Scene scene = drawSectorMapTo(file, p, systems, jumps, diagnostics, progress);
  // Reached only when the document is complete; an exception on the way skips the commit.
  file.commit();
  return scene;
}

// Leaves the commit to the caller, who owns the file. The names' reach is known only once the
// scene is built, and the legend is placed from it, so the final canvas is computed after both.
Scene drawSectorMapTo(OutputFile& file, const MapParameters& p, std::vector<StarSystem>& systems,
                      const std::vector<Jump>& jumps, std::ostream& diagnostics,
                      const ProgressFn& progress, const std::function<void(TextSink&)>& routeLayer,
                      const FactionAreas* factions) {
  canvasOf(p);  // refuse a size without a canvas before the layout
  Scene scene = buildScene(p, systems, jumps, diagnostics, progress);
  MapLayerWriters layers = sceneLayers(scene);
  layers.route = routeLayer;
  double pageRight = scene.namesRight;
  FactionLegendPlace legend;
  // With no factions the layer stays unset, and the page is only as wide as the grid and names
  // need.
  if (factions && !factions->empty()) {
    legend = placeFactionLegend(*factions, p.maxX, p.maxY, scene.namesRight);
    // A legend at 1720 with two columns of 300 moves the page's right reach to 2320.
    pageRight = std::max(pageRight, legend.right());
    // Holds the local legend by reference, which is sound only because writeDocument runs before
    // this function returns.
    layers.factions = [factions, &legend](TextSink& out) {
      writeFactionLayer(out, *factions, legend);
    };
  }
  const Canvas canvas = canvasOf(p, pageRight);
  CountingSink sink(file, progress, kMapProgressBytes);
  writeDocument(sink, p, canvas, sceneDefinitions(scene), layers);
  return scene;
}

MapPictureSize mapPictureSize(const MapParameters& p) {
  // No systems are at hand here, so the names' reach is taken as 0 and the page is not widened for
  // them.
  return pictureSizeOf(canvasOf(p));
}

MapPictureSize mapPictureSize(const Scene& scene) {
  // Only the two sizes are filled in, because canvasOf reads nothing else from the parameters.
  MapParameters p;
  p.maxX = scene.maxX;
  p.maxY = scene.maxY;
  return pictureSizeOf(canvasOf(p, scene.namesRight));
}

}  // namespace corv
