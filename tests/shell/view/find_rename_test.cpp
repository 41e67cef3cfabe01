/*
 * Checks when the text in the find field changes to a renamed system's new name.
 */
#include "shell/view/find_rename.h"

#include <gtest/gtest.h>

namespace corv {
namespace {

TEST(FindTextAfterRename, FollowsTheSystemItNames) {
  // The text follows if it is exactly the old name, or if it is unchanged since it found the
  // renamed system. "Raul" that found system 4 becomes "Keth"; having found 5 it stays. Empty text
  // stays empty even then.
  const struct {
    const char* name;
    const char* text;
    FoundByName found;
    std::size_t renamed;
    const char* shown;
  } cases[] = {
      {"the old name typed", "Raulganby", {}, 4, "Keth"},
      {"the old name that found it", "Raulganby", {4, "Raulganby"}, 4, "Keth"},
      {"a beginning that found it", "Raul", {4, "Raul"}, 4, "Keth"},
      {"a beginning that found another", "Raul", {5, "Raul"}, 4, "Raul"},
      {"typed on since it found it", "Rau", {4, "Raul"}, 4, "Rau"},
      {"another name", "Alpha", {}, 4, "Alpha"},
      {"a different case", "raulganby", {}, 4, "raulganby"},
      {"empty", "", {4, ""}, 4, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(findTextAfterRename(c.text, c.found, c.renamed, "Raulganby", "Keth"), c.shown);
  }
}

}  // namespace
}  // namespace corv
