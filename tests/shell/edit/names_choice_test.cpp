/*
 * Checks how the form's naming choice and file text become a SystemNaming. Real list files are
 * written to a temporary directory, so the file choice is tested through the disk.
 */
#include "shell/form/names_choice.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/error.h"
#include "support/process.h"

namespace corv {
namespace {

TEST(NamesChoice, EachChoiceGivesItsNaming) {
  EXPECT_EQ(namingFromForm(0, "").kind, NamingKind::kNumbered);
  EXPECT_EQ(namingFromForm(1, "").kind, NamingKind::kGenerated);
  // The file field counts only for "From a file".
  EXPECT_EQ(namingFromForm(1, "no-such-file.txt").kind, NamingKind::kGenerated);

  testing::TempDir dir;
  // The stream is a temporary, closed when this statement ends, so the names are on disk before
  // namingFromForm opens the file.
  std::ofstream(dir.file("names.txt")) << "Vega\n# a comment\nAltair\n";
  const SystemNaming list = namingFromForm(kNamesFromFile, dir.file("names.txt"));
  EXPECT_EQ(list.kind, NamingKind::kList);
  EXPECT_EQ(list.list.names, (std::vector<std::string>{"Vega", "Altair"}));
}

TEST(NamesChoice, FromAFileNeedsAReadableList) {
  try {
    // An empty file field must throw, and the message has to mention "Names".
    namingFromForm(kNamesFromFile, "");
    FAIL() << "no file was accepted";
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), Error::Kind::kInvalidValue);
    EXPECT_NE(std::string(e.what()).find("Names"), std::string::npos) << e.what();
  }
  testing::TempDir dir;
  EXPECT_THROW(namingFromForm(kNamesFromFile, dir.file("missing.txt")), Error);
}

}  // namespace
}  // namespace corv
