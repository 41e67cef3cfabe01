// Exports of a run's sector and map to the formats other tools read, shared by the tool's
// --export and --png and the window's File > Export...
//
// The format follows the file's extension (export_format.h): ".json" the sector as a JSON
// document, ".csv" one row per system, ".pdf" the map as a vector PDF, ".png" the map as a
// picture `pngWidth` pixels wide. PDF and PNG are drawn from the map's layout (its Scene), as the
// map view paints it, never by reading the map file back.
#pragma once

#include <string>

#include "render/poster/poster_layout.h"
#include "render/scene_index.h"
#include "run/generation_run.h"

namespace corv {

// The export to `path` as an output of a run, written and committed with the run's other files.
// `label` names it in messages ("--export"). Throws Error(kInvalidValue) naming `path` for an
// extension that is no format.
ExtraOutput exportOutput(const std::string& path, const std::string& label, int pngWidth);

// The map as a PNG picture `pngWidth` pixels wide at `path`, whatever its extension.
ExtraOutput pngOutput(const std::string& path, const std::string& label, int pngWidth);

// Exports a sector whose run has finished to `path`, completely or not at all. A picture is
// drawn from sector.scene, with `index` when given (an index of that scene, as the map view
// holds one); without a scene one is laid out from the sector for the while. `progress`, when
// given, hears the export's stage before the writing (done 0 of 1), while it is drawn and
// written, and after the writing (1 of 1), before the file is put in place; what it throws ends
// the export with nothing written.
// Throws as exportOutput does, and what writing the format throws.
void exportSector(const FinishedSector& sector, const std::string& path, int pngWidth,
                  const StageProgressFn& progress = {}, const SceneIndex* index = nullptr);

// Exports the poster of a sector whose run has finished to `path` (whatever its extension), on
// the paper and pages of `request` (poster_export.h), completely or not at all. It is drawn from
// sector.scene, or from a scene laid out from the sector for the while; `progress` hears it as
// exportSector's does, and what it throws ends the export with nothing written.
// Throws what writing the poster throws.
void exportSector(const FinishedSector& sector, const std::string& path,
                  const PosterRequest& request, const StageProgressFn& progress = {});

}  // namespace corv
