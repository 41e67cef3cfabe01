// The tables generated names are made from: syllable parts with their weights, and the stems no
// name may contain.
//
// A name is two or three syllables, each an onset, a vowel nucleus and a coda. Which onsets may
// follow which syllable keeps names pronounceable: after a syllable that ends in a vowel comes an
// onset of one or two consonants, after one that ends in a consonant a single consonant, so that
// neither two nuclei nor three consonants meet. Only the first syllable may begin with its vowel.
//
// The tables are data: tests and other settings may hand the generator tables of their own.
#pragma once

#include <span>
#include <string_view>

namespace corv {

// One choice of a table and how often it is taken, relative to the other choices.
struct NamePart {
  std::string_view text;  // lower-case letters; may be empty (no onset, no coda)
  int weight = 1;         // 1 or more
};

struct NameTables {
  std::span<const NamePart> syllableCounts;  // text "2", "3", ...: how many syllables
  std::span<const NamePart> firstOnsets;     // the name's first onset; may be empty
  std::span<const NamePart> onsets;          // after a syllable that ends in a vowel
  std::span<const NamePart> singleOnsets;    // after a syllable that ends in a consonant
  std::span<const NamePart> nuclei;
  std::span<const NamePart> innerCodas;  // of every syllable but the last
  std::span<const NamePart> lastCodas;
  // Lower-case stems no name may contain anywhere, stored ROT13-encoded so that the source does
  // not spell them out; three letters or more each.
  std::span<const std::string_view> blockedStemsRot13;
};

// The built-in tables of generated names.
const NameTables& builtInNameTables();

}  // namespace corv
