// An SVG file turned into a PNG image, for looking at a map without a window.
#pragma once

#include <string>

namespace corv {

// Paints the SVG picture at `svgPath` on a black background, scaled so that its whole width
// fills `widthPx` pixels (the height follows the picture's proportions, rounded, at least 1),
// and writes it as a PNG file at `pngPath`. The file is written completely or not at all: an
// earlier file of that name stays as it was on any failure.
// Throws Error(kMalformedInput) naming `svgPath` when it cannot be read or parsed,
// Error(kInvalidValue) when widthPx or the height that follows is below 1 or above
// kMaxImageSide, and Error(kCannotWrite) naming `pngPath` when the file cannot be written.
void renderSvgToPng(const std::string& svgPath, const std::string& pngPath, int widthPx);

}  // namespace corv
