// The sector as a JSON document (described for users in docs/json-format.md, with the schema
// docs/corvantis-sector.schema.json):
//
//   {"format":"corvantis-sector","version":1,"parameters":{"width":20,"height":20,"minZ":-9,
//   "maxZ":10,"stellarDensity":0.004,"scale":1.0,"printZ":true},"systems":[
//   {"name":"S000","x":3,"y":7,"z":-2,"stars":["M0","K0III"],"habitable":true},
//   {"name":"S001","x":5,"y":1,"z":0,"stars":["G2"],"habitable":true,
//   "notes":{"gm":"Pirate base","players":"A quiet mining world"}},
//   ...
//   ],"jumps":[
//   {"from":"S000","to":"S004","distance":12},
//   ...
//   ]}
//
// One record per line keeps large files readable and their diffs small. "habitable" and
// "distance" follow from the other values: they are written for readers of the file, and a
// reader of this program checks only their type. "parameters" records the run that wrote the
// file; they are the document's own, which a run that loads it takes for every setting the user
// does not give (document_parameters.h).
//
// "notes" (version 2) holds a system's game master notes ("gm") and player notes ("players"),
// either of them left out when empty, and the whole member left out for a system without notes.
// A sector without any notes is written as version 1, exactly as before notes existed, so that
// older readers keep reading it; version 1 documents hold no "notes".
//
// "factions" (version 3), a top-level member after "parameters", lists the sector's factions in
// their order, one per line:
//   "factions":[
//   {"name":"Kethrani Compact","colour":"#d04a3a","reach":3,"hidden":false},
//   ...
//   ],
// and each member system names its faction: {"name":"S000",...,"habitable":true,
// "faction":"Kethrani Compact"} (before its "notes"). A system of no faction has no "faction". A
// sector without factions is written as version 1 or 2, exactly as before factions existed;
// documents below version 3 hold neither "factions" nor "faction". Reading, "reach" (default 3)
// and "hidden" (default false) may be left out, and "factions" may come after the systems.
#pragma once

#include <cstdint>
#include <string_view>

namespace corv {

inline constexpr std::string_view kJsonFormatName = "corvantis-sector";
inline constexpr std::int64_t kJsonFirstVersion = 1;
inline constexpr std::int64_t kJsonNotesVersion = 2;     // the first with "notes"
inline constexpr std::int64_t kJsonFactionsVersion = 3;  // the first with "factions"
inline constexpr std::int64_t kJsonFormatVersion = 3;    // the newest this program reads

}  // namespace corv
