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

#include "map/scene.h"
#include "map/text_sink.h"
#include "stars/map_parameters.h"
#include "stars/sector.h"
#include "stars/star_system.h"

namespace corv {

// Writes the handout of `scene` to `out`. `playerNotes` is empty or holds one note per system,
// shown on the system's card. Throws Error(kInvalidValue) when it holds another count.
void writeHandout(TextSink& out, const Scene& scene, std::span<const std::string> playerNotes = {});

// The handout of a sector whose systems were placed by a run: the layout is made again, as
// the map's, from a copy of the systems, which stay untouched. Throws as writeHandout and
// buildScene do.
void writeSectorHandout(TextSink& out, const MapParameters& p,
                        const std::vector<StarSystem>& systems, const std::vector<Jump>& jumps);

// The page's fixed text around the data, as compiled in (handout_page.cpp.in).
std::string_view handoutPageTemplate();

}  // namespace corv
