#include "common/hidden_files.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/process.h"

namespace corv {
namespace {

using testing::TempDir;
using testing::writeFile;

struct DeadProcess {
  pid_t pid = 0;
  std::uint64_t start = 0;
};

// A child that ran and was killed and waited for: its id and start time name no running process.
DeadProcess deadProcess() {
  const pid_t child = ::fork();
  if (child == 0) {
    ::pause();
    ::_exit(0);
  }
  std::optional<std::uint64_t> start;
  while (!start)
    start = processStartTime(child);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  return {child, *start};
}

TEST(ProcessStartTime, IsKnownForRunningProcessesOnly) {
  const auto own = processStartTime(::getpid());
  ASSERT_TRUE(own.has_value());
  EXPECT_EQ(processStartTime(::getpid()), own);
  EXPECT_FALSE(processStartTime(deadProcess().pid).has_value());

  // A child that has ended but is not yet waited for runs no more.
  const pid_t zombie = ::fork();
  if (zombie == 0) ::_exit(0);
  siginfo_t info{};
  ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(zombie), &info, WEXITED | WNOWAIT), 0);
  EXPECT_FALSE(processStartTime(zombie).has_value());
  ::waitpid(zombie, nullptr, 0);
}

TEST(HiddenFiles, OnlyDeadRunsFilesAreRemoved) {
  TempDir dir;
  const DeadProcess dead = deadProcess();
  const std::string deadOwner = fmt::format(".corv-{}-{}-", dead.pid, dead.start);
  const std::uint64_t ownStart = *processStartTime(::getpid());
  const struct {
    std::string name;
    bool removed;
  } cases[] = {
      {deadOwner + "a1b2c3d4e5.tmp", true},
      {deadOwner + "Ab12Cd.tmp", true},  // as mkostemps fills the pattern
      // the id now belongs to a process started at another time
      {fmt::format(".corv-{}-{}-abcdefghij.tmp", ::getpid(), ownStart + 1), true},
      // a running process's file
      {std::filesystem::path(hiddenTemporaryName(dir.path().string())).filename(), false},
      {std::filesystem::path(hiddenTemporaryPattern(dir.path().string())).filename(), false},
      // names that do not say whose they are, or are not ours
      {".corv-abcdefghij.tmp", false},
      {".corv-notes.tmp", false},
      {deadOwner + "abc.tmp", false},
      {deadOwner + "abc-def.tmp", false},
      {deadOwner + "abcdefghij.tmp.bak", false},
      {deadOwner.substr(1) + "abcdefghij.tmp", false},
      {fmt::format(".corv-0-{}-abcdefghij.tmp", dead.start), false},
  };
  for (const auto& c : cases)
    writeFile(dir / c.name, "left\n");
  // Only regular files: a folder or link of such a name is someone's own.
  std::filesystem::create_directory(dir / (deadOwner + "folder1.tmp"));
  std::filesystem::create_symlink(deadOwner + "a1b2c3d4e5.tmp", dir / (deadOwner + "link12.tmp"));

  removeFilesOfDeadRuns(dir.path().string());
  for (const auto& c : cases)
    EXPECT_EQ(std::filesystem::exists(dir / c.name), !c.removed) << c.name;
  EXPECT_TRUE(std::filesystem::is_directory(dir / (deadOwner + "folder1.tmp")));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / (deadOwner + "link12.tmp")));
}

}  // namespace
}  // namespace corv
