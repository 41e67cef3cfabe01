/*
 * Writes a scene as one JSON object at the end of a string: names, notes, star types and the route
 * as plain arrays, the bulky numbers as base64 of packed bytes. The pack functions fill a
 * ByteArray, which appendField encodes under its key. Cells, offsets, star counts, names and
 * faction members all follow the scene's system order, so a system is known by its position alone.
 * appendHandoutData opens and closes the object and sets the order of the parts; the other append
 * functions begin with a comma and so rely on its header coming first.
 */
#include "handout/handout_data.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "common/error.h"
#include "handout/base64.h"
#include "handout/player_factions.h"
#include "handout/script_json.h"

namespace corv {
namespace {

// Little-endian bytes of the values, whatever the machine's order.
class ByteArray {
 public:
  // The type of the argument decides how many bytes are written, so callers cast to the exact
  // width the reader expects.
  template <typename T>
  void put(T value) {
    static_assert(std::is_trivially_copyable_v<T>);
    unsigned char raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) std::reverse(raw, raw + sizeof(T));
    bytes_.insert(bytes_.end(), raw, raw + sizeof(T));
  }

  // Seven bits per byte, lowest first, with the top bit set on all but the last byte: 300 becomes
  // AC 02. Values below 128 take a single byte.
  void putVarint(std::uint64_t value) {
    while (value >= 0x80) {
      bytes_.push_back(static_cast<std::uint8_t>(value | 0x80));
      value >>= 7;
    }
    bytes_.push_back(static_cast<std::uint8_t>(value));
  }

  void reserve(std::size_t n) { bytes_.reserve(n); }
  std::span<const std::uint8_t> bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

// Folds the sign into the lowest bit so that small negative numbers make short varints too: 0, -1,
// 1, -2 become 0, 1, 2, 3. The right shift gives all ones for a negative value, which flips the
// doubled bits.
std::uint64_t zigzag(std::int64_t value) {
  return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
}

// Neither the key nor the array is escaped: base64 holds no quote or backslash, and the key must
// hold none either.
void appendField(std::string& out, std::string_view key, const ByteArray& array) {
  fmt::format_to(std::back_inserter(out), ",\"{}\":\"", key);
  appendBase64(out, array.bytes());
  out.push_back('"');
}

// One coordinate out of range switches the whole scene to the wider form, as all cells share one
// format. An empty scene counts as fitting.
bool cellsFitInt32(const Scene& scene) {
  constexpr std::int64_t kLow = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kHigh = std::numeric_limits<std::int32_t>::max();
  for (std::size_t i = 0; i < scene.size(); ++i) {
    const SceneCell& c = scene.cell(i);
    if (std::min({c.x, c.y, c.z}) < kLow || std::max({c.x, c.y, c.z}) > kHigh) return false;
  }
  return true;
}

// Three numbers per system, x, y, z. The wide form is a double, which holds whole numbers exactly
// up to 2^53.
ByteArray packCells(const Scene& scene, bool asInt32) {
  ByteArray cells;
  cells.reserve(scene.size() * (asInt32 ? 12 : 24));
  for (std::size_t i = 0; i < scene.size(); ++i) {
    const SceneCell& c = scene.cell(i);
    for (std::int64_t v : {c.x, c.y, c.z}) {
      if (asInt32) {
        cells.put(static_cast<std::int32_t>(v));
      } else {
        cells.put(static_cast<double>(v));
      }
    }
  }
  return cells;
}

// Keeps positions to a quarter of a unit: 10.3 becomes 41, read back as 10.25. The clamp limits
// the result to -8192 to 8191.75 units, since a value outside the 16-bit range could not be cast.
std::int16_t quarterUnits(double value) {
  const double quarters = std::round(value * 4.0);
  return static_cast<std::int16_t>(std::clamp(quarters, -32768.0, 32767.0));
}

// Four 16-bit values per system. The drawn position is stored relative to 150 times the cell's x
// and y, and the group position relative to the drawn one, which keeps the numbers small; a reader
// must rebuild them in that order, starting from the cells.
ByteArray packOffsets(const Scene& scene) {
  ByteArray offsets;
  offsets.reserve(scene.size() * 8);
  for (std::size_t i = 0; i < scene.size(); ++i) {
    const SceneCell& c = scene.cell(i);
    const Point drawn = scene.drawnPos(i);
    const Point group = scene.groupPos(i);
    offsets.put(quarterUnits(drawn.x - 150.0 * static_cast<double>(c.x)));
    offsets.put(quarterUnits(drawn.y - 150.0 * static_cast<double>(c.y)));
    offsets.put(quarterUnits(group.x - drawn.x));
    offsets.put(quarterUnits(group.y - drawn.y));
  }
  return offsets;
}

// The stars of all systems run together without separators, so `stars` can only be split by
// walking `counts` alongside it.
void packStars(const Scene& scene, ByteArray& counts, ByteArray& stars) {
  counts.reserve(scene.size());
  stars.reserve(scene.starCount() * 3);
  for (std::size_t i = 0; i < scene.size(); ++i) {
    const auto systemStars = scene.stars(i);
    counts.putVarint(systemStars.size());
    for (const SceneStar& star : systemStars) {
      stars.put(star.type);
      stars.put(star.dx);
      stars.put(star.dy);
    }
  }
}

// Each jump is stored as the step from the previous jump's `from`, then the step from its own
// `from` to its `to`. Jumps 5-7 and 5-9 give the steps 5, 2, 0, 4, written as 10, 4, 0, 8.
// Decoding must therefore start at the first jump.
ByteArray packJumps(const Scene& scene) {
  ByteArray jumps;
  jumps.reserve(scene.jumps().size() * 5);
  std::int64_t previous = 0;
  for (const SceneJump& jump : scene.jumps()) {
    const auto from = static_cast<std::int64_t>(jump.from);
    jumps.putVarint(zigzag(from - previous));
    jumps.putVarint(zigzag(static_cast<std::int64_t>(jump.to) - from));
    previous = from;
  }
  return jumps;
}

std::string colourText(const Rgb& c) {
  return fmt::format("#{:02x}{:02x}{:02x}", c.r, c.g, c.b);
}

// Each type is a positional array: name, size, three colours, then 1 or 0 for jets. Changing the
// order changes the format.
void appendTypes(std::string& out, const Scene& scene) {
  out += ",\"types\":[";
  for (std::size_t t = 0; t < scene.types.size(); ++t) {
    const SceneStarType& type = scene.types[t];
    if (t > 0) out.push_back(',');
    out.push_back('[');
    appendScriptJsonString(out, type.name);
    fmt::format_to(std::back_inserter(out), ",{},\"{}\",\"{}\",\"{}\",{}]", type.size,
                   colourText(type.colours[0]), colourText(type.colours[1]),
                   colourText(type.colours[2]), type.jets ? 1 : 0);
  }
  out.push_back(']');
}

void appendNames(std::string& out, const Scene& scene) {
  out += ",\"names\":[";
  for (std::size_t i = 0; i < scene.size(); ++i) {
    if (i > 0) out.push_back(',');
    appendScriptJsonString(out, scene.name(i));
  }
  out.push_back(']');
}

// Only systems with a note are listed, each with its index: the notes "", "a", "", "b" give
// [[1,"a"],[3,"b"]].
void appendNotes(std::string& out, std::span<const std::string> notes) {
  out += ",\"notes\":[";
  bool first = true;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    if (notes[i].empty()) continue;
    // The index cannot decide the comma, as earlier notes may have been skipped.
    if (!first) out.push_back(',');
    first = false;
    fmt::format_to(std::back_inserter(out), "[{},", i);
    appendScriptJsonString(out, notes[i]);
    out.push_back(']');
  }
  out.push_back(']');
}

void appendRoute(std::string& out, const Scene& scene, const Route& route) {
  out += ",\"route\":[";
  for (std::size_t s = 0; s < route.stops.size(); ++s) {
    const RouteStop& stop = route.stops[s];
    // Stops refer to systems by index, so one beyond the scene would point at nothing. The throw
    // leaves the text written so far in `out`.
    if (stop.system >= scene.size()) {
      throw Error(Error::Kind::kInvalidValue,
                  fmt::format("a route stop is no system of the map ({} systems)", scene.size()),
                  {}, std::to_string(stop.system));
    }
    fmt::format_to(std::back_inserter(out), "{}[{},{},{}]", s > 0 ? "," : "", stop.system,
                   stop.jump, stop.total);
  }
  out.push_back(']');
}

// The factions the players know, their members and their borders: what the page needs to fill
// and outline each territory, draw the legend and name a system's faction on its card.
void appendFactions(std::string& out, const PlayerFactions& factions) {
  out += ",\"factions\":[";
  // Ids count from 1 while the array counts from 0: faction 1 is element 0.
  for (std::size_t id = 1; id <= factions.list.count(); ++id) {
    const Faction& faction = factions.list.faction(static_cast<FactionId>(id));
    out += id > 1 ? ",[" : "[";
    appendScriptJsonString(out, faction.name);
    out.push_back(',');
    appendScriptJsonString(out, faction.colour);
    out.push_back(']');
  }
  out.push_back(']');
  ByteArray members;
  members.reserve(factions.list.systemCount());
  for (FactionId id : factions.list.membership())
    members.put(id);
  appendField(out, "members", members);
  // A single varint stream: the number of outlines, then for each its faction and ring count, then
  // for each ring its corner count and corners. The counts are the only separators.
  ByteArray borders;
  borders.putVarint(factions.outlines.size());
  for (const FactionOutline& outline : factions.outlines) {
    borders.putVarint(outline.faction);
    borders.putVarint(outline.rings.size());
    for (const CornerRing& ring : outline.rings) {
      borders.putVarint(ring.size());
      // Starts again at (0, 0) for each ring, so a ring's first corner is stored whole and the
      // others as steps: (3, 4) then (5, 4) gives 3, 4, 2, 0 before zigzag.
      CellCorner previous;
      for (const CellCorner& corner : ring) {
        borders.putVarint(zigzag(corner.x - previous.x));
        borders.putVarint(zigzag(corner.y - previous.y));
        previous = corner;
      }
    }
  }
  appendField(out, "borders", borders);
}

}  // namespace

void appendHandoutData(std::string& out, const Scene& scene,
                       std::span<const std::string> playerNotes, const Route* route,
                       const ProgressFn& progress, const PlayerFactions* factions) {
  const bool withFactions = factions != nullptr && !factions->empty();
  // Each part takes a pass over the sector: a cancel takes effect between them.
  const std::uint64_t parts = withFactions ? 9 : 8;
  std::uint64_t part = 0;
  const auto partDone = [&progress, &part, parts] {
    if (progress) progress(++part, parts);
  };
  // An empty span is accepted and means no notes; otherwise notes are matched to systems by index,
  // so the sizes must agree.
  if (!playerNotes.empty() && playerNotes.size() != scene.size()) {
    throw Error(
        Error::Kind::kInvalidValue,
        fmt::format("the handout needs one player note per system ({} systems)", scene.size()), {},
        std::to_string(playerNotes.size()));
  }
  // Settled before the header, because "cellKind" tells the reader which width packCells used.
  const bool int32Cells = cellsFitInt32(scene);
  // JSON has no infinity or NaN; the run refuses such a scale long before.
  const double scale = std::isfinite(scene.scale) ? scene.scale : 1.0;
  fmt::format_to(std::back_inserter(out),
                 "{{\"format\":1,\"maxX\":{},\"maxY\":{},\"scale\":{},\"printZ\":{},"
                 "\"systems\":{},\"starTotal\":{},\"jumpTotal\":{},\"cellKind\":\"{}\"",
                 scene.maxX, scene.maxY, scale, scene.printZ, scene.size(), scene.starCount(),
                 scene.jumps().size(), int32Cells ? "i32" : "f64");
  appendTypes(out, scene);
  appendField(out, "cells", packCells(scene, int32Cells));
  partDone();
  appendField(out, "offsets", packOffsets(scene));
  partDone();
  ByteArray counts;
  ByteArray stars;
  packStars(scene, counts, stars);
  partDone();
  appendField(out, "starCounts", counts);
  appendField(out, "stars", stars);
  partDone();
  appendField(out, "jumps", packJumps(scene));
  partDone();
  appendNames(out, scene);
  partDone();
  appendNotes(out, playerNotes);
  partDone();
  if (route != nullptr) appendRoute(out, scene, *route);
  // Reported even without a route, so that the count still reaches `parts`.
  partDone();
  if (withFactions) {
    // Members are stored by position, so a list of another length would assign factions to the
    // wrong systems.
    if (factions->list.systemCount() != scene.size()) {
      throw Error(Error::Kind::kInvalidValue,
                  fmt::format("the handout needs the faction of each of the map's {} systems",
                              scene.size()),
                  {}, std::to_string(factions->list.systemCount()));
    }
    appendFactions(out, *factions);
    partDone();
  }
  out.push_back('}');
}

}  // namespace corv
