// The handout: one self-contained HTML file that shows the sector's map in any current browser,
// offline, with pan, zoom, search and a card per system.
//
// The file holds the page, its style sheet, its script and the sector's data (handout_data.h)
// and nothing else; its Content-Security-Policy allows only that one script and that one style
// sheet (by their SHA-256 digests) and no connection, so opening it makes no network request.
// Names and notes reach the page as JSON strings and are shown as text, never as markup.
// The page's sources are src/handout/page/ (the script in parts, page/script/), compiled in at
// build time.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "factions/faction_list.h"
#include "map/scene.h"
#include "map/text_sink.h"
#include "routes/route.h"
#include "stars/map_parameters.h"
#include "stars/sector.h"
#include "stars/star_system.h"

namespace corv {

// Writes the handout of `scene` to `out`. `playerNotes` is empty or holds one note per system,
// shown on the system's card. Throws Error(kInvalidValue) when it holds another count.
// `route`, when given, is drawn over the jump lines and under the names, and listed stop by stop
// with each jump's length and the running total (a click on a stop goes to its system); the page
// is then handoutRoutePageTemplate()'s. Throws Error(kInvalidValue) when a stop is no system of
// the scene. Without a route the page is handoutPageTemplate()'s, unchanged by routes.
// `progress`, when given, hears the data's parts made (appendHandoutData), then its bytes
// written, a megabyte at a time; what it throws stops the work and is passed on.
// `factions` (null, empty, or one entry per system of the scene) are shown as the players know
// them (player_factions.h): each visible faction's territory filled and outlined under the jump
// lines, a legend, a layer switch, the faction on its systems' cards and under the pointer; a
// hidden faction is nowhere in the file. The page is then handoutPageTemplate(route, true)'s.
// Throws Error(kInvalidValue) when they hold another number of systems, and as Territory does
// (a map of too many cells). With no visible faction the file is the same as without factions.
void writeHandout(TextSink& out, const Scene& scene, std::span<const std::string> playerNotes = {},
                  const Route* route = nullptr, const ProgressFn& progress = {},
                  const FactionList* factions = nullptr);

// The handout of a sector whose systems were placed by a run: the layout is made again, as
// the map's, from a copy of the systems, which stay untouched. Throws as writeHandout and
// buildScene do.
void writeSectorHandout(TextSink& out, const MapParameters& p,
                        const std::vector<StarSystem>& systems, const std::vector<Jump>& jumps);

// The page's fixed text around the data, as compiled in (handout_page.cpp.in).
std::string_view handoutPageTemplate();
// The same with the route's drawing, list and styles (page/script/route.js, page/route.css).
std::string_view handoutRoutePageTemplate();
// The page with or without the route's parts and the factions' territories, legend and card
// line (page/script/factions.js, page/factions.css); (false, false) is handoutPageTemplate(),
// (true, false) handoutRoutePageTemplate().
std::string_view handoutPageTemplate(bool withRoute, bool withFactions);

}  // namespace corv
