#include "common/output_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "common/error.h"
#include "common/output_target.h"
#include "support/process.h"

namespace corv {
namespace {

using testing::readFile;
using testing::TempDir;
using testing::writeFile;

constexpr uid_t kNobody = 65534;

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
  EXPECT_EQ(readFile(dir / "a"), "new a");  // the file renamed before the failure is put back
  EXPECT_EQ(entriesIn(dir.path()), 2u);     // no hidden file is left behind
}

TEST(OutputFile, AFailedCommitPutsBackEveryFileAlreadyRenamed) {
  // A new file, a replaced file and a file behind a link are renamed, then the last rename fails.
  TempDir dir;
  writeFile(dir / "old", "old");
  writeFile(dir / "real", "real");
  std::filesystem::create_symlink("real", dir / "link");
  OutputFile fresh(dir.file("fresh")), old(dir.file("old")), viaLink(dir.file("link")),
      last(dir.file("last"));
  for (OutputFile* file : {&fresh, &old, &viaLink, &last})
    file->write("new");
  std::filesystem::create_directory(dir / "last");
  OutputFile* all[] = {&fresh, &old, &viaLink, &last};
  EXPECT_THROW(commitTogether(all), Error);
  EXPECT_EQ(readFile(dir / "old"), "old");
  EXPECT_EQ(readFile(dir / "real"), "real");
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link"));
  EXPECT_EQ(dir.fileNames(), (std::vector<std::string>{"last", "link", "old", "real"}));
}

TEST(OutputFile, NewFilesFollowTheUmaskAndReplacedFilesKeepTheirMode) {
  TempDir dir;
  writeFile(dir / "kept", "old");
  ::chmod(dir.file("kept").c_str(), 0640);
  for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{002}}) {
    const mode_t previous = ::umask(mask);
    const std::string name = fmt::format("new-{:o}", mask);
    OutputFile fresh(dir.file(name)), kept(dir.file("kept"));
    OutputFile* both[] = {&fresh, &kept};
    commitTogether(both);
    ::umask(previous);
    struct stat info {};
    ASSERT_EQ(::stat(dir.file(name).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0666 & ~mask) << name;
    ASSERT_EQ(::stat(dir.file("kept").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u) << name;
  }
}

TEST(OutputTarget, LinksAreFollowedToWhereTheyEnd) {
  TempDir dir;
  const std::filesystem::path real = std::filesystem::canonical(dir.path());
  std::filesystem::create_directory(dir / "sub");
  std::filesystem::create_directory_symlink("sub", dir / "subLink");
  std::filesystem::create_symlink("m.svg", dir / "dangling");
  std::filesystem::create_symlink("dangling", dir / "chain");
  std::filesystem::create_directories(dir / "deep" / "inner");
  std::filesystem::create_directory_symlink("deep/inner", dir / "innerLink");
  // Read from where the link is (deep/inner), not from the name that reached it.
  std::filesystem::create_symlink("../x", dir / "deep" / "inner" / "up");
  writeFile(dir / "file", "x");
  const struct {
    std::string name;
    OutputTarget::Kind kind;
    std::filesystem::path path;
    bool exists;
  } cases[] = {
      {"file", OutputTarget::Kind::kFile, real / "file", true},
      {"dangling", OutputTarget::Kind::kFile, real / "m.svg", false},
      {"chain", OutputTarget::Kind::kFile, real / "m.svg", false},
      {"subLink/../file", OutputTarget::Kind::kFile, real / "file", true},
      {"innerLink/up", OutputTarget::Kind::kFile, real / "deep" / "x", false},
      {"sub", OutputTarget::Kind::kFolder, real / "sub", true},
  };
  for (const auto& c : cases) {
    const OutputTarget target = resolveOutputTarget(dir.file(c.name));
    EXPECT_EQ(target.kind, c.kind) << c.name;
    EXPECT_EQ(target.path, c.path.string()) << c.name;
    EXPECT_EQ(target.exists, c.exists) << c.name;
  }
  for (const std::string name :
       {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1", "/dev/fd/../fd/1"}) {
    const OutputTarget target = resolveOutputTarget(name);
    EXPECT_EQ(target.kind, OutputTarget::Kind::kDescriptor) << name;
    EXPECT_EQ(target.descriptor, 1) << name;
  }
}

TEST(OutputTarget, ALoopOfLinksIsRefusedAndStays) {
  TempDir dir;
  std::filesystem::create_symlink("b", dir / "a");
  std::filesystem::create_symlink("a", dir / "b");
  std::filesystem::create_symlink("self", dir / "self");
  for (const std::string name : {"a", "self"}) {
    try {
      OutputFile out(dir.file(name));
      ADD_FAILURE() << "wrote through a loop of links: " << name;
    } catch (const Error& e) {
      EXPECT_EQ(e.file(), dir.file(name));
      EXPECT_NE(e.message().find("loop of symbolic links"), std::string::npos) << e.message();
    }
    EXPECT_TRUE(std::filesystem::is_symlink(dir / name));
  }
}

// Runs `check` in a child process as the user nobody; its result, or nothing where the test
// cannot change its user.
std::optional<bool> asNobody(const std::function<bool()>& check) {
  if (::geteuid() != 0) return std::nullopt;
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
        ::setresuid(kNobody, kNobody, kNobody) != 0) {
      ::_exit(2);
    }
    ::_exit(check() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 2) return std::nullopt;
  return WEXITSTATUS(status) == 0;
}

// The error requireReplaceable gives for `name`, or "" when it lets the name pass.
std::string refusalOf(const std::string& name) {
  try {
    requireReplaceable(resolveOutputTarget(name), name);
    return "";
  } catch (const Error& e) {
    return e.message();
  }
}

TEST(OutputTarget, WhatCouldNotBePutInPlaceIsRefusedBeforeWriting) {
  TempDir dir;
  EXPECT_NE(refusalOf(dir.file(std::string(256, 'n'))).find("256 bytes long"), std::string::npos);
  EXPECT_EQ(refusalOf(dir.file(std::string(255, 'n'))), "");
  EXPECT_NE(refusalOf(dir.file("missing/out")), "");
  EXPECT_NE(refusalOf("/dev/fd/987"), "");  // not open
  EXPECT_EQ(refusalOf("/dev/fd/1"), "");
}

TEST(OutputTarget, ASharedStickyFolderProtectsOtherUsersFiles) {
  // A sticky folder of the test's own, as /tmp is: the test (root) owns a file there, and the
  // user nobody owns another, read-only one.
  TempDir dir;
  ::chmod(dir.path().c_str(), 0755);
  const std::filesystem::path shared = dir / "shared";
  std::filesystem::create_directory(shared);
  ::chmod(shared.c_str(), 01777);
  writeFile(shared / "roots", "root's");
  ::chmod((shared / "roots").c_str(), 0666);  // writable by all, and still not to be replaced
  writeFile(shared / "readOnly", "nobody's");
  ::chown((shared / "readOnly").c_str(), kNobody, kNobody);
  ::chmod((shared / "readOnly").c_str(), 0444);
  const struct {
    std::string name;
    std::string refusal;  // "" when nobody may write it
  } cases[] = {
      {"roots", "another user's file"},
      {"readOnly", "cannot replace output file"},
      {"new", ""},
  };
  for (const auto& c : cases) {
    const std::string path = (shared / c.name).string();
    const auto passed = asNobody([&] {
      const std::string refusal = refusalOf(path);
      return c.refusal.empty() ? refusal.empty() : refusal.find(c.refusal) != std::string::npos;
    });
    if (!passed) GTEST_SKIP() << "cannot run as the user nobody here";
    EXPECT_TRUE(*passed) << c.name;
  }
  EXPECT_EQ(readFile(shared / "roots"), "root's");

  // Nor is another user's link there followed, by anyone.
  std::filesystem::create_symlink("roots", shared / "nobodysLink");
  ASSERT_EQ(::lchown((shared / "nobodysLink").c_str(), kNobody, kNobody), 0);
  EXPECT_NE(refusalOf((shared / "nobodysLink").string()).find("another user's symbolic link"),
            std::string::npos);
}

}  // namespace
}  // namespace corv
