/*
 * Checks that readStarList splits typed text into star types and that starListText joins them with
 * single spaces, so a written list reads back unchanged.
 */
#include "shell/edit/star_list_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corv {
namespace {

// Spaces, tabs and commas all separate, and a run of them counts once: "G2,M0III ,, WD" gives
// three types, with no empty one between the commas.
TEST(StarListText, ReadsTypesBetweenAnySeparators) {
  const struct {
    const char* text;
    std::vector<std::string> stars;
  } cases[] = {
      {"", {}},
      {" ,\t, ", {}},
      {"G2", {"G2"}},
      {"G2 M0III", {"G2", "M0III"}},
      {"  G2,M0III ,, WD\t", {"G2", "M0III", "WD"}},
      {"G2, M0III", {"G2", "M0III"}},  // as the data file lists them
      {"g2 X", {"g2", "X"}},           // read as typed; the document judges them
  };
  for (const auto& test : cases)
    EXPECT_EQ(readStarList(test.text), test.stars) << test.text;
}

TEST(StarListText, WritesWhatItReadsBack) {
  const std::vector<std::string> stars = {"K5", "M0III", "BH"};
  EXPECT_EQ(starListText(stars), "K5 M0III BH");
  EXPECT_EQ(readStarList(starListText(stars)), stars);
  EXPECT_EQ(starListText({}), "");
}

}  // namespace
}  // namespace corv
