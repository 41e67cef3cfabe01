#include "names/name_generator.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "common/error.h"
#include "names/name_rules.h"

namespace corv {
namespace {

// Enough for any sensible tables; a few in a thousand built-in names are redrawn.
constexpr int kMaxAttempts = 10'000;

std::size_t trigramHash(std::string_view three) {
  std::size_t h = 0;
  for (char c : three)
    h = h * 131 + static_cast<unsigned char>(c);
  return h;
}

std::string rot13(std::string_view text) {
  std::string plain(text);
  for (char& c : plain) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>('a' + (c - 'a' + 13) % 26);
  }
  return plain;
}

bool endsInVowel(std::string_view text) {
  return !text.empty() && std::string_view("aeiouy").find(text.back()) != std::string_view::npos;
}

}  // namespace

NameGenerator::Table NameGenerator::tableOf(std::span<const NamePart> parts, const char* what) {
  if (parts.empty()) {
    throw Error(Error::Kind::kInvalidValue, fmt::format("the name table of {} is empty", what));
  }
  Table table;
  std::int64_t sum = 0;
  for (const NamePart& part : parts) {
    if (part.weight < 1) {
      throw Error(Error::Kind::kInvalidValue,
                  fmt::format("a weight in the name table of {} is below 1", what), {},
                  std::string(part.text));
    }
    sum += part.weight;
    table.parts.push_back(part.text);
    table.upTo.push_back(sum);
  }
  return table;
}

NameGenerator::NameGenerator(RandomSource& random, const NameTables& tables)
    : random_(random),
      syllableCountTable_(tableOf(tables.syllableCounts, "syllable counts")),
      firstOnsets_(tableOf(tables.firstOnsets, "first onsets")),
      onsets_(tableOf(tables.onsets, "onsets")),
      singleOnsets_(tableOf(tables.singleOnsets, "single onsets")),
      nuclei_(tableOf(tables.nuclei, "nuclei")),
      innerCodas_(tableOf(tables.innerCodas, "inner codas")),
      lastCodas_(tableOf(tables.lastCodas, "last codas")) {
  for (std::string_view count : syllableCountTable_.parts) {
    int n = 0;
    const auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), n);
    if (ec != std::errc() || end != count.data() + count.size() || n < 1) {
      throw Error(Error::Kind::kInvalidValue, "a syllable count is not a whole number of 1 or more",
                  {}, std::string(count));
    }
    syllableCounts_.push_back(n);
  }
  for (std::string_view encoded : tables.blockedStemsRot13) {
    std::string stem = rot13(encoded);
    if (stem.size() < 3) {
      throw Error(Error::Kind::kInvalidValue, "a blocked stem is shorter than three letters", {},
                  stem);
    }
    stemStarts_.set(trigramHash(std::string_view(stem).substr(0, 3)) % kTrigramBits);
    blockedStems_.push_back(std::move(stem));
  }
}

std::size_t NameGenerator::pickIndex(const Table& table) {
  const std::int64_t r = random_.draw(1, table.upTo.back());
  return static_cast<std::size_t>(std::lower_bound(table.upTo.begin(), table.upTo.end(), r) -
                                  table.upTo.begin());
}

std::string NameGenerator::compose() {
  const int syllables = syllableCounts_[pickIndex(syllableCountTable_)];
  std::string name;
  for (int s = 0; s < syllables; ++s) {
    if (s == 0) {
      name += pick(firstOnsets_);
    } else {
      name += pick(endsInVowel(name) ? onsets_ : singleOnsets_);
    }
    name += pick(nuclei_);
    name += pick(s + 1 == syllables ? lastCodas_ : innerCodas_);
  }
  return name;
}

bool NameGenerator::isBlocked(std::string_view lowerName) const {
  for (std::size_t at = 0; at + 3 <= lowerName.size(); ++at) {
    if (!stemStarts_.test(trigramHash(lowerName.substr(at, 3)) % kTrigramBits)) continue;
    for (const std::string& stem : blockedStems_) {
      if (lowerName.substr(at).starts_with(stem)) return true;
    }
  }
  return false;
}

std::string NameGenerator::next() {
  for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
    std::string name = compose();
    if (name.empty() || name.size() > kMaxGeneratedLength || isBlocked(name)) continue;
    if (name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
    // Only tables of other characters than lower-case letters can fail this.
    if (nameProblem(name)) continue;
    return name;
  }
  throw Error(Error::Kind::kInvalidValue, "the name tables make no acceptable name");
}

}  // namespace corv
