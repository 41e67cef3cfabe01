#include "common/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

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

  // A folder in the way is refused; the folder stays and no temporary file is left.
  std::filesystem::create_directory(dir / "taken");
  writeFile(dir / "taken" / "inside", "x");
  EXPECT_THROW(OutputFile((dir / "taken").string()).commit(), Error);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "taken"));
  EXPECT_EQ(entriesIn(dir.path()), 1u);
}

TEST(OutputFile, AnUnfinishedFileHasNoNameAndItsContentCanBeReadBack) {
  TempDir dir;
  OutputFile out((dir / "out.txt").string());
  out.write("content");
  out.finish();
  EXPECT_EQ(readFile(out.contentPath()), "content");
  // Where the file system makes unnamed files, nothing of the run is in the folder before the
  // commit, so a killed process leaves nothing there.
  const int probe = ::open(dir.path().c_str(), O_TMPFILE | O_WRONLY, 0600);
  if (probe >= 0) {
    ::close(probe);
    EXPECT_EQ(entriesIn(dir.path()), 0u);
  }
}

TEST(OutputFile, FilesCommittedTogetherAllAppearOrNoneDoes) {
  TempDir dir;
  writeFile(dir / "a", "old a");
  writeFile(dir / "b", "old b");
  {
    OutputFile a((dir / "a").string()), b((dir / "b").string());
    a.write("new a");
    b.write("new b");
    OutputFile* both[] = {&a, &b};
    commitTogether(both);
  }
  EXPECT_EQ(readFile(dir / "a"), "new a");
  EXPECT_EQ(readFile(dir / "b"), "new b");
  EXPECT_EQ(entriesIn(dir.path()), 2u);

  // A rename that fails names its file and leaves no hidden file behind.
  OutputFile a((dir / "a").string()), b((dir / "b").string());
  a.write("newer a");
  b.write("newer b");
  std::filesystem::remove(dir / "b");
  std::filesystem::create_directory(dir / "b");
  OutputFile* both[] = {&a, &b};
  try {
    commitTogether(both);
    ADD_FAILURE() << "renamed a file over a folder";
  } catch (const Error& e) {
    EXPECT_EQ(e.file(), (dir / "b").string());
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir / "b"));
  EXPECT_EQ(entriesIn(dir.path()), 2u);  // no hidden file is left behind
}

}  // namespace
}  // namespace corv
