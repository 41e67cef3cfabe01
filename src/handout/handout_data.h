// The sector as the handout page reads it: one JSON object, safe inside a <script> element.
//
// Bulk data is packed into little-endian binary arrays carried as base64 strings, so a sector
// costs about 50 bytes per system besides its names and notes:
//   "cells"     x, y, z of each system: Int32 when every value fits, else Float64 ("cellKind")
//   "offsets"   Int16 in quarter layout units, four per system: drawnPos - 150 (x, y), then
//               groupPos - drawnPos (clamped; the layout's offsets are small multiples of 1/4)
//   "starCounts" one varint per system; "stars" three bytes per star in display order: the type
//               (an index into "types"), the star offset x and y (signed)
//   "jumps"     per jump two varints: zigzag(from - previous from), zigzag(to - from); the page
//               recomputes the rounded distance from the cells exactly as the map does
//   "names"     one string per system; "notes" the player notes as [index, text] pairs
//   "route"     only with a route: one [system index, jump length, running total] per stop
//   "factions"  only with factions the players know (player_factions.h): [name, colour] of each,
//               numbered from 1; "members" one byte per system, its faction's number or 0;
//               "borders" varints: the outline count, then per outline its faction and ring
//               count, per ring its corner count and each corner as zigzag(x - previous x),
//               zigzag(y - previous y), the first from corner (0, 0)
// "types" lists each drawn type as [name, size factor, colour a, colour b, colour c, jets].
// Never anything but player notes and visible factions: the writer is given no other notes,
// and no hidden faction.
#pragma once

#include <span>
#include <string>

#include "handout/player_factions.h"
#include "map/scene.h"
#include "routes/route.h"
#include "stars/sector.h"

namespace corv {

// Appends the data object of `scene` to `out`. `playerNotes` is empty or holds one note per
// system (an empty note is no note). Throws Error(kInvalidValue) when it holds another count.
// `route`, when given, is listed; Throws Error(kInvalidValue) when a stop is no system of the
// scene.
// `progress`, when given, hears each of the data's parts done, out of all; what it throws stops
// the work and is passed on.
// `factions`, when given and not empty, are listed with their members and borders; Throws
// Error(kInvalidValue) when they hold another number of systems than the scene. Without them
// the data is the same as with no factions at all.
void appendHandoutData(std::string& out, const Scene& scene,
                       std::span<const std::string> playerNotes, const Route* route = nullptr,
                       const ProgressFn& progress = {}, const PlayerFactions* factions = nullptr);

}  // namespace corv
