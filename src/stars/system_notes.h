// A game master's notes on the systems of a sector: two plain texts per system, one for the game
// master alone and one the players may read. Most systems have none, so the notes are kept apart
// from the systems, by system index, and cost nothing for a sector without them.
//
// A note is plain text, never markup: writers escape it for their format and nothing interprets
// it. It holds well-formed UTF-8 of at most kMaxNoteBytes bytes; line breaks and any other
// characters are kept as they are.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace corv {

inline constexpr std::size_t kMaxNoteBytes = 64 * 1024;

struct SystemNotes {
  std::string gm;       // for the game master only; never in a handout for the players
  std::string players;  // what the players may read
  bool empty() const { return gm.empty() && players.empty(); }
  friend bool operator==(const SystemNotes&, const SystemNotes&) = default;
};

// The notes of a sector, by system index (the index in its system list); a system with empty
// notes has no entry.
using SectorNotes = std::map<std::size_t, SystemNotes>;

// Why `text` cannot be a note, as a phrase for a message ("holds 70000 bytes, more than the 65536
// a note may hold", "is not well-formed UTF-8"), or nullopt when it can.
std::optional<std::string> noteProblem(std::string_view text);

}  // namespace corv
