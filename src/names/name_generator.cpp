/*
 * Builds names syllable by syllable from weighted tables and draws again when a name is unusable.
 * The constructor checks and expands all tables first, so that drawing can index them directly
 * without further tests. Each attempt picks a syllable count, composes into a fixed buffer and is
 * then tested for length and blocked stems. A rejected attempt has already used up its draws, so
 * the next one goes on from where the random source stands.
 */
#include "names/name_generator.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "common/error.h"

namespace corv {
namespace {

// Enough for any sensible tables; hardly any built-in name is too long.
constexpr int kMaxAttempts = 10'000;

// The place of three lower-case letters among all 26^3.
std::size_t trigramIndex(const char* three) {
  // Reads the letters as base-26 digits: "abc" gives (0 * 26 + 1) * 26 + 2 = 28. Any other
  // character could give an index outside the bitset.
  return (static_cast<std::size_t>(three[0] - 'a') * 26 +
          static_cast<std::size_t>(three[1] - 'a')) *
             26 +
         static_cast<std::size_t>(three[2] - 'a');
}

std::string rot13(std::string_view text) {
  std::string plain(text);
  for (char& c : plain) {
    // The shift is its own inverse, since 13 + 13 wraps to 0. Other characters stay as they are,
    // and the constructor then refuses the stem.
    if (c >= 'a' && c <= 'z') c = static_cast<char>('a' + (c - 'a' + 13) % 26);
  }
  return plain;
}

bool isLowerLetters(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

bool endsInVowel(std::string_view text) {
  return !text.empty() && std::string_view("aeiouy").find(text.back()) != std::string_view::npos;
}

[[noreturn]] void refuseTable(const std::string& message, std::string_view value) {
  throw Error(Error::Kind::kInvalidValue, message, {}, std::string(value));
}

}  // namespace

NameGenerator::Table NameGenerator::tableOf(std::span<const NamePart> parts, const char* what,
                                            bool letters) {
  if (parts.empty()) refuseTable(fmt::format("the name table of {} is empty", what), "");
  Table table;
  for (const NamePart& part : parts) {
    // Checked before the insert, so a negative weight never becomes a huge count and one part adds
    // at most kMaxTableWeight entries.
    if (part.weight < 1 || part.weight > kMaxTableWeight) {
      refuseTable(fmt::format("a weight in the name table of {} is out of range", what), part.text);
    }
    if (letters && !isLowerLetters(part.text)) {
      refuseTable(fmt::format("a part in the name table of {} is not lower-case letters", what),
                  part.text);
    }
    // Weights 9 and 11 become 20 entries, so a draw from 0 to 19 picks the first part for 0 to 8
    // and the second for 9 to 19. The entries are views of the caller's text, not copies.
    table.byWeight.insert(table.byWeight.end(), static_cast<std::size_t>(part.weight), part.text);
    if (table.total() > kMaxTableWeight) {
      refuseTable(fmt::format("the weights of the name table of {} add up to too much", what), "");
    }
  }
  return table;
}

NameGenerator::NameGenerator(RandomSource& random, const NameTables& tables)
    : random_(random),
      syllableCounts_(tableOf(tables.syllableCounts, "syllable counts", false)),
      firstOnsets_(tableOf(tables.firstOnsets, "first onsets")),
      onsets_(tableOf(tables.onsets, "onsets")),
      singleOnsets_(tableOf(tables.singleOnsets, "single onsets")),
      nuclei_(tableOf(tables.nuclei, "nuclei")),
      innerCodas_(tableOf(tables.innerCodas, "inner codas")),
      lastCodas_(tableOf(tables.lastCodas, "last codas")) {
  // Runs over the expanded table, so `countOf_` has one number per unit of weight and the same
  // drawn index fits both.
  for (std::string_view count : syllableCounts_.byWeight) {
    int n = 0;
    const auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), n);
    // Comparing `end` with the end of the text refuses trailing characters, as in "2x", which
    // from_chars alone would accept as 2.
    if (ec != std::errc() || end != count.data() + count.size() || n < 1) {
      refuseTable("a syllable count is not a whole number of 1 or more", count);
    }
    countOf_.push_back(n);
  }
  for (std::string_view encoded : tables.blockedStemsRot13) {
    std::string stem = rot13(encoded);
    // Must precede trigramIndex, which reads three characters and relies on their being lower-case
    // letters.
    if (stem.size() < 3 || !isLowerLetters(stem)) {
      refuseTable("a blocked stem is not three or more lower-case letters", stem);
    }
    stemStarts_.set(trigramIndex(stem.data()));
    blockedStems_.push_back(std::move(stem));
  }
}

// One draw over onset x nucleus x coda, split into the three picks.
void NameGenerator::appendSyllable(Spelling& name, const Table& onsets, const Table& codas) {
  // Each total is at most 10,000, so the product is at most 10^12 and fits in 64 bits.
  const std::int64_t o = onsets.total(), n = nuclei_.total(), c = codas.total();
  const std::int64_t r = random_.draw(0, o * n * c - 1);
  // Within 32 bits while the tables are small, where division is cheaper.
  const auto split = [&](auto value) {
    using T = decltype(value);
    // With totals of 4, 3 and 2, a draw of 17 gives onset 17 % 4 = 1, leaves 4, then nucleus 4 % 3
    // = 1 and coda 4 / 3 = 1. Every combination belongs to exactly one draw.
    const auto onset = static_cast<std::size_t>(value % static_cast<T>(o));
    value /= static_cast<T>(o);
    name.append(onsets.byWeight[onset]);
    name.append(nuclei_.byWeight[static_cast<std::size_t>(value % static_cast<T>(n))]);
    name.append(codas.byWeight[static_cast<std::size_t>(value / static_cast<T>(n))]);
  };
  // A product of exactly 2^32 still qualifies, because the largest draw is one less.
  if (o * n * c <= std::int64_t{1} << 32) {
    split(static_cast<std::uint32_t>(r));
  } else {
    split(static_cast<std::uint64_t>(r));
  }
}

// Composes into a fixed buffer: a name too long to be kept is cut short and drawn again anyway.
NameGenerator::Spelling NameGenerator::compose() {
  const auto pick = static_cast<std::size_t>(random_.draw(0, syllableCounts_.total() - 1));
  const int syllables = countOf_[pick];
  Spelling name;
  for (int s = 0; s < syllables; ++s) {
    // The previous syllable's last letter decides: after a coda, the narrower table avoids hard
    // clusters. The loop also runs on once the buffer is full, so the number of draws depends on
    // the syllable count alone.
    const Table& onsets = s == 0                     ? firstOnsets_
                          : endsInVowel(name.view()) ? onsets_
                                                     : singleOnsets_;
    appendSyllable(name, onsets, s + 1 == syllables ? lastCodas_ : innerCodas_);
  }
  return name;
}

// Tries every position, comparing stems only where the next three letters begin one. Names under
// three letters pass at once, as no stem is that short.
bool NameGenerator::isBlocked(std::string_view lowerName) const {
  for (std::size_t at = 0; at + 3 <= lowerName.size(); ++at) {
    if (!stemStarts_.test(trigramIndex(lowerName.data() + at))) continue;
    for (const std::string& stem : blockedStems_) {
      if (lowerName.substr(at).starts_with(stem)) return true;
    }
  }
  return false;
}

std::string NameGenerator::next() {
  for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
    const Spelling spelling = compose();
    const std::string_view lower = spelling.view();
    // The parts are lower-case letters: a name that is neither empty nor blocked is one the data
    // file can keep.
    if (lower.empty() || spelling.tooLong() || isBlocked(lower)) continue;
    std::string name(lower);
    // Capitalised only after the stem test, which needs lower-case letters for its index.
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name;
  }
  throw Error(Error::Kind::kInvalidValue, "the name tables make no acceptable name");
}

}  // namespace corv
