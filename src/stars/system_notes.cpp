/*
 * Keeps per-system notes as a sorted index over one shared block of text. Lookups go through
 * lowerBound(), a binary search that relies on entries_ staying in increasing system with no
 * system twice; set() keeps that order. Reads cut the two texts out of text_ by offset and length
 * and return copies, so a result outlives later changes. The length and encoding check stands
 * apart in noteProblem(), and set() does not call it.
 */
#include "stars/system_notes.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "common/utf8_check.h"

namespace corv {

SectorNotes::SectorNotes(std::initializer_list<value_type> entries) {
  for (const auto& [system, notes] : entries)
    set(system, notes);
}

std::vector<SectorNotes::Entry>::const_iterator SectorNotes::lowerBound(std::size_t system) const {
  // Entries are mostly set in order: the last one is the likeliest place.
  if (entries_.empty() || entries_.back().system < system) return entries_.end();
  return std::lower_bound(entries_.begin(), entries_.end(), system,
                          [](const Entry& e, std::size_t s) { return e.system < s; });
}

SectorNotes::const_iterator SectorNotes::find(std::size_t system) const {
  const auto found = lowerBound(system);
  if (found == entries_.end() || found->system != system) return end();
  return {this, static_cast<std::size_t>(found - entries_.begin())};
}

SystemNotes SectorNotes::notesOf(std::size_t system) const {
  const auto found = lowerBound(system);
  if (found == entries_.end() || found->system != system) return {};
  return {std::string(gmOf(*found)), std::string(playersOf(*found))};
}

SystemNotes SectorNotes::at(std::size_t system) const {
  const auto found = find(system);
  if (found == end()) throw std::out_of_range("no notes for this system");
  return found->second;
}

SectorNotes::value_type SectorNotes::entryAt(std::size_t at) const {
  const Entry& e = entries_[at];
  return {e.system, {std::string(gmOf(e)), std::string(playersOf(e))}};
}

void SectorNotes::set(std::size_t system, std::string_view gm, std::string_view players) {
  // lowerBound() gives a const_iterator; adding its distance to begin() gives one that can be
  // assigned through.
  auto found = entries_.begin() + (lowerBound(system) - entries_.cbegin());
  const bool held = found != entries_.end() && found->system == system;
  if (gm.empty() && players.empty()) {
    // Only the entry goes; its bytes stay in text_, since later offsets count from the block's
    // start.
    if (held) entries_.erase(found);
    return;
  }
  // The offset is text_.size() before the two inserts below, so the entry must be made first. The
  // 32-bit lengths hold any note that passes noteProblem().
  const Entry entry{system, text_.size(), static_cast<std::uint32_t>(gm.size()),
                    static_cast<std::uint32_t>(players.size())};
  text_.insert(text_.end(), gm.begin(), gm.end());
  text_.insert(text_.end(), players.begin(), players.end());
  if (held) {
    *found = entry;
  } else {
    entries_.insert(found, entry);
  }
}

void SectorNotes::reserve(std::size_t entries, std::size_t textBytes) {
  entries_.reserve(entries);
  text_.reserve(textBytes);
}

bool operator==(const SectorNotes& a, const SectorNotes& b) {
  // Compares texts, never offsets: equal notes set in another order, or with unused bytes between
  // them, still compare equal.
  return std::equal(a.entries_.begin(), a.entries_.end(), b.entries_.begin(), b.entries_.end(),
                    [&](const SectorNotes::Entry& x, const SectorNotes::Entry& y) {
                      return x.system == y.system && a.gmOf(x) == b.gmOf(y) &&
                             a.playersOf(x) == b.playersOf(y);
                    });
}

std::optional<std::string> noteProblem(std::string_view text) {
  if (text.size() > kMaxNoteBytes) {
    return fmt::format("holds {} bytes, more than the {} a note may hold", text.size(),
                       kMaxNoteBytes);
  }
  if (!isValidUtf8(text)) return "is not well-formed UTF-8";
  return std::nullopt;
}

}  // namespace corv
