#include "map/page_size.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "map/map_units.h"
#include "map/xml_text.h"

namespace corv {
namespace {

constexpr double kCellSize = 150;
constexpr double kNameOffset = 25;  // times the text scale
constexpr double kNameFont = 50;    // times the text scale
constexpr double kSpare = 1.1;      // the estimate's margin over the measured widths

// Times' widths of the printable ASCII characters from ' ' to '~', in thousandths of an em: the
// advance, or the ink's right edge where that lies further ('f', 'K', '/').
constexpr int kAsciiWidths[95] = {
    250, 333, 408, 500, 500, 833, 778, 180, 333, 333, 500, 564, 250, 333, 250, 287,  // ' ' to '/'
    500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 278, 278, 564, 564, 564, 444,  // '0' to '?'
    921, 722, 667, 667, 722, 611, 556, 722, 722, 333, 389, 723, 611, 889, 722, 722,  // '@' to 'O'
    556, 722, 667, 556, 611, 722, 722, 944, 722, 722, 611, 333, 287, 333, 469, 500,  // 'P' to '_'
    333, 444, 500, 444, 500, 444, 383, 500, 500, 278, 278, 505, 278, 778, 500, 500,  // '`' to 'o'
    500, 500, 335, 389, 279, 500, 500, 722, 500, 500, 444, 480, 200, 480, 541,       // 'p' to '~'
};
constexpr double kOtherWidth = 1000;  // any other character, per character

// The widest a byte of a name can come out: an ASCII letter is at most 'W', and a byte that is no
// valid UTF-8 is drawn as U+FFFD.
constexpr double kWidestPerByte = kOtherWidth * kSpare / 1000;

// A canvas side of `cells` cells as the page shows it: in whole millimetres, in layout units.
double shownSide(std::int64_t cells) {
  const double millimetres = (static_cast<double>(cells) + 1) * kCellSize * p2mm;
  return static_cast<double>(integerPart(millimetres)) / p2mm;
}

}  // namespace

double estimatedNameWidth(std::string_view name, double fontSize) {
  double thousandths = 0;
  // The characters as a renderer draws them: invalid bytes and controls replaced, one each.
  for (const char c : displayText(name)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte <= 0x7e) {
      thousandths += kAsciiWidths[byte - 0x20];
    } else if ((byte & 0xC0u) != 0x80u) {  // not a continuation byte: a character starts here
      thousandths += kOtherWidth;
    }
  }
  return thousandths * kSpare / 1000 * fontSize;
}

NameReach::NameReach(std::int64_t maxX, std::int64_t maxY, double scale)
    : canvasRight_(shownSide(maxX)),
      canvasBottom_(shownSide(maxY)),
      offset_(kNameOffset * scale),
      fontSize_(kNameFont * scale) {}

void NameReach::add(Point drawnPos, std::string_view name) {
  const bool onCanvas = drawnPos.x >= 0 && drawnPos.x <= canvasRight_ && drawnPos.y >= 0 &&
                        drawnPos.y <= canvasBottom_;
  if (!onCanvas) return;
  const double start = drawnPos.x + offset_;
  // Most names end far from the edge, which their length in bytes alone shows.
  if (start + static_cast<double>(name.size()) * kWidestPerByte * fontSize_ <= canvasRight_) return;
  const double end = start + estimatedNameWidth(name, fontSize_);
  if (end > canvasRight_) right_ = std::max(right_, end);
}

double namesRight(std::int64_t maxX, std::int64_t maxY, double scale,
                  const std::vector<StarSystem>& systems) {
  NameReach reach(maxX, maxY, scale);
  for (const StarSystem& system : systems)
    reach.add(system.drawnPos, system.name);
  return reach.right();
}

double pageWidth(double canvasWidth, double namesRight) {
  const double needed = namesRight * p2mm;
  if (!(needed > static_cast<double>(integerPart(canvasWidth)))) return canvasWidth;
  return std::ceil(needed);
}

}  // namespace corv
