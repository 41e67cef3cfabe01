/*
 * Pins down which names newNameProblem accepts, by an empty optional, and the exact wording it
 * gives for the others. The wording is a phrase that completes a sentence such as "a system name
 * that begins with whitespace", so changing it changes the messages users see.
 */
#include "names/name_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace corv {
namespace {

TEST(NameRules, NamesTheDataFileCanKeep) {
  // Quotes are allowed singly, and even before a blank as in x" y; only the full run of quote,
  // blank, quote is refused.
  for (const std::string name : {"Vega", "S000", "New Avalon", "Tau Ceti II", "Ærøskøbing", "東京",
                                 "O'Brien's \"Rest\"", "a\"b", "x\" y", "#1 Home", "Name: Odd"}) {
    EXPECT_EQ(newNameProblem(name), std::nullopt) << name;
  }
}

TEST(NameRules, NamesTheDataFileCannotKeep) {
  // The blanks and breaks go beyond ASCII: U+0085 and U+2028 count as control or separator, U+00A0
  // and U+3000 as whitespace. The bytes C0 AF are an overlong form, which UTF-8 forbids.
  const std::pair<std::string, std::string> cases[] = {
      {"", "is empty"},
      {"Vega\nPrime", "holds a line break"},
      {"Vega\r", "holds a line break"},
      {"Ve\tga", "holds a control character or line separator"},
      {"Ve\x1b[31mga", "holds a control character or line separator"},
      {"Ve\x7Fga", "holds a control character or line separator"},
      {"Ve\u0085ga", "holds a control character or line separator"},
      {"Ve\u2028ga", "holds a control character or line separator"},
      {" Vega", "begins with whitespace"},
      {"\u00A0Vega", "begins with whitespace"},
      {"Vega ", "ends with whitespace"},
      {"Vega\u3000", "ends with whitespace"},
      {"Vega\xFF", "is not valid UTF-8"},
      {"Ve\xC0\xAFga", "is not valid UTF-8"},
      {"A\" \"B",
       "holds \" \" (double quote, blank, double quote), which would make the data file's "
       "link lines ambiguous"},
  };
  for (const auto& [name, problem] : cases) {
    const auto found = newNameProblem(name);
    // Fatal on purpose, since `found` is dereferenced below.
    ASSERT_TRUE(found) << name;
    if (!problem.empty()) {
      EXPECT_EQ(*found, problem) << name;
    }
  }
}

}  // namespace
}  // namespace corv
