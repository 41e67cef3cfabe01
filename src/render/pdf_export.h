// An SVG map turned into a vector PDF, for printing and for zooming without loss.
#pragma once

#include <string>

#include "common/output_file.h"
#include "render/svg_picture.h"

namespace corv {

// Reads the SVG picture at `svgPath` and writes it into `out` as a PDF of one page, without
// committing `out` (the caller commits it with the run's other outputs). The page has the size
// of the picture's viewBox taken as millimetres (the map's user unit), or of its width and
// height at 96 pixels per inch when it has no viewBox; the picture fills it. Shapes stay
// vectors and texts stay text, their fonts embedded.
// Throws Error(kMalformedInput) naming `svgPath` when it cannot be read, parsed or painted, and
// Error(kCannotWrite) naming out.path() when the PDF cannot be made or written; `out` is then
// incomplete and must not be committed.
// `progress`, when given, hears how far the reading has come; what it throws stops the reading
// and is rethrown. (The drawing cannot be watched: cairo's observer surfaces do not work over a
// PDF surface.)
void renderSvgToPdf(const std::string& svgPath, OutputFile& out,
                    const PictureProgressFn& progress = {});

}  // namespace corv
