#include "common/output_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/error.h"
#include "support/process.h"

namespace corv {
namespace {

using testing::readFile;
using testing::TempDir;
using testing::writeFile;

std::size_t entriesIn(const std::filesystem::path& dir) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

TEST(OutputFile, CommitReplacesTheTargetWithTheWholeText) {
  TempDir dir;
  writeFile(dir / "out.txt", "old");
  OutputFile out((dir / "out.txt").string());
  out.write("a");
  out.print(" {} {}\n", 42, "b");
  const std::string big(3 << 20, 'x');  // more than one buffer's worth
  out.write(big);
  EXPECT_EQ(readFile(dir / "out.txt"), "old");  // nothing shows before the commit
  out.commit();
  EXPECT_EQ(readFile(dir / "out.txt"), "a 42 b\n" + big);
  EXPECT_EQ(entriesIn(dir.path()), 1u);
}

TEST(OutputFile, AbandonedFileLeavesTheTargetAndNoTemporaryFile) {
  TempDir dir;
  writeFile(dir / "out.txt", "old");
  {
    OutputFile out((dir / "out.txt").string());
    out.write("new");
  }
  EXPECT_EQ(readFile(dir / "out.txt"), "old");
  EXPECT_EQ(entriesIn(dir.path()), 1u);
}

TEST(OutputFile, ReplacesWhatWritingInPlaceWouldReplace) {
  TempDir dir;
  // A name near the file system's limit still works: the temporary name does not grow from it.
  const std::string longName(250, 'm');
  OutputFile longFile((dir / longName).string());
  longFile.write("long");
  longFile.commit();
  EXPECT_EQ(readFile(dir / longName), "long");

  // Through a symbolic link: the file it points to changes, the link stays.
  writeFile(dir / "real.svg", "old");
  std::filesystem::create_symlink("real.svg", dir / "link.svg");
  OutputFile viaLink((dir / "link.svg").string());
  viaLink.write("new");
  viaLink.commit();
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.svg"));
  EXPECT_EQ(readFile(dir / "real.svg"), "new");

  // The permissions of the replaced file are kept.
  using std::filesystem::perms;
  std::filesystem::permissions(dir / "real.svg", perms::owner_read | perms::owner_write);
  OutputFile again((dir / "real.svg").string());
  again.commit();
  EXPECT_EQ(std::filesystem::status(dir / "real.svg").permissions(),
            perms::owner_read | perms::owner_write);
}

TEST(OutputFile, FailuresNameTheTarget) {
  TempDir dir;
  const auto missingFolder = (dir / "missing" / "out.txt").string();
  try {
    OutputFile out(missingFolder);
    FAIL() << "created a file in a missing folder";
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), Error::Kind::kCannotWrite);
    EXPECT_EQ(e.file(), missingFolder);
  }
  EXPECT_THROW(OutputFile(""), Error);

  // A folder in the way: the rename fails, the folder stays, no temporary file is left.
  std::filesystem::create_directory(dir / "taken");
  writeFile(dir / "taken" / "inside", "x");
  OutputFile out((dir / "taken").string());
  out.write("text");
  EXPECT_THROW(out.commit(), Error);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "taken"));
  EXPECT_EQ(entriesIn(dir.path()), 1u);
}

}  // namespace
}  // namespace corv
