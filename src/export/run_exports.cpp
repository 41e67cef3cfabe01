#include "export/run_exports.h"

#include "handout/write_handout.h"
#include "map/make_map.h"
#include "render/pdf_export.h"
#include "render/png_export.h"
#include "run/export_format.h"
#include "sectordata/write_csv.h"
#include "sectordata/write_json.h"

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

// The writer of a format made without a picture size.
Writer writerOf(ExportFormat format) {
  switch (format) {
    case ExportFormat::kHtml:
      return [](const FinishedSector& s, OutputFile& out, const ProgressFn&) {
        OutputFileSink sink(out);
        writeSectorHandout(sink, s.params, s.systems, s.jumps);
      };
    case ExportFormat::kJson:
      return [](const FinishedSector& s, OutputFile& out, const ProgressFn&) {
        writeJsonSector(out, s.params, s.systems, s.jumps);
      };
    case ExportFormat::kCsv:
      return [](const FinishedSector& s, OutputFile& out, const ProgressFn&) {
        writeCsvSector(out, s.systems, s.jumps);
      };
    case ExportFormat::kPdf:
      return [](const FinishedSector& s, OutputFile& out, const ProgressFn& progress) {
        renderSvgToPdf(s.mapContentPath, out, progress);
      };
    case ExportFormat::kPng:
      break;
  }
  return {};
}

}  // namespace

ExtraOutput exportOutput(const std::string& path, const std::string& label, int pngWidth) {
  const ExportFormat format = exportFormatFor(path);
  if (format == ExportFormat::kPng) return pngOutput(path, label, pngWidth);
  ExtraOutput output;
  output.path = path;
  output.label = label;
  output.stage = stageOf(format);
  output.readsMap = format == ExportFormat::kPdf;
  output.write = writerOf(format);
  return output;
}

ExtraOutput pngOutput(const std::string& path, const std::string& label, int pngWidth) {
  ExtraOutput output;
  output.path = path;
  output.label = label;
  output.stage = stageOf(ExportFormat::kPng);
  output.readsMap = true;
  // A picture too large to make is refused before the run writes anything.
  output.check = [path, pngWidth](const MapParameters& params) {
    const MapPictureSize size = mapPictureSize(params);
    pngHeightFor(size.width, size.height, pngWidth, path);
  };
  output.write = [pngWidth](const FinishedSector& s, OutputFile& out, const ProgressFn& progress) {
    renderSvgToPng(s.mapContentPath, out, pngWidth, progress);
  };
  return output;
}

void exportSector(const FinishedSector& sector, const std::string& path, int pngWidth,
                  const StageProgressFn& progress) {
  const ExtraOutput output = exportOutput(path, "the export", pngWidth);
  if (output.check) output.check(sector.params);
  const ProgressFn writing = stageProgress(progress, output.stage);
  if (writing) writing(0, 1);
  OutputFile out(path);
  output.write(sector, out, writing);
  if (writing) writing(1, 1);
  out.commit();
}

}  // namespace corv
