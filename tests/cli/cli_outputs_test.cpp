// The tool's outputs on real workflows: devices and pipes, colliding names, runs that fail late
// or are stopped, oversized maps, numbers typed on the command line and redrawn sectors.
#include <fcntl.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <random>
#include <sstream>
#include <string_view>
#include <thread>

#include "cli/earlier_files.h"
#include "support/process.h"

namespace corv {
namespace {

using testing::contains;
using testing::EarlierFiles;
using testing::ProcessResult;
using testing::readFile;
using testing::TempDir;
using testing::writeFile;

const auto cli = testing::runCli;

// What a pipe's read end `fd` (opened without blocking) receives until `written` is set and the
// writers have closed it: until a writer comes, a read finds no writer and returns nothing.
std::string drainPipe(int fd, const std::atomic<bool>& written) {
  std::string received;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      received.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 && written) {
      // A read of nothing means the end of the data only once `written` is set; before that it may
      // just mean that the tool has not opened the pipe yet.
      return received;
    } else if (n == 0) {
      // No writer yet (a poll would return at once): wait a moment.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } else if (errno == EAGAIN || errno == EINTR) {
      // A writer has the pipe open but nothing is waiting in it. The poll ends as soon as data
      // comes, and after 20 ms at the latest, so that the loop looks again.
      pollfd wait{fd, POLLIN, 0};
      ::poll(&wait, 1, 20);
    } else {
      // Any other error ends the reading with what has come so far; the caller's comparison with
      // the whole map then fails.
      return received;
    }
  }
}

// The map a regular run with these arguments writes.
std::string referenceMap(const std::vector<std::string>& args) {
  TempDir dir;
  auto withMap = args;
  // The map gets a fixed name here, so `args` should hold no --map of its own. The data file goes
  // to its default name and vanishes with the folder.
  withMap.insert(withMap.end(), {"--map", "ref.svg", "--quiet"});
  EXPECT_EQ(cli(withMap, dir).status, 0);
  return readFile(dir / "ref.svg");
}

TEST(CliOutputs, TargetsThatAreNotRegularFilesAreWrittenThroughNeverReplaced) {
  const std::vector<std::string> seed = {"--seed", "5"};
  // The same seed gives the same map, so this text is what each target below must receive.
  const std::string map = referenceMap(seed);

  // A FIFO with a reader gets the whole map; one without a reader is refused at once.
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
  std::string received;
  std::atomic<bool> written = false;
  // The pipe has its reader before the tool starts, whichever thread runs first.
  const int readEnd = ::open(dir.file("pipe").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(readEnd, 0);
  std::thread reader([&] { received = drainPipe(readEnd, written); });
  ProcessResult r = cli({"--seed", "5", "--quiet", "--map", "pipe"}, dir);
  // Set only after the run has ended and its end of the pipe is closed, so that drainPipe() cannot
  // take a pause for the end.
  written = true;
  // `received` is shared with the thread without a lock; it may be read only after the join.
  reader.join();
  ::close(readEnd);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(received, map);
  // The read end is closed now, so the same command finds a pipe without a reader. It must fail
  // rather than wait for one.
  r = cli({"--seed", "5", "--quiet", "--map", "pipe"}, dir);
  EXPECT_EQ(r.status, 3);
  EXPECT_TRUE(contains(r.err, "no process reads")) << r.err;
  // After a run that wrote and a run that was refused, the name must still be a pipe, not a
  // regular file put in its place.
  struct stat info {};
  ASSERT_EQ(::stat(dir.file("pipe").c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));

  // Standard output redirected to a file, truncated or appended to.
  for (const bool append : {false, true}) {
    writeFile(dir / "out.txt", "before\n");
    const int pid =
        testing::startProcess(CORV_CLI_PATH, {"--seed", "5", "--quiet", "--map", "/dev/stdout"},
                              dir.path(), dir / "out.txt", dir / "err.txt", append);
    EXPECT_EQ(testing::waitProcess(pid), 0) << readFile(dir / "err.txt");
    // When appending, the earlier line must stay in front of the map: the tool may neither
    // truncate the file nor write from its start.
    EXPECT_EQ(readFile(dir / "out.txt"), (append ? "before\n" : "") + map);
  }

  // Written through, never renamed over.
  r = cli({"--seed", "5", "--quiet", "--map", "/dev/null"}, dir);
  EXPECT_EQ(r.status, 0) << r.err;
  // As root, a rename over /dev/null would succeed and leave a regular file there, so the type is
  // checked and not just the status.
  ASSERT_EQ(::stat("/dev/null", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));

  // The diagnostic lines would be mixed into a map on standard output.
  r = cli({"--seed", "5", "--map", "/dev/stdout"}, dir);
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(contains(r.err, "--quiet")) << r.err;
}

TEST(CliOutputs, CollidingFilesAreRefusedNamingBothOptions) {
  // In the third case --data is not given: the map's path leads to the data file's default name,
  // and the error still names both options. In the fourth neither file exists yet, so the
  // collision must be found from the paths alone.
  const struct {
    std::vector<std::string> args;
    std::string named;
  } cases[] = {
      {{"--map", "x.svg", "--data", "x.svg"}, "--map and --data"},
      {{"--data", "d.dat", "--png", "d.dat"}, "--data and --png"},
      {{"--map", "sub/../sampleMap.dat"}, "--map and --data"},
      {{"--map", "new.svg", "--data", "./new.svg"}, "--map and --data"},
      {{"--load", "in.dat", "--map", "in.dat"}, "--load and --map"},
      {{"--load", "in.dat", "--png", "./in.dat"}, "--load and --png"},
  };
  for (const auto& c : cases) {
    EarlierFiles earlier;
    // The path through sub/.. resolves only if that folder exists.
    std::filesystem::create_directory(earlier.dir / "sub");
    writeFile(earlier.dir / "in.dat", "\n");
    auto args = c.args;
    args.insert(args.end(), {"--seed", "1"});
    const ProcessResult r = cli(args, earlier.dir);
    EXPECT_EQ(r.status, 2) << c.named;
    EXPECT_TRUE(contains(r.err, c.named)) << r.err;
    EXPECT_EQ(readFile(earlier.dir / "in.dat"), "\n");
    // What this test added is taken away first, so that expectUnchanged() finds the folder as
    // EarlierFiles made it.
    std::filesystem::remove(earlier.dir / "in.dat");
    std::filesystem::remove(earlier.dir / "sub");
    earlier.expectUnchanged(c.named);
  }

  // Every file the run reads is one no output may be: the names list by any name for it, and the
  // loaded sector by another name than its own (only --data may rewrite it).
  const struct {
    std::vector<std::string> args;
    std::string named;
  } inputs[] = {
      {{"--names-from", "names.txt", "--data", "names.txt"}, "--names-from and --data"},
      {{"--names-from", "names.txt", "--map", "names.txt"}, "--names-from and --map"},
      {{"--names-from", "names.txt", "--data", "list-link"}, "--names-from and --data"},
      {{"--names-from", "list-link", "--png", "names.txt"}, "--names-from and --png"},
      {{"--names-from", "names.txt", "--map", "list-hard"}, "--names-from and --map"},
      {{"--load", "in.dat", "--map", "in-link"}, "--load and --map"},
      {{"--load", "in-hard", "--export", "in.json"}, "--load and --export"},
  };
  for (const auto& c : inputs) {
    TempDir dir;
    writeFile(dir / "names.txt", "Alpha\nBeta\n");
    writeFile(dir / "in.dat", "\n");
    std::filesystem::create_symlink("names.txt", dir / "list-link");
    std::filesystem::create_hard_link(dir / "names.txt", dir / "list-hard");
    std::filesystem::create_symlink("in.dat", dir / "in-link");
    writeFile(dir / "in.json", "{}");
    std::filesystem::create_hard_link(dir / "in.json", dir / "in-hard");
    auto args = c.args;
    args.insert(args.end(), {"--seed", "3"});
    const ProcessResult r = cli(args, dir);
    EXPECT_EQ(r.status, 2) << c.named << ": " << r.err;
    EXPECT_TRUE(contains(r.err, c.named)) << r.err;
    EXPECT_EQ(readFile(dir / "names.txt"), "Alpha\nBeta\n") << c.named;
    EXPECT_EQ(readFile(dir / "in.dat"), "\n") << c.named;
    EXPECT_EQ(readFile(dir / "in.json"), "{}") << c.named;
    // The full list shows that no default output and no hidden file was made, and that no link was
    // removed.
    EXPECT_EQ(dir.fileNames(), (std::vector<std::string>{"in-hard", "in-link", "in.dat", "in.json",
                                                         "list-hard", "list-link", "names.txt"}))
        << c.named;
  }

  // Reading a sector and writing it back to the same file is intended.
  TempDir dir;
  ASSERT_EQ(cli({"--seed", "2", "--quiet", "--data", "s.dat"}, dir).status, 0);
  const std::string saved = readFile(dir / "s.dat");
  const ProcessResult r = cli({"--quiet", "--load", "s.dat", "--data", "s.dat"}, dir);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(readFile(dir / "s.dat"), saved);
}

TEST(CliOutputs, WhatCannotBeMadeIsRefusedBeforeAnyFileChanges) {
  // The second width is 2 to the power of 52, with a density of 0, so the page alone must exceed
  // the limit and not the number of systems. A missing folder is a matter of files and gives
  // status 3; the others give 2.
  const struct {
    std::vector<std::string> args;
    int status;
    std::string message;
  } cases[] = {
      {{"--width", "1", "--height", "5000", "--png", "tall.png"}, 2, "image height out of range"},
      {{"--width", "4503599627370496", "--density", "0"}, 2, "more than the limit of 8.0 GiB"},
      {{"--width", "300", "--max-output-size", "100KB"}, 2, "raise it with --max-output-size"},
      {{"--png", "missing/map.png"}, 3, "missing/map.png"},
  };
  for (const auto& c : cases) {
    EarlierFiles earlier;
    auto args = c.args;
    args.insert(args.end(), {"--seed", "1"});
    const ProcessResult r = cli(args, earlier.dir);
    EXPECT_EQ(r.status, c.status) << c.message << ": " << r.err;
    EXPECT_TRUE(contains(r.err, c.message)) << r.err;
    earlier.expectUnchanged(c.message);
  }
}

TEST(CliOutputs, NumbersAreReadWholeAndInDecimal) {
  // Leading zeros are decimal.
  for (const auto& [typed, meant] : {std::pair{"020", "20"}, std::pair{"08", "8"}}) {
    // Read as octal, 020 would be 16 and 08 no number at all. The maps are equal only if the
    // values are 20 and 8.
    EXPECT_EQ(referenceMap({"--seed", "3", "--width", typed}),
              referenceMap({"--seed", "3", "--width", meant}))
        << typed;
  }
  // The second seed is 2 to the power of 64, one more than 64 bits hold, and the width 6O ends in
  // a letter. The scales 1e300 and 1001 are proper numbers and are refused for their range, hence
  // the other message.
  const struct {
    std::vector<std::string> args;
    std::string message;
  } refused[] = {
      {{"--seed", "-1"}, "--seed"},           {{"--seed", "18446744073709551616"}, "--seed"},
      {{"--seed", "1e23"}, "--seed"},         {{"--width", "0x10"}, "--width"},
      {{"--width", "1e3"}, "--width"},        {{"--width", "6O"}, "--width"},
      {{"--density", "0x1p-8"}, "--density"}, {{"--scale", "1e300"}, "text scale"},
      {{"--scale", "1001"}, "text scale"},    {{"--load", ""}, "--load"},
  };
  for (const auto& c : refused) {
    EarlierFiles earlier;
    const ProcessResult r = cli(c.args, earlier.dir);
    EXPECT_EQ(r.status, 2) << c.args[0] << " " << c.args[1] << ": " << r.err;
    EXPECT_TRUE(contains(r.err, c.message)) << r.err;
    earlier.expectUnchanged(c.args[0] + " " + c.args[1]);
  }
}

TEST(CliOutputs, ALoadedSectorOutsideThePageIsReportedOrFitted) {
  TempDir dir;
  // Made on a page of 60 x 45, so that many systems lie beyond the 20 x 20 page a run without
  // sizes uses.
  ASSERT_EQ(cli({"--seed", "4", "--quiet", "--width", "60", "--height", "45", "--density", "0.01",
                 "--data", "big.dat"},
                dir)
                .status,
            0);
  ProcessResult r = cli({"--quiet", "--load", "big.dat", "--data", "again.dat"}, dir);
  EXPECT_EQ(r.status, 0) << r.err;
  // This is a warning and not a refusal: the run ends with status 0, and --quiet does not silence
  // it.
  EXPECT_TRUE(contains(r.err, "loaded systems lie outside the 20 x 20 map")) << r.err;
  EXPECT_TRUE(contains(r.err, "--fit")) << r.err;

  r = cli({"--quiet", "--load", "big.dat", "--fit", "--map", "fit.svg", "--data", "again.dat"},
          dir);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(contains(r.err, "outside")) << r.err;
  // The fitted page is the one the sector's extent sets: the same map as those sizes typed.
  std::int64_t maxX = 0, maxY = 0;
  const std::string data = readFile(dir / "big.dat");
  // Finds each coordinate line of the data file in turn. Starting the next search one character
  // further on keeps it from finding the same line again.
  for (std::size_t at = data.find("Coordinates: ("); at != std::string::npos;
       at = data.find("Coordinates: (", at + 1)) {
    std::int64_t x = 0, y = 0, z = 0;
    ASSERT_EQ(std::sscanf(data.c_str() + at, "Coordinates: (%ld,%ld,%ld)", &x, &y, &z), 3);
    // The greatest coordinate is itself the page size: a page of width 60 still holds a system at
    // x = 60, so nothing is added.
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
  }
  r = cli({"--quiet", "--load", "big.dat", "--width", std::to_string(maxX), "--height",
           std::to_string(maxY), "--map", "typed.svg", "--data", "again.dat"},
          dir);
  EXPECT_EQ(r.status, 0) << r.err;
  // The first of these maps took its size from --fit and the second from typed numbers; equal
  // bytes mean equal pages.
  EXPECT_EQ(readFile(dir / "fit.svg"), readFile(dir / "typed.svg"));
}

// AddressSanitizer reserves more address space than the limit below allows.
#if !defined(__SANITIZE_ADDRESS__)
TEST(CliOutputs, RunningOutOfMemoryNamesTheStageAndTheSystemCount) {
  EarlierFiles earlier;
  // The shell's limit counts KiB, so the tool gets about 410 MB of address space. The page has
  // 36,000,000 squares, and at 0.08 systems a square that makes the 2,880,000 the message must
  // name. With exec the tool takes the shell's place, so the status read is its own.
  const ProcessResult r =
      testing::runProcess("/bin/sh",
                          {"-c", "ulimit -v 400000; exec " + std::string(CORV_CLI_PATH) +
                                     " --seed 1 --quiet --width 6000 --height 6000"},
                          earlier.dir.path());
  EXPECT_EQ(r.status, 3);
  EXPECT_TRUE(contains(r.err, "not enough memory while making systems (2880000 systems)")) << r.err;
  earlier.expectUnchanged("out of memory");
}
#endif

// Waits until the process `pid` holds a file open in `folder`: its run has begun and its signal
// handlers are in place.
void waitUntilWriting(int pid, const std::filesystem::path& folder) {
  // On Linux each entry of this folder is a symbolic link from a descriptor of the process to the
  // file it holds open.
  const auto fds = std::filesystem::path("/proc") / std::to_string(pid) / "fd";
  // At most 2000 looks with 5 ms between them, so about ten seconds before the test gives up.
  for (int attempt = 0; attempt < 2000; ++attempt) {
    // The process may end, or close a descriptor, between the listing and the reading of a link.
    // The error code lets such an entry be passed over.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(fds, error)) {
      const auto target = std::filesystem::read_symlink(entry.path(), error);
      // The start of the path is enough: a file without a name still shows up under the folder it
      // was made in.
      if (!error && target.string().starts_with(folder.string())) return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ADD_FAILURE() << "the run never opened a file in " << folder;
}

// A run of about fifty thousand systems: long enough to be stopped in any of its stages.
const std::vector<std::string> kLargeRun = {"--seed",   "11",  "--width", "800",
                                            "--height", "800", "--quiet"};

TEST(CliOutputs, InterruptedRunsLeaveTheEarlierFilesAndNothingElse) {
  // The expected status is 128 plus the signal's number: 2 for SIGINT gives 130, 15 for SIGTERM
  // gives 143.
  for (const auto& [signal, status] : {std::pair{SIGINT, 130}, std::pair{SIGTERM, 143}}) {
    EarlierFiles earlier;
    // The run's own output goes to a second folder, so that it does not count as a file the run
    // left.
    TempDir capture;
    const int pid = testing::startProcess(CORV_CLI_PATH, kLargeRun, earlier.dir.path(),
                                          capture / "out", capture / "err");
    // A signal sent earlier could meet the process before its handlers are set and end it without
    // the message checked below.
    waitUntilWriting(pid, earlier.dir.path());
    ::kill(pid, signal);
    EXPECT_EQ(testing::waitProcess(pid), status) << readFile(capture / "err");
    EXPECT_TRUE(contains(readFile(capture / "err"), "interrupted")) << readFile(capture / "err");
    earlier.expectUnchanged(std::to_string(signal));
  }
}

TEST(CliOutputs, AKilledRunLeavesAllOldOrAllNewFilesAndNothingElse) {
  TempDir reference;
  const auto start = std::chrono::steady_clock::now();
  // An undisturbed run gives both the bytes of the new files and the time within which the kills
  // are spread.
  ASSERT_EQ(cli(kLargeRun, reference).status, 0);
  const auto duration = std::chrono::steady_clock::now() - start;
  const std::string newMap = readFile(reference / "sampleMap.svg");
  const std::string newData = readFile(reference / "sampleMap.dat");

  // The fixed seed repeats the same sequence of draws; the moments still scale with the time
  // measured above.
  std::mt19937 random(7);
  // The range goes to 110 percent of the measured time, so a run of 500 ms is killed between 0 and
  // 550 ms. Some kills may thus fall after the commit, where the new files must be found.
  std::uniform_int_distribution<std::int64_t> moment(
      0, std::chrono::duration_cast<std::chrono::microseconds>(duration).count() * 11 / 10);
  for (int attempt = 0; attempt < 20; ++attempt) {
    EarlierFiles earlier;
    TempDir capture;
    const int pid = testing::startProcess(CORV_CLI_PATH, kLargeRun, earlier.dir.path(),
                                          capture / "out", capture / "err");
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    ::kill(pid, SIGKILL);
    // The status is not looked at, because the run may have ended by itself before the kill. The
    // wait makes sure that nothing changes the folder while it is read.
    testing::waitProcess(pid);
    // A kill in the moments of the commit (or, on a file system without unnamed files, while
    // the files are written) may leave hidden files, but only the killed run's own, which the
    // next run clears.
    const std::string killedRunsPrefix = fmt::format(".corv-{}-", pid);
    std::vector<std::string> targets;
    for (const std::string& name : earlier.dir.fileNames()) {
      // Both the prefix with this process id and the ending must fit; any other additional name
      // stays in the list and fails the comparison.
      if (name.starts_with(killedRunsPrefix) && name.ends_with(".tmp")) continue;
      targets.push_back(name);
    }
    EXPECT_EQ(targets, (std::vector<std::string>{"sampleMap.dat", "sampleMap.svg"}))
        << "attempt " << attempt;
    const std::string map = readFile(earlier.dir / "sampleMap.svg");
    const std::string data = readFile(earlier.dir / "sampleMap.dat");
    // The two files are judged as a pair: a new map beside the old data file is neither all old
    // nor all new, and fails.
    const bool allOld = map == "earlier map\n" && data == "earlier data\n";
    const bool allNew = map == newMap && data == newData;
    EXPECT_TRUE(allOld || allNew) << "attempt " << attempt;
  }
}

// Kills the run `pid` as soon as a hidden file appears in `folder`, or lets it end.
void killAtFirstHiddenFile(int pid, const std::filesystem::path& folder) {
  const int watch = ::inotify_init1(IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  // A file made without a name raises no event until it is linked into the folder, so on such file
  // systems the kill falls into the commit. The second flag catches names that come by renaming.
  ASSERT_GE(::inotify_add_watch(watch, folder.c_str(), IN_CREATE | IN_MOVED_TO), 0);
  // The buffer is read through a pointer to inotify_event below, so it needs that type's
  // alignment.
  alignas(inotify_event) char events[4096];
  for (bool killed = false; !killed;) {
    pollfd ready{watch, POLLIN, 0};
    // Without an event for 100 ms, look whether the run has ended; otherwise the loop would wait
    // forever for a run that made no hidden file.
    if (::poll(&ready, 1, 100) == 0) {
      // si_pid stays 0 while the process runs. WNOWAIT leaves an ended process to be collected by
      // waitProcess() at the end, which would otherwise find nothing to wait for.
      siginfo_t ended{};
      ::waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOHANG | WNOWAIT);
      if (ended.si_pid != 0) break;
      continue;
    }
    const ssize_t length = ::read(watch, events, sizeof events);
    for (ssize_t at = 0; at < length && !killed;) {
      const auto* event = reinterpret_cast<const inotify_event*>(events + at);
      // An event may come without a name, with a length of 0, and the name must not be read then.
      if (event->len > 0 && std::string_view(event->name).starts_with(".corv-")) {
        ::kill(pid, SIGKILL);
        killed = true;
      }
      // Events differ in size: each is the fixed part plus the bytes of its name, padding
      // included.
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  ::close(watch);
  testing::waitProcess(pid);
}

TEST(CliOutputs, HiddenFilesOfKilledRunsGoWithTheNextRun) {
  TempDir dir;
  // Leaves complete files under the target names, so the killed runs replace files instead of
  // making them.
  ASSERT_EQ(cli(kLargeRun, dir).status, 0);
  for (int attempt = 0; attempt < 5; ++attempt) {
    TempDir capture;
    const int pid = testing::startProcess(CORV_CLI_PATH, kLargeRun, dir.path(), capture / "out",
                                          capture / "err");
    killAtFirstHiddenFile(pid, dir.path());
    // Each run clears what the runs before it left, before it is killed in turn.
    for (const std::string& name : dir.fileNames()) {
      // Hidden files of the run just killed are allowed; one with another process id should have
      // been cleared by this run before it made its own.
      EXPECT_TRUE(!name.starts_with(".corv-") || name.starts_with(fmt::format(".corv-{}-", pid)))
          << name << " left by an earlier run than " << pid;
    }
  }
  // One more left by a run that died (its process id and start time), and one of another
  // program's.
  const int sleeper =
      testing::startProcess("/bin/sleep", {"60"}, dir.path(), "/dev/null", "/dev/null");
  std::string stat;
  while (stat.empty())
    stat = readFile(fmt::format("/proc/{}/stat", sleeper));
  // The second field is the program's name in parentheses and may itself hold blanks, so the
  // counting starts after the last closing one, at field 3.
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string start;
  // Each read overwrites the one before, so after 20 reads `start` holds field 22, the start time
  // in the Linux stat format.
  for (int field = 3; field <= 22; ++field)
    fields >> start;
  ::kill(sleeper, SIGKILL);
  // Until it is collected, the killed process keeps its id and its entry in /proc, so it must be
  // gone before the tool runs.
  testing::waitProcess(sleeper);
  writeFile(dir / fmt::format(".corv-{}-{}-deadrun123.tmp", sleeper, start), "old map\n");
  // This name has the prefix and the ending but no process id or start time, and the next run must
  // leave it alone.
  writeFile(dir / ".corv-keep.tmp", "another program's\n");

  ASSERT_EQ(cli({"--seed", "1", "--quiet"}, dir).status, 0);
  EXPECT_EQ(dir.fileNames(),
            (std::vector<std::string>{".corv-keep.tmp", "sampleMap.dat", "sampleMap.svg"}));
}

// Runs the tool through the shell, for redirections: `command` follows the tool's path.
ProcessResult shell(const std::string& command, const TempDir& dir) {
  // With exec the tool takes the shell's place and inherits the descriptors just as the
  // redirections in `command` set them.
  return testing::runProcess(
      "/bin/sh", {"-c", "exec " + std::string(CORV_CLI_PATH) + " " + command}, dir.path());
}

TEST(CliOutputs, ClosedStandardDescriptorsNeverReceiveAFile) {
  const std::string map = referenceMap({"--seed", "5"});
  // A newly opened file gets the lowest free descriptor. With 1 or 2 closed, an output file could
  // take that number, and the lines meant for the terminal would land in it. The runs go without
  // --quiet so that there are such lines.
  for (const std::string closing : {">&-", "2>&-", "<&- >&- 2>&-"}) {
    TempDir dir;
    const ProcessResult r = shell("--seed 5 --png p.png " + closing, dir);
    EXPECT_EQ(r.status, 0) << closing << ": " << r.err;
    EXPECT_EQ(readFile(dir / "sampleMap.svg"), map) << closing;
    EXPECT_EQ(dir.fileNames(),
              (std::vector<std::string>{"p.png", "sampleMap.dat", "sampleMap.svg"}))
        << closing;
  }
}

TEST(CliOutputs, DescriptorTargetsAreTheCallersOwn) {
  const std::string map = referenceMap({"--seed", "5"});
  // In the third case descriptor 3 is made a copy of the pipe before standard output is turned to
  // /dev/null, so only the map goes to cat. In the last, two different paths lead to the same
  // descriptor, which counts as a collision.
  const struct {
    std::string command;
    int status;
    std::string message;  // in the error, or "" for a run that writes the map to out.svg
  } cases[] = {
      {"--map /dev/fd/3 3>out.svg", 0, ""},
      {"--map /proc/self/fd/3 3>out.svg", 0, ""},
      {"--map /dev/fd/3 3>&1 >/dev/null | cat > out.svg", 0, ""},  // a pipe has no free space
      {"--png /dev/fd/9 9>&-", 3, "/dev/fd/9: descriptor 9 was not open when the program started"},
      {"--map /dev/fd/3 --data /proc/self/fd/3 3>out.svg", 2, "--map and --data"},
  };
  for (const auto& c : cases) {
    EarlierFiles earlier;
    const ProcessResult r = shell("--seed 5 --quiet " + c.command, earlier.dir);
    // In a pipeline the shell returns the status of cat and not of the tool, so success is judged
    // by the empty error output and the bytes of out.svg.
    if (c.message.empty()) {
      EXPECT_EQ(r.err, "") << c.command;
      EXPECT_EQ(readFile(earlier.dir / "out.svg"), map) << c.command;
      continue;
    }
    EXPECT_EQ(r.status, c.status) << c.command << ": " << r.err;
    EXPECT_TRUE(contains(r.err, c.message)) << r.err;
    // The error must show the path the caller typed, not the one it resolves to.
    EXPECT_FALSE(contains(r.err, "/proc/self/fd/9")) << r.err;
    // The shell creates this file for its redirection before the tool starts. In the case without
    // it, remove() finds nothing and reports no error.
    std::filesystem::remove(earlier.dir / "out.svg");
    earlier.expectUnchanged(c.command);
  }
}

TEST(CliOutputs, LinksLoopsAndLongNamesAreSettledBeforeAnyFileChanges) {
  // In the first two cases m.svg does not exist yet, so the links point to nothing and the
  // collision shows only when they are followed by name. The long names have 256 bytes, one more
  // than Linux file systems commonly allow; the export's is 252 letters plus the four of its
  // extension.
  const struct {
    std::vector<std::pair<std::string, std::string>> links;  // name, what it points to
    std::vector<std::string> args;
    int status;
    std::string message;
  } cases[] = {
      {{{"d.dat", "m.svg"}}, {"--map", "m.svg", "--data", "d.dat"}, 2, "--map and --data"},
      {{{"d.dat", "chain"}, {"chain", "sub/../m.svg"}},
       {"--map", "m.svg", "--data", "d.dat"},
       2,
       "--map and --data"},
      {{{"a", "b"}, {"b", "a"}}, {"--map", "a"}, 3, "a: a loop of symbolic links"},
      {{}, {"--data", std::string(256, 'd')}, 3, "256 bytes long"},
      {{}, {"--export", std::string(252, 'e') + ".csv"}, 3, "256 bytes long"},
      {{}, {"--map", "sub"}, 3, "sub: cannot write output file"},
  };
  for (const auto& c : cases) {
    EarlierFiles earlier;
    std::filesystem::create_directory(earlier.dir / "sub");
    for (const auto& [name, target] : c.links)
      std::filesystem::create_symlink(target, earlier.dir / name);
    auto args = c.args;
    args.insert(args.end(), {"--seed", "1"});
    const ProcessResult r = cli(args, earlier.dir);
    EXPECT_EQ(r.status, c.status) << c.message << ": " << r.err;
    EXPECT_TRUE(contains(r.err, c.message)) << r.err;
    for (const auto& [name, target] : c.links) {
      // Looks at the link itself and not at its target, so it also holds for a link that points
      // nowhere or in a loop.
      EXPECT_TRUE(std::filesystem::is_symlink(earlier.dir / name)) << name;
      // Removes the link only; a target would stay and show in expectUnchanged().
      std::filesystem::remove(earlier.dir / name);
    }
    std::filesystem::remove(earlier.dir / "sub");
    earlier.expectUnchanged(c.message);
  }
}

TEST(CliOutputs, AnotherUsersFileInAStickyFolderIsRefusedBeforeAnyFileChanges) {
  // Only root can give a file to another user, and setpriv then runs the tool under that user's
  // id.
  if (::geteuid() != 0 || ::access("/usr/bin/setpriv", X_OK) != 0) {
    GTEST_SKIP() << "needs root and setpriv to run as another user";
  }
  // A sticky folder of the test's own, as /tmp is: the earlier data file is root's, the earlier
  // map the user nobody's.
  TempDir dir;
  ::chmod(dir.path().c_str(), 0755);
  const std::filesystem::path shared = dir / "shared";
  std::filesystem::create_directory(shared);
  ::chmod(shared.c_str(), 01777);
  writeFile(shared / "sampleMap.svg", "earlier map\n");
  writeFile(shared / "sampleMap.dat", "earlier data\n");
  // The map now belongs to the user who runs the tool and could be replaced; the data file could
  // not. That the map stays as it was shows that both are checked before either changes.
  ASSERT_EQ(::chown((shared / "sampleMap.svg").c_str(), 65534, 65534), 0);
  ::chmod((shared / "sampleMap.dat").c_str(), 0666);  // writable by all, and still not replaced
  const ProcessResult r = testing::runProcess(
      "/usr/bin/setpriv",
      {"--reuid=65534", "--regid=65534", "--clear-groups", CORV_CLI_PATH, "--seed", "1", "--quiet"},
      shared);
  // These are the usual statuses for a program that cannot be executed or found, for example when
  // the build folder is closed to other users. They say nothing about the tool.
  if (r.status == 126 || r.status == 127) GTEST_SKIP() << "the user nobody cannot run the tool";
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_TRUE(contains(r.err, "sampleMap.dat: cannot replace another user's file")) << r.err;
  EXPECT_EQ(readFile(shared / "sampleMap.svg"), "earlier map\n");
  EXPECT_EQ(readFile(shared / "sampleMap.dat"), "earlier data\n");
  // The two earlier files are all there is, so the refused run left no hidden file behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(shared), {}), 2);
}

TEST(CliOutputs, NewFilesFollowTheUmaskAndReplacedFilesKeepTheirMode) {
  for (const std::string mask : {"077", "027", "002"}) {
    // Only the data file exists beforehand: it must keep its mode, while the map and the CSV are
    // new and follow the mask.
    TempDir dir;
    writeFile(dir / "sampleMap.dat", "earlier data\n");
    ::chmod(dir.file("sampleMap.dat").c_str(), 0604);
    const ProcessResult r = testing::runProcess(
        "/bin/sh", {"-c", "umask " + mask + "; exec " + CORV_CLI_PATH + " --quiet --export s.csv"},
        dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    // The mask is read as octal, as the shell reads it: 027 gives 0640 and 077 gives 0600. None of
    // the three masks gives 0604, so a data file that lost its own mode would show.
    const mode_t expected = 0666 & ~static_cast<mode_t>(std::stoi(mask, nullptr, 8));
    for (const std::string name : {"sampleMap.svg", "s.csv"}) {
      EXPECT_EQ(std::filesystem::status(dir / name).permissions(),
                static_cast<std::filesystem::perms>(expected))
          << mask << " " << name;
    }
    EXPECT_EQ(std::filesystem::status(dir / "sampleMap.dat").permissions(),
              static_cast<std::filesystem::perms>(0604))
        << mask;
  }
}

TEST(CliOutputs, OutputNamesAndOptionErrorsAreToldSafely) {
  // An empty file name must be refused with the option's name. The last two cases put control
  // characters into a value and into an option, which the error must show as readable escapes.
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--map", ""}, "--map: needs a file name"},
      {{"--data", ""}, "--data: needs a file name"},
      {{"--png", ""}, "--png: needs a file name"},
      {{"--export", ""}, "--export: needs a file name"},
      {{"--png-width", "\x1b[31mX\a"}, "\\x1b[31mX\\x07"},
      {{"--no-such\x1b[2J"}, "\\x1b[2J"},
  };
  for (const auto& c : cases) {
    EarlierFiles earlier;
    const ProcessResult r = cli(c.args, earlier.dir);
    EXPECT_EQ(r.status, 2) << c.message << ": " << r.err;
    EXPECT_TRUE(contains(r.err, c.message)) << r.err;
    // The escape character itself must not reach the terminal, where it could start a control
    // sequence.
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
    earlier.expectUnchanged(c.message);
  }
  // The summary names every file of the run.
  TempDir dir;
  const ProcessResult r = cli({"--seed", "1", "--png", "p.png", "--export", "s.csv"}, dir);
  EXPECT_EQ(r.status, 0) << r.err;
  // The count is 0.08 systems a square on the 20 x 20 page: 400 x 0.08 = 32. The files come in a
  // fixed order, with the map and the data file under their default names.
  EXPECT_TRUE(contains(r.err, "wrote 32 systems to sampleMap.svg, sampleMap.dat, p.png and s.csv"))
      << r.err;
}

TEST(CliOutputs, NamesFromInputFilesReachTheTerminalEscaped) {
  TempDir dir;
  // The link names a system the file does not have, so the error must quote that name. The name
  // holds the control sequence that sets a terminal's title.
  writeFile(dir / "hostile.dat",
            "Name: S000\nCoordinates: (1,2,3)\nNumber of Stars: 1\nSpectral Types: M0\n\n"
            "Link: \"S000\" \"\x1b]0;retitled\x07\"\n\n");
  const ProcessResult r = cli({"--quiet", "--load", "hostile.dat"}, dir);
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
  // Both control characters, the one that starts the sequence and the one that ends it, must come
  // out as text.
  EXPECT_TRUE(contains(r.err, "\\x1b]0;retitled\\x07")) << r.err;
}

}  // namespace
}  // namespace corv
