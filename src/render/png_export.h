// An SVG file turned into a PNG image, for looking at a map without a window.
#pragma once

#include <string>

#include "common/output_file.h"
#include "render/svg_picture.h"

namespace corv {

// The height in pixels of a picture of `pictureWidth` x `pictureHeight` drawn `widthPx` wide:
// the picture's proportions, rounded, at least 1. Throws Error(kInvalidValue) naming `pngPath`
// when widthPx or that height is below 1 or above kMaxImageSide, so that a run can refuse an
// image it could not make before it writes anything.
int pngHeightFor(double pictureWidth, double pictureHeight, int widthPx,
                 const std::string& pngPath);

// Paints the SVG picture at `svgPath` on a black background, scaled so that its whole width
// fills `widthPx` pixels (height as pngHeightFor gives), and writes it as PNG to `out`, which is
// not committed here.
// Throws Error(kMalformedInput) naming `svgPath` when it cannot be read or parsed, what
// pngHeightFor throws, and Error(kCannotWrite) naming the output when it cannot be written.
// `progress`, when given, hears how far the reading has come and then, with a total of 0, how
// many drawing operations have been made; what it throws stops the work and is rethrown.
void renderSvgToPng(const std::string& svgPath, OutputFile& out, int widthPx,
                    const PictureProgressFn& progress = {});

// As above, into the file `pngPath`, written completely or not at all: an earlier file of that
// name stays as it was on any failure.
void renderSvgToPng(const std::string& svgPath, const std::string& pngPath, int widthPx);

}  // namespace corv
