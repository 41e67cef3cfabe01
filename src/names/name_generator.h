// Pronounceable place names made from syllable tables (see name_tables.h).
//
// Every name is drawn from the given random source alone, so one seed gives the same names in
// the same order every time. Names are capitalised ASCII letters, at most kMaxGeneratedLength
// bytes (short enough to stay inside std::string's own buffer with a suffix such as " II"), and
// hold none of the tables' blocked stems, whatever their case. They are not unique by
// themselves; UniqueNames makes them so.
#pragma once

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
  // Throws Error(kInvalidValue) for tables with an empty list or a weight below 1. `random` and
  // `tables` must outlive the generator.
  explicit NameGenerator(RandomSource& random, const NameTables& tables = builtInNameTables());

  // The next name. Throws Error(kInvalidValue) when the tables make no acceptable name in many
  // attempts (tables whose every name is blocked or too long).
  std::string next();

 private:
  struct Table {
    std::vector<std::string_view> parts;
    std::vector<std::int64_t> upTo;  // running sums of the weights
  };

  static Table tableOf(std::span<const NamePart> parts, const char* what);
  std::size_t pickIndex(const Table& table);
  std::string_view pick(const Table& table) { return table.parts[pickIndex(table)]; }
  std::string compose();
  bool isBlocked(std::string_view lowerName) const;

  RandomSource& random_;
  std::vector<int> syllableCounts_;
  Table syllableCountTable_, firstOnsets_, onsets_, singleOnsets_, nuclei_, innerCodas_, lastCodas_;
  std::vector<std::string> blockedStems_;
  // Which three-letter beginnings some blocked stem has, hashed: most names need no comparison.
  static constexpr std::size_t kTrigramBits = 4096;
  std::bitset<kTrigramBits> stemStarts_;
};

}  // namespace corv
