/*
 * Turns a path into an export whose format decides its stage text, its writer and whether it needs
 * a scene. The result is either handed to a run as an ExtraOutput or, through exportSector,
 * written at once by writeAlone. Formats that draw go through withScene, which supplies a scene
 * when the sector has none; JSON and CSV are written from the sector's data directly. PNG has its
 * own path because it also needs a width, a size check and an optional index.
 */
#include "export/run_exports.h"

#include <sstream>
#include <vector>

#include "export/export_faction_areas.h"
#include "export/export_name_ranks.h"
#include "export/poster_export.h"
#include "handout/write_handout.h"
#include "map/make_map.h"
#include "map/scene_build.h"
#include "render/pdf_export.h"
#include "render/png_export.h"
#include "run/export_format.h"
#include "sectordata/csv/write_csv.h"
#include "sectordata/json/write_json.h"

namespace corv {
namespace {

const char* stageOf(ExportFormat format) {
  switch (format) {
    case ExportFormat::kJson:
      return "writing the JSON file";
    case ExportFormat::kCsv:
      return "writing the CSV file";
    case ExportFormat::kPdf:
      return "writing the PDF file";
    case ExportFormat::kPng:
      return "writing the PNG picture";
    case ExportFormat::kHtml:
      return "writing the handout";
  }
  return "writing an export";
}

using Writer = std::function<void(const FinishedSector&, OutputFile&, const ProgressFn&)>;

// Calls draw(scene) with the sector's scene, or with one laid out from a copy of the sector
// when it came without.
template <typename Draw>
void withScene(const FinishedSector& s, Draw draw) {
  // `draw` runs exactly once on either path. A scene laid out here is a temporary that ends with
  // the call, so `draw` must not keep a reference to it.
  if (s.scene != nullptr) {
    draw(*s.scene);
    return;
  }
  std::vector<StarSystem> systems = s.systems;
  std::ostringstream ignored;  // the run reported the layout's lines already
  draw(buildScene(s.params, systems, s.jumps, ignored));
}

// One player note per system of `scene` for its cards, or none when no system has one. Game
// master notes never go past this point.
std::vector<std::string> playerNotesFor(const FinishedSector& s, const Scene& scene) {
  std::vector<std::string> notes;
  if (s.notes == nullptr) return notes;
  for (const auto& [system, systemNotes] : *s.notes) {
    if (system >= scene.size() || systemNotes.players.empty()) continue;
    // Sized at the first player note found, so an empty result means that nobody has one. In a
    // scene of 5 systems where only system 3 has a note, the result is five strings, four of them
    // empty.
    if (notes.empty()) notes.resize(scene.size());
    notes[system] = systemNotes.players;
  }
  return notes;
}

// The writer of a format made without a picture size.
Writer writerOf(ExportFormat format) {
  // The writers capture nothing and take all they need from their arguments, so they can be stored
  // and called at any later time. PNG yields an empty function, which exportOutputWith never
  // stores because it sends that format to pngOutputWith first.
  switch (format) {
    case ExportFormat::kHtml:
      return [](const FinishedSector& s, OutputFile& out, const ProgressFn& progress) {
        withScene(s, [&](const Scene& scene) {
          OutputFileSink sink(out);
          writeHandout(sink, scene, playerNotesFor(s, scene), s.itinerary, progress, s.factions);
        });
      };
    case ExportFormat::kJson:
      return [](const FinishedSector& s, OutputFile& out, const ProgressFn& progress) {
        writeJsonSector(out, s.params, s.systems, s.jumps, s.notes, s.factions, progress);
      };
    case ExportFormat::kCsv:
      return [](const FinishedSector& s, OutputFile& out, const ProgressFn& progress) {
        writeCsvSector(out, s.systems, s.jumps, s.notes, s.factions, progress);
      };
    case ExportFormat::kPdf:
      return [](const FinishedSector& s, OutputFile& out, const ProgressFn& progress) {
        withScene(s, [&](const Scene& scene) {
          // `areas` may be a reference to `made`, so `made` is declared outside the call that
          // fills it and lasts until the PDF is written.
          FactionAreas made;
          const FactionAreas& areas = exportFactionAreas(s, scene, made);
          writeScenePdf(scene, out, progress, s.route, &areas);
        });
      };
    case ExportFormat::kPng:
      break;
  }
  return {};
}

// `index` is kept as a bare pointer inside the writer, so whatever it points to must live until
// the output has been written. A null index is allowed.
ExtraOutput pngOutputWith(const std::string& path, const std::string& label, int pngWidth,
                          const SceneIndex* index) {
  ExtraOutput output;
  output.path = path;
  output.label = label;
  output.stage = stageOf(ExportFormat::kPng);
  output.usesScene = true;
  // A picture too large to make is refused before the run writes anything.
  output.check = [path, pngWidth](const MapParameters& params) {
    const MapPictureSize size = mapPictureSize(params);
    // The height is discarded; the call is made only for its check of the size.
    pngHeightFor(size.width, size.height, pngWidth, path);
  };
  output.write = [pngWidth, index](const FinishedSector& s, OutputFile& out,
                                   const ProgressFn& progress) {
    withScene(s, [&](const Scene& scene) {
      const std::vector<std::uint8_t> ranks = exportNameRanks(s, scene);
      FactionAreas made;
      const FactionAreas& areas = exportFactionAreas(s, scene, made);
      // The index goes along only when the scene drawn is the sector's own, compared by address. A
      // scene laid out by withScene is a different object, so it is drawn with a null index.
      writeScenePng(scene, s.scene == &scene ? index : nullptr, out, pngWidth, progress, s.route,
                    &ranks, &areas);
    });
  };
  return output;
}

ExtraOutput exportOutputWith(const std::string& path, const std::string& label, int pngWidth,
                             const SceneIndex* index) {
  const ExportFormat format = exportFormatFor(path);
  if (format == ExportFormat::kPng) return pngOutputWith(path, label, pngWidth, index);
  ExtraOutput output;
  output.path = path;
  output.label = label;
  output.stage = stageOf(format);
  // PNG has already returned above, so of the formats left only PDF and HTML draw a scene.
  output.usesScene = format == ExportFormat::kPdf || format == ExportFormat::kHtml;
  output.write = writerOf(format);
  return output;
}

// Writes `output` of `sector` to its path and puts it in place, telling `progress` its stage
// before and after the writing.
void writeAlone(const FinishedSector& sector, const ExtraOutput& output,
                const StageProgressFn& progress) {
  // The check comes before the OutputFile is made, so a refused picture size ends the export
  // before its output is touched. Only PNG outputs set a check, hence the test.
  if (output.check) output.check(sector.params);
  // `writing` can be empty, so it is tested before each call here; the writer receives it as it
  // is.
  const ProgressFn writing = stageProgress(progress, output.stage);
  if (writing) writing(0, 1);
  OutputFile out(output.path);
  output.write(sector, out, writing);
  if (writing) writing(1, 1);
  // Commit comes last: an exception from the writer skips it, so an unfinished file is not put in
  // place.
  out.commit();
}

}  // namespace

ExtraOutput exportOutput(const std::string& path, const std::string& label, int pngWidth) {
  return exportOutputWith(path, label, pngWidth, nullptr);
}

ExtraOutput pngOutput(const std::string& path, const std::string& label, int pngWidth) {
  return pngOutputWith(path, label, pngWidth, nullptr);
}

// With `index` given, it must belong to the scene in `sector`; formats other than PNG ignore both
// it and `pngWidth`.
void exportSector(const FinishedSector& sector, const std::string& path, int pngWidth,
                  const StageProgressFn& progress, const SceneIndex* index) {
  writeAlone(sector, exportOutputWith(path, "the export", pngWidth, index), progress);
}

// The poster writer is used whatever the extension of `path`, since exportFormatFor is not
// consulted here.
void exportSector(const FinishedSector& sector, const std::string& path,
                  const PosterRequest& request, const StageProgressFn& progress) {
  writeAlone(sector, posterOutput(path, "the export", request), progress);
}

}  // namespace corv
