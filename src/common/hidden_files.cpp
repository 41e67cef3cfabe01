#include "common/hidden_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string_view>

namespace corv {
namespace {

constexpr std::string_view kPrefix = ".corv-";
constexpr std::string_view kSuffix = ".tmp";
constexpr std::size_t kFewestRandomLetters = 6;

// This process's own start time, read once; nullopt when /proc cannot tell it.
const std::optional<std::uint64_t>& ownStartTime() {
  static const std::optional<std::uint64_t> start = processStartTime(::getpid());
  return start;
}

// "<pid>-<start>-": whose the file is; empty when this process cannot say.
std::string ownerPart() {
  const auto& start = ownStartTime();
  return start ? fmt::format("{}-{}-", ::getpid(), *start) : std::string();
}

template <typename Number>
std::optional<Number> numberAt(std::string_view& text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data()) return std::nullopt;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return value;
}

bool skipDash(std::string_view& text) {
  if (!text.starts_with('-')) return false;
  text.remove_prefix(1);
  return true;
}

struct Owner {
  pid_t pid = 0;
  std::uint64_t start = 0;
};

// The maker of a file named ".corv-<pid>-<start>-<letters>.tmp"; nullopt for any other name.
std::optional<Owner> ownerOf(std::string_view name) {
  if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return std::nullopt;
  name.remove_prefix(kPrefix.size());
  name.remove_suffix(kSuffix.size());
  const auto pid = numberAt<pid_t>(name);
  if (!pid || *pid <= 0 || !skipDash(name)) return std::nullopt;
  const auto start = numberAt<std::uint64_t>(name);
  if (!start || !skipDash(name) || name.size() < kFewestRandomLetters) return std::nullopt;
  const bool letters = std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
  });
  if (!letters) return std::nullopt;
  return Owner{*pid, *start};
}

bool isRunning(const Owner& owner) {
  return processStartTime(owner.pid) == owner.start;
}

}  // namespace

std::optional<std::uint64_t> processStartTime(pid_t pid) {
  std::ifstream file(fmt::format("/proc/{}/stat", pid));
  const std::string stat{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  // The command name, in parentheses, may hold blanks and parentheses of its own: the fields
  // are counted from the last ")".
  const std::size_t nameEnd = stat.rfind(')');
  if (nameEnd == std::string::npos) return std::nullopt;
  std::istringstream fields(stat.substr(nameEnd + 1));
  std::string state;
  fields >> state;  // field 3
  if (state.empty() || state == "Z" || state == "X") return std::nullopt;
  constexpr int kStartTimeField = 22;
  std::string field;
  for (int number = 4; number <= kStartTimeField; ++number)
    fields >> field;
  std::string_view text = field;
  const auto start = numberAt<std::uint64_t>(text);
  if (!fields || !start || !text.empty()) return std::nullopt;
  return start;
}

std::string hiddenTemporaryName(const std::string& folder, int randomLetters) {
  static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937_64 generator{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
  std::string name = std::string(kPrefix) + ownerPart();
  for (int i = 0; i < randomLetters; ++i)
    name += kLetters[pick(generator)];
  return (std::filesystem::path(folder) / (name + std::string(kSuffix))).string();
}

std::string hiddenTemporaryPattern(const std::string& folder) {
  const std::string name = std::string(kPrefix) + ownerPart() + "XXXXXX" + std::string(kSuffix);
  return (std::filesystem::path(folder) / name).string();
}

void removeFilesOfDeadRuns(const std::string& folder) {
  // Without its own start time, this process cannot tell a running process from a dead one.
  if (!ownStartTime()) return;
  DIR* entries = ::opendir(folder.c_str());
  if (entries == nullptr) return;
  const int folderFd = ::dirfd(entries);
  while (const dirent* entry = ::readdir(entries)) {
    const std::optional<Owner> owner = ownerOf(entry->d_name);
    if (!owner) continue;
    struct stat info {};
    if (::fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) continue;
    // A process that has ended cannot come back, and one started since under its id has
    // another start time: a file judged dead stays dead.
    if (!isRunning(*owner)) ::unlinkat(folderFd, entry->d_name, 0);
  }
  ::closedir(entries);
}

}  // namespace corv
