// The generator of place names, with the built-in tables and with small tables of its own.
#include "names/name_generator.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "common/error.h"
#include "names/name_rules.h"

namespace corv {
namespace {

// Each call builds its own source and generator, so the names depend on the seed, the count and
// the tables alone, and two calls with equal arguments can be compared.
std::vector<std::string> namesOf(std::uint64_t seed, std::size_t count,
                                 const NameTables& tables = builtInNameTables()) {
  MersenneSource random(seed);
  NameGenerator generator(random, tables);
  std::vector<std::string> names;
  for (std::size_t i = 0; i < count; ++i)
    names.push_back(generator.next());
  return names;
}

// Counts y as a vowel, and lowers the letter first so that the capital at the start of a name is
// judged like the rest.
bool isVowel(char c) {
  return std::string_view("aeiouy").find(static_cast<char>(std::tolower(c))) !=
         std::string_view::npos;
}

// The longest run of letters of one kind (vowels, or consonants) in `name`.
std::size_t longestRun(const std::string& name, bool vowels) {
  std::size_t longest = 0, run = 0;
  for (char c : name) {
    // A letter of the other kind resets the run: for "Quaro" with `vowels` true the runs go 0, 1,
    // 2, 0, 1, and the answer is 2.
    run = isVowel(c) == vowels ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

TEST(NameGenerator, OneSeedGivesTheSameNamesAnotherSeedOthers) {
  EXPECT_EQ(namesOf(42, 500), namesOf(42, 500));
  EXPECT_NE(namesOf(42, 500), namesOf(43, 500));
}

TEST(NameGenerator, NamesArePronounceableCapitalisedAndKeepableInTheDataFile) {
  for (const std::string& name : namesOf(7, 100'000)) {
    // newNameProblem gives an empty optional for a name that can be kept, so a false result is the
    // good one.
    ASSERT_FALSE(newNameProblem(name)) << name;
    ASSERT_GE(name.size(), 2u) << name;
    ASSERT_LE(name.size(), kMaxGeneratedLength) << name;
    ASSERT_TRUE(name[0] >= 'A' && name[0] <= 'Z') << name;
    for (char c : name.substr(1))
      ASSERT_TRUE(c >= 'a' && c <= 'z') << name;
    // Neither two nuclei nor three consonants meet ("qu" and "y" read as vowels here).
    ASSERT_LE(longestRun(name, true), 3u) << name;
    ASSERT_LE(longestRun(name, false), 2u) << name;
  }
}

// Tables of the letters b, a and o only: "baba", "babo", "boba" and "bobo", the last two blocked.
constexpr NamePart kTwo[] = {{"2", 1}};
constexpr NamePart kB[] = {{"b", 1}};
constexpr NamePart kAO[] = {{"a", 1}, {"o", 1}};
constexpr NamePart kNone[] = {{"", 1}};
constexpr std::string_view kBob[] = {"obo"};  // "bob", ROT13-encoded
// With one consonant and two vowels of equal weight, only four names can arise. Both "boba" and
// "bobo" hold the stem, which leaves two.
constexpr NameTables kBabaTables{kTwo, kB, kB, kB, kAO, kNone, kNone, kBob};

TEST(NameGenerator, NamesNeverHoldABlockedStemInAnyCase) {
  std::set<std::string> seen;
  for (const std::string& name : namesOf(3, 400, kBabaTables))
    seen.insert(name);
  // Equality checks both directions: no blocked name came out, and 400 draws reached both of the
  // allowed ones.
  EXPECT_EQ(seen, (std::set<std::string>{"Baba", "Babo"}));
}

TEST(NameGenerator, NoBuiltInNameHoldsABlockedStem) {
  std::vector<std::string> stems;
  for (std::string_view encoded : builtInNameTables().blockedStemsRot13) {
    std::string stem(encoded);
    // ROT13 undone for lower-case letters: 'o' is 14, plus 13 is 27, modulo 26 is 1, which is 'b'.
    for (char& c : stem)
      c = static_cast<char>('a' + (c - 'a' + 13) % 26);
    stems.push_back(stem);
  }
  for (std::string name : namesOf(11, 50'000)) {
    // Only the first letter of a name is a capital, so lowering it is enough for the
    // case-sensitive find below.
    name[0] = static_cast<char>(std::tolower(name[0]));
    for (const std::string& stem : stems)
      ASSERT_EQ(name.find(stem), std::string::npos) << name << " holds " << stem;
  }
}

TEST(NameGenerator, TablesThatCannotMakeANameAreRefused) {
  // Decoded, these are "bab" and "bob", and each of the four possible names holds one of them.
  static constexpr std::string_view kBabAndBob[] = {"ono", "obo"};
  const NameTables kAllBlocked{kTwo, kB, kB, kB, kAO, kNone, kNone, kBabAndBob};
  MersenneSource random(1);
  // Built outside the EXPECT_THROW because these tables pass the constructor; the refusal comes
  // from next(). The tables further down are already refused at construction.
  NameGenerator blocked(random, kAllBlocked);
  EXPECT_THROW(blocked.next(), Error);

  const NameTables kEmptyNuclei{kTwo, kB, kB, kB, {}, kNone, kNone, {}};
  EXPECT_THROW(NameGenerator(random, kEmptyNuclei), Error);
  static constexpr NamePart kZeroWeight[] = {{"a", 0}};
  const NameTables kZero{kTwo, kB, kB, kB, kZeroWeight, kNone, kNone, {}};
  EXPECT_THROW(NameGenerator(random, kZero), Error);
  static constexpr std::string_view kShortStem[] = {"n"};
  const NameTables kShort{kTwo, kB, kB, kB, kAO, kNone, kNone, kShortStem};
  EXPECT_THROW(NameGenerator(random, kShort), Error);
}

}  // namespace
}  // namespace corv
