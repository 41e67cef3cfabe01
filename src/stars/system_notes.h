// A game master's notes on the systems of a sector: two plain texts per system, one for the game
// master alone and one the players may read. Most systems have none, so the notes are kept apart
// from the systems, by system index, and cost nothing for a sector without them.
//
// A note is plain text, never markup: writers escape it for their format and nothing interprets
// it. It holds well-formed UTF-8 of at most kMaxNoteBytes bytes; line breaks and any other
// characters are kept as they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corv {

inline constexpr std::size_t kMaxNoteBytes = 64 * 1024;

struct SystemNotes {
  std::string gm;       // for the game master only; never in a handout for the players
  std::string players;  // what the players may read
  bool empty() const { return gm.empty() && players.empty(); }
  friend bool operator==(const SystemNotes&, const SystemNotes&) = default;
};

// The notes of a sector, by system index (the index in its system list); a system with empty
// notes has no entry. Read like a std::map from index to SystemNotes, in increasing index, but
// each entry is made when it is read: the texts of all systems lie end to end in one block, so
// that a sector noted throughout costs little more than its notes' bytes (a std::map of two
// std::string per system costs more than twice as much for short notes).
//
// Built by set(): setting the systems in increasing index appends; any other order inserts,
// moving the later entries. A system set twice keeps its first texts' bytes, unused, until the
// notes are copied anew.
class SectorNotes {
 public:
  using value_type = std::pair<std::size_t, SystemNotes>;

  // Reads the entries in increasing index; *it and it-> give an entry made anew.
  class const_iterator {
   public:
    using value_type = SectorNotes::value_type;
    using difference_type = std::ptrdiff_t;
    using reference = value_type;
    using iterator_category = std::input_iterator_tag;
    struct Arrow {
      value_type entry;
      const value_type* operator->() const { return &entry; }
    };

    const_iterator() = default;
    value_type operator*() const { return notes_->entryAt(at_); }
    Arrow operator->() const { return {**this}; }
    const_iterator& operator++() {
      ++at_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++at_;
      return before;
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) {
      return a.at_ == b.at_;
    }

   private:
    friend class SectorNotes;
    const_iterator(const SectorNotes* notes, std::size_t at) : notes_(notes), at_(at) {}
    const SectorNotes* notes_ = nullptr;
    std::size_t at_ = 0;
  };
  using iterator = const_iterator;

  SectorNotes() = default;
  // The entries given, as set() in their order would leave them.
  SectorNotes(std::initializer_list<value_type> entries);

  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, entries_.size()}; }
  // The entry of `system`, or end().
  const_iterator find(std::size_t system) const;
  // The notes of `system`; empty notes for a system without an entry.
  SystemNotes notesOf(std::size_t system) const;
  // The notes of `system`; throws std::out_of_range for a system without an entry.
  SystemNotes at(std::size_t system) const;

  // Gives `system` these notes; empty notes take its entry away.
  void set(std::size_t system, std::string_view gm, std::string_view players);
  void set(std::size_t system, const SystemNotes& notes) { set(system, notes.gm, notes.players); }
  // Room for `entries` entries and `textBytes` bytes of notes, so that setting them in increasing
  // index moves nothing. Pages of the room never written cost no memory.
  void reserve(std::size_t entries, std::size_t textBytes);

  friend bool operator==(const SectorNotes& a, const SectorNotes& b);

 private:
  struct Entry {
    std::size_t system;
    std::size_t offset;  // of the game master's note in text_, the players' following it
    std::uint32_t gmBytes;
    std::uint32_t playersBytes;
  };
  value_type entryAt(std::size_t at) const;
  std::string_view gmOf(const Entry& e) const { return {text_.data() + e.offset, e.gmBytes}; }
  std::string_view playersOf(const Entry& e) const {
    return {text_.data() + e.offset + e.gmBytes, e.playersBytes};
  }
  // The first entry whose system is `system` or later.
  std::vector<Entry>::const_iterator lowerBound(std::size_t system) const;

  std::vector<Entry> entries_;  // in increasing system
  std::vector<char> text_;
};

// Why `text` cannot be a note, as a phrase for a message ("holds 70000 bytes, more than the 65536
// a note may hold", "is not well-formed UTF-8"), or nullopt when it can.
std::optional<std::string> noteProblem(std::string_view text);

}  // namespace corv
