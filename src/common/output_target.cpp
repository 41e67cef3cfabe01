#include "common/output_target.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "common/error.h"
#include "common/standard_descriptors.h"

namespace fs = std::filesystem;

namespace corv {
namespace {

constexpr int kMaxLinkHops = 40;

std::optional<int> numberAfter(const std::string& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return std::nullopt;
  int fd = -1;
  const char* first = text.data() + prefix.size();
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(first, last, fd);
  if (error != std::errc() || end != last || first == last) return std::nullopt;
  return fd;
}

// The descriptor that an absolute, normal path stands for, or -1. Writing through the
// descriptor itself keeps its offset and append mode, so a redirection with ">>" appends and
// one with ">" is not written over from its start.
int descriptorNamedBy(const fs::path& path) {
  const std::string text = path.string();
  if (text == "/dev/stdout") return STDOUT_FILENO;
  if (text == "/dev/stderr") return STDERR_FILENO;
  const std::string ownProc = fmt::format("/proc/{}/fd/", ::getpid());
  for (std::string_view prefix : {std::string_view("/dev/fd/"), std::string_view("/proc/self/fd/"),
                                  std::string_view(ownProc)}) {
    if (const auto fd = numberAfter(text, prefix)) return *fd;
  }
  return -1;
}

[[noreturn]] void refuse(const std::string& name, const std::string& what, int errorNumber = 0) {
  throw Error(Error::Kind::kCannotWrite,
              errorNumber == 0 ? what : fmt::format("{} ({})", what, std::strerror(errorNumber)),
              {name, std::nullopt});
}

OutputTarget descriptorTarget(int fd) {
  OutputTarget target;
  target.kind = OutputTarget::Kind::kDescriptor;
  target.descriptor = fd;
  target.exists = ::fstat(fd, &target.info) == 0;
  return target;
}

// `path` once it stands still: the kind of what is there.
OutputTarget settledTarget(const fs::path& path, const struct stat& info, bool exists) {
  OutputTarget target;
  target.path = path.string();
  target.exists = exists;
  target.info = info;
  if (exists && S_ISDIR(info.st_mode)) {
    target.kind = OutputTarget::Kind::kFolder;
  } else if (exists && !S_ISREG(info.st_mode)) {
    target.kind = OutputTarget::Kind::kSpecial;
  }
  return target;
}

bool ownsOrIsPrivileged(uid_t owner) {
  const uid_t self = ::geteuid();
  return self == 0 || self == owner;
}

// As the kernel does for opening files (protected_symlinks): a link in a world-writable folder
// with the sticky bit, such as /tmp, is followed only when it is the user's own or the folder
// owner's; another user's link there could point anywhere the user may write.
void requireTrustedLink(const struct stat& link, const fs::path& folder, const std::string& name) {
  struct stat folderInfo {};
  if (::stat(folder.c_str(), &folderInfo) != 0) return;
  const bool shared = (folderInfo.st_mode & S_ISVTX) != 0 && (folderInfo.st_mode & S_IWOTH) != 0;
  if (shared && link.st_uid != ::geteuid() && link.st_uid != folderInfo.st_uid) {
    refuse(name, "will not follow another user's symbolic link in a folder with the sticky bit");
  }
}

}  // namespace

std::string folderOf(const std::string& path) {
  const fs::path folder = fs::path(path).parent_path();
  return folder.empty() ? std::string(".") : folder.string();
}

OutputTarget resolveOutputTarget(const std::string& name) {
  if (name.empty()) {
    throw Error(Error::Kind::kInvalidValue, "an output file needs a name", {name, std::nullopt});
  }
  std::error_code error;
  fs::path path = fs::absolute(name, error);
  if (error) refuse(name, "cannot find the working folder", error.value());
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    path = path.lexically_normal();
    if (const int fd = descriptorNamedBy(path); fd >= 0) return descriptorTarget(fd);
    // The folders are resolved first, so that a link's relative text is read from where the
    // link really is.
    const fs::path leaf = path.filename();
    if (leaf.empty() || leaf == "." || leaf == "..") {
      struct stat info {};
      const bool exists = ::stat(path.c_str(), &info) == 0;
      return settledTarget(fs::weakly_canonical(path, error), info, exists);
    }
    fs::path folder = fs::weakly_canonical(path.parent_path(), error);
    if (error) folder = path.parent_path();
    path = folder / leaf;
    if (const int fd = descriptorNamedBy(path); fd >= 0) return descriptorTarget(fd);
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return settledTarget(path, info, false);
    if (!S_ISLNK(info.st_mode)) return settledTarget(path, info, true);
    requireTrustedLink(info, folder, name);
    const fs::path link = fs::read_symlink(path, error);
    if (error) refuse(name, "cannot read the symbolic link", error.value());
    path = link.is_absolute() ? link : folder / link;
  }
  refuse(name, "a loop of symbolic links", ELOOP);
}

void requireReplaceable(const OutputTarget& target, const std::string& name) {
  switch (target.kind) {
    case OutputTarget::Kind::kFolder:
      refuse(name, "cannot write output file", EISDIR);
    case OutputTarget::Kind::kDescriptor:
      if (!openedByCaller(target.descriptor) || !target.exists) {
        refuse(name, fmt::format("descriptor {} was not open when the program started",
                                 target.descriptor));
      }
      return;
    case OutputTarget::Kind::kSpecial:
      return;
    case OutputTarget::Kind::kFile:
      break;
  }
  const std::string folder = folderOf(target.path);
  const std::string leaf = fs::path(target.path).filename().string();
  const long nameMax = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  if (nameMax > 0 && leaf.size() > static_cast<std::size_t>(nameMax)) {
    refuse(name, fmt::format("the file name is {} bytes long, more than the {} its file system "
                             "allows",
                             leaf.size(), nameMax));
  }
  struct stat folderInfo {};
  if (::stat(folder.c_str(), &folderInfo) != 0) refuse(name, "cannot create output file", errno);
  if (!S_ISDIR(folderInfo.st_mode)) refuse(name, "cannot create output file", ENOTDIR);
  if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
    refuse(name, "cannot create output file in its folder", errno);
  }
  if (!target.exists) return;
  if (::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) {
    refuse(name, "cannot replace output file", errno);
  }
  // In a folder with the sticky bit only the owner of a file (or of the folder) may replace it.
  if ((folderInfo.st_mode & S_ISVTX) != 0 && !ownsOrIsPrivileged(target.info.st_uid) &&
      !ownsOrIsPrivileged(folderInfo.st_uid)) {
    refuse(name, "cannot replace another user's file in a folder with the sticky bit", EPERM);
  }
}

}  // namespace corv
