#include "map/make_map.h"

#include <fmt/compile.h>
#include <fmt/format.h>

#include <functional>
#include <iterator>

#include "common/error.h"
#include "common/fixed6.h"
#include "common/output_file.h"
#include "map/map_units.h"
#include "map/shared_cells.h"
#include "map/system_groups.h"
#include "map/xml_text.h"

namespace corv {
namespace {

constexpr std::int64_t kCellSize = 150;
constexpr std::int64_t kGridMargin = 75;

struct Canvas {
  double w = 0.0;  // millimetres
  double h = 0.0;
  std::int64_t xMax = 0;  // layout units
  std::int64_t yMax = 0;
};

// (cells + 1) x 150, refusing what has no canvas or would overflow on the way.
std::int64_t canvasSide(std::int64_t cells, const char* name) {
  std::int64_t withMargin = 0;
  std::int64_t side = 0;
  if (cells < 1 || __builtin_add_overflow(cells, 1, &withMargin) ||
      __builtin_mul_overflow(withMargin, kCellSize, &side)) {
    throw Error(Error::Kind::kInvalidValue,
                fmt::format("{} must be at least 1 and small enough to draw", name), {},
                std::to_string(cells));
  }
  return side;
}

Canvas canvasOf(const MapParameters& p) {
  const std::int64_t width = canvasSide(p.maxX, "maxX");
  const std::int64_t height = canvasSide(p.maxY, "maxY");
  return {static_cast<double>(width) * p2mm, static_cast<double>(height) * p2mm,
          p.maxX * kCellSize + kGridMargin, p.maxY * kCellSize + kGridMargin};
}

// Buffers a run of small fragments and hands them to the sink in blocks.
class Batch {
 public:
  explicit Batch(TextSink& out) : out_(out) {}
  ~Batch() = default;

  template <typename... T>
  void print(fmt::format_string<T...> format, T&&... args) {
    fmt::format_to(std::back_inserter(buffer_), format, std::forward<T>(args)...);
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
    const Fixed6 x{static_cast<double>(i * kCellSize + kGridMargin) * p2mm};
    batch.print(kLine, x, from, x, Fixed6{static_cast<double>(canvas.yMax) * p2mm}, stroke);
  }
  for (std::int64_t i = 0; i <= p.maxY; ++i) {
    const Fixed6 y{static_cast<double>(i * kCellSize + kGridMargin) * p2mm};
    batch.print(kLine, from, y, Fixed6{static_cast<double>(canvas.xMax) * p2mm}, y, stroke);
  }
  batch.flush();
  out.write("</g>\n");
}

using LayerWriter = std::function<void(TextSink&)>;

void writeDocument(TextSink& out, const MapParameters& p, const Canvas& canvas,
                   const DefDict& defDict, const std::vector<Connection>& connections,
                   const std::vector<StarSystem>& systems, const LayerWriter& writeStars) {
  writeMapHeader(out, canvas.w, canvas.h);
  writeDefs(out, defDict);
  writeBackground(out, canvas);
  writeGrid(out, p, canvas);
  out.write("<g id=\"jumps\" inkscape:groupmode=\"layer\" inkscape:label=\"Jumps\">\n");
  drawConnections(p, out, connections);
  out.write("</g>\n");
  out.write("<g id=\"stars\" inkscape:groupmode=\"layer\" inkscape:label=\"Stars\">\n");
  writeStars(out);
  out.write("</g>\n");
  out.write("<g id=\"names\" inkscape:groupmode=\"layer\" inkscape:label=\"Names\">\n");
  writeNames(p, out, systems);
  out.write("</g>\n");
  out.write("</svg>");
}

void writeMapFile(const MapParameters& p, const DefDict& defDict,
                  const std::vector<Connection>& connections,
                  const std::vector<StarSystem>& systems, const LayerWriter& writeStars) {
  const Canvas canvas = canvasOf(p);
  OutputFile file(p.filename);
  OutputFileSink sink(file);
  writeDocument(sink, p, canvas, defDict, connections, systems, writeStars);
  file.commit();
}

// The stars layer written as the system groups are made, so that memory does not grow with the
// map's text.
LayerWriter streamedGroups(const MapParameters& p, const std::vector<StarSystem>& systems,
                           const std::vector<Point>& positions, const ProgressFn& progress) {
  return [&p, &systems, &positions, &progress](TextSink& stars) {
    constexpr std::size_t kProgressStep = 1 << 14;
    SystemGroupWriter groups(p);
    std::string group;
    for (std::size_t i = 0; i < systems.size(); ++i) {
      group.clear();
      groups.append(group, systems[i], positions[i]);
      stars.write(group);
      if (progress && (i + 1) % kProgressStep == 0) progress(i + 1, systems.size());
    }
  };
}

}  // namespace

void writeMapHeader(TextSink& out, double w, double h) {
  out.write("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n");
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
  for (const auto& [id, text] : defDict.entries())
    out.write(text);
  out.write(" </defs>\n");
}

void writeNames(const MapParameters& p, TextSink& out, const std::vector<StarSystem>& systems) {
  const double offset = p.scale * 25;
  // The font size is the same for every name: formatted once.
  const std::string font = fmt::format(
      " font-size=\"{}\" font-family=\"Copperplate Gothic Bold,Times,serif\" "
      "fill=\"white\">",
      Fixed6{50 * p.scale * p2mm});
  std::string fragment;
  auto it = std::back_inserter(fragment);
  for (const StarSystem& system : systems) {
    fragment.clear();
    fmt::format_to(it, FMT_COMPILE("<g><text x=\"{}\" y=\"{}\""),
                   Fixed6{(system.drawnPos.x + offset) * p2mm},
                   Fixed6{(system.drawnPos.y - offset) * p2mm});
    fragment.append(font);
    appendXmlText(fragment, system.name);
    fragment.append("</text></g>\n");
    out.write(fragment);
  }
}

void writeMapDocument(TextSink& out, const MapParameters& p, const DefDict& defDict,
                      const std::vector<std::string>& symbolList,
                      const std::vector<Connection>& connectionList,
                      const std::vector<StarSystem>& systems) {
  writeDocument(out, p, canvasOf(p), defDict, connectionList, systems,
                [&symbolList](TextSink& stars) { writeSymbols(stars, symbolList); });
}

void createMap(const MapParameters& p, const DefDict& defDict,
               const std::vector<std::string>& symbolList,
               const std::vector<Connection>& connectionList,
               const std::vector<StarSystem>& systems) {
  writeMapFile(p, defDict, connectionList, systems,
               [&symbolList](TextSink& stars) { writeSymbols(stars, symbolList); });
}

void drawSectorMap(const MapParameters& p, std::vector<StarSystem>& systems,
                   const std::vector<Jump>& jumps, std::ostream& diagnostics,
                   const ProgressFn& progress) {
  canvasOf(p);  // refuse a size without a canvas before the file is made
  OutputFile file(p.filename);
  drawSectorMapTo(file, p, systems, jumps, diagnostics, progress);
  file.commit();
}

void drawSectorMapTo(OutputFile& file, const MapParameters& p, std::vector<StarSystem>& systems,
                     const std::vector<Jump>& jumps, std::ostream& diagnostics,
                     const ProgressFn& progress) {
  const Canvas canvas = canvasOf(p);
  const std::vector<CellPos> sharedCells = findOverlaps(systems, diagnostics);
  DefDict defDict;
  const std::vector<Point> positions = placeSystems(systems, sharedCells, defDict, diagnostics);
  const std::vector<Connection> connections = findConnections(systems, jumps);
  OutputFileSink sink(file);
  writeDocument(sink, p, canvas, defDict, connections, systems,
                streamedGroups(p, systems, positions, progress));
}

MapPictureSize mapPictureSize(const MapParameters& p) {
  const Canvas canvas = canvasOf(p);
  return {static_cast<double>(integerPart(canvas.w / p2mm)),
          static_cast<double>(integerPart(canvas.h / p2mm))};
}

}  // namespace corv
