// Pronounceable place names made from syllable tables (see name_tables.h).
//
// Every name is drawn from the given random source alone, so one seed gives the same names in
// the same order every time. Names are capitalised ASCII letters, at most kMaxGeneratedLength
// bytes (short enough to stay inside std::string's own buffer with a suffix such as " II"), and
// hold none of the tables' blocked stems, whatever their case. They are not unique by
// themselves; UniqueNames makes them so.
//
// A name costs one draw for its syllable count and one per syllable (its onset, nucleus and coda
// taken together), since a million names must take well under a second.
#pragma once

#include <algorithm>
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "names/name_tables.h"
#include "stars/random_source.h"

namespace corv {

inline constexpr std::size_t kMaxGeneratedLength = 12;

class NameGenerator {
 public:
  // Throws Error(kInvalidValue) for tables with an empty list, a weight below 1, a table whose
  // weights add up to more than kMaxTableWeight, a part of other characters than the letters a
  // to z, or a blocked stem shorter than three letters. `random` and `tables` must outlive the
  // generator.
  explicit NameGenerator(RandomSource& random, const NameTables& tables = builtInNameTables());

  static constexpr std::int64_t kMaxTableWeight = 10'000;

  // The next name. Throws Error(kInvalidValue) when the tables make no acceptable name in many
  // attempts (tables whose every name is blocked or too long).
  std::string next();

 private:
  // A table as a part for each unit of weight: a draw below the total picks directly.
  struct Table {
    std::vector<std::string_view> byWeight;
    std::int64_t total() const { return static_cast<std::int64_t>(byWeight.size()); }
  };

  // A name being composed, in place; what does not fit makes it too long.
  class Spelling {
   public:
    void append(std::string_view part) {
      const std::size_t room = kMaxGeneratedLength + 1 - size_;
      const std::size_t copied = std::min(part.size(), room);
      std::copy_n(part.data(), copied, letters_.data() + size_);
      size_ += copied;
    }
    std::string_view view() const { return {letters_.data(), size_}; }
    bool tooLong() const { return size_ > kMaxGeneratedLength; }

   private:
    std::array<char, kMaxGeneratedLength + 1> letters_{};
    std::size_t size_ = 0;
  };

  static Table tableOf(std::span<const NamePart> parts, const char* what, bool letters = true);
  void appendSyllable(Spelling& name, const Table& onsets, const Table& codas);
  Spelling compose();
  bool isBlocked(std::string_view lowerName) const;

  RandomSource& random_;
  Table syllableCounts_, firstOnsets_, onsets_, singleOnsets_, nuclei_, innerCodas_, lastCodas_;
  std::vector<int> countOf_;  // the syllable count of each part of syllableCounts_
  std::vector<std::string> blockedStems_;
  // Which three-letter beginnings some blocked stem has: most names need no comparison.
  std::bitset<26 * 26 * 26> stemStarts_;
};

}  // namespace corv
