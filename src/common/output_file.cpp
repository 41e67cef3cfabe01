#include "common/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "common/error.h"
#include "common/hidden_files.h"
#include "common/output_target.h"

namespace fs = std::filesystem;

namespace corv {
namespace {

// The process's file-creation mask, read without changing it (umask() can only be read by
// setting it, which would race with other threads creating files).
mode_t currentUmask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("Umask:")) {
      try {
        return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
      } catch (const std::exception&) {
        break;
      }
    }
  }
  return 022;
}

// The permissions the finished file gets: those of the file it replaces, or what creating the
// file in place would have given.
mode_t permissionsFor(const std::string& target) {
  struct stat info {};
  if (::stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return info.st_mode & 07777;
  return 0666 & ~currentUmask();
}

bool procFdAvailable() {
  return ::access("/proc/self/fd", X_OK) == 0;
}

std::string procPathOf(int fd) {
  return fmt::format("/proc/self/fd/{}", fd);
}

void syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // The renames have happened; a folder that cannot be synced does not undo them.
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {
  const OutputTarget target = resolveOutputTarget(path_);
  requireReplaceable(target, path_);
  switch (target.kind) {
    case OutputTarget::Kind::kDescriptor:
      fd_ = ::fcntl(target.descriptor, F_DUPFD_CLOEXEC, 3);
      if (fd_ < 0) fail("cannot write to that descriptor", errno);
      inPlace_ = true;
      break;
    case OutputTarget::Kind::kSpecial:
      target_ = target.path;
      openTarget();
      break;
    default:
      target_ = target.path;
      createTemporary();
  }
}

OutputFile::~OutputFile() {
  discard();
}

// A device, FIFO or the like: opened without waiting (a FIFO nobody reads is refused at once),
// then written in blocking mode.
void OutputFile::openTarget() {
  fd_ = ::open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd_ < 0) {
    const int errorNumber = errno;
    if (errorNumber == ENXIO) {
      throw Error(Error::Kind::kCannotWrite, "no process reads from this FIFO or socket",
                  {path_, std::nullopt});
    }
    fail("cannot open output file", errorNumber);
  }
  const int flags = ::fcntl(fd_, F_GETFL);
  if (flags >= 0) ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
  inPlace_ = true;
}

void OutputFile::createTemporary() {
  const std::string folder = folderOf(target_);
  // Cleared now as well as after the commit, so that runs killed in their commits one after
  // another do not pile up copies.
  removeFilesOfDeadRuns(folder);
  if (procFdAvailable()) {
    fd_ = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd_ >= 0) return;
    const int errorNumber = errno;
    // Only a file system without unnamed files falls back to a named one.
    if (errorNumber != EOPNOTSUPP && errorNumber != EISDIR && errorNumber != EINVAL) {
      fail("cannot create output file", errorNumber);
    }
  }
  std::string name = hiddenTemporaryPattern(folder);
  fd_ = ::mkostemps(name.data(), 4, O_CLOEXEC);
  if (fd_ < 0) fail("cannot create output file", errno);
  hidden_ = std::move(name);
}

void ByteBudget::spend(std::size_t bytes, const std::string& file) {
  if (bytes <= left_) {
    left_ -= bytes;
    return;
  }
  left_ = 0;
  try {
    throw Error(Error::Kind::kTooLarge, refusal_, {file, std::nullopt});
  } catch (const Error&) {
    if (!exceeded_) exceeded_ = std::current_exception();
    throw;
  }
}

void OutputFile::flushBuffer() {
  if (budget_ != nullptr && buffer_.size() > 0) budget_->spend(buffer_.size(), path_);
  const char* data = buffer_.data();
  std::size_t left = buffer_.size();
  while (left > 0) {
    const ssize_t written = ::write(fd_, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      fail("cannot write output file", errno);
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  buffer_.clear();
}

void OutputFile::finish() {
  if (finished_) return;
  flushBuffer();
  if (!inPlace_) {
    if (::fchmod(fd_, permissionsFor(target_)) != 0) fail("cannot set permissions", errno);
    if (::fsync(fd_) != 0) fail("cannot write output file", errno);
  }
  finished_ = true;
}

std::string OutputFile::contentPath() const {
  return hidden_.empty() ? procPathOf(fd_) : hidden_;
}

// An unnamed file gets a hidden name beside its target, so that rename() can put it in place.
void OutputFile::nameTemporary() {
  if (inPlace_ || !hidden_.empty()) return;
  const std::string folder = folderOf(target_);
  const std::string source = procPathOf(fd_);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = hiddenTemporaryName(folder);
    if (::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      hidden_ = std::move(name);
      return;
    }
    if (errno != EEXIST) fail("cannot name output file", errno);
  }
  fail("cannot name output file", EEXIST);
}

// Swaps the new file with the target, so that the file it replaces stays under the hidden name
// until the whole commit has succeeded. A file system that cannot swap gets a hard link to the
// earlier file instead; a target that did not exist is simply renamed onto.
void OutputFile::replaceTarget() {
  if (inPlace_) return;
  // What was checked when the file was created may have changed since: only a regular file is
  // swapped with (swapping would also take a folder).
  struct stat info {};
  if (::lstat(target_.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    fail("cannot replace output file", S_ISDIR(info.st_mode) ? EISDIR : EEXIST);
  }
  if (::renameat2(AT_FDCWD, hidden_.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE) == 0) {
    previous_ = hidden_;
  } else if (errno == ENOENT) {
    if (::rename(hidden_.c_str(), target_.c_str()) != 0) fail("cannot replace output file", errno);
  } else if (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP) {
    std::string keep = hiddenTemporaryName(folderOf(target_));
    if (::link(target_.c_str(), keep.c_str()) != 0) keep.clear();
    if (::rename(hidden_.c_str(), target_.c_str()) != 0) {
      const int errorNumber = errno;
      if (!keep.empty()) ::unlink(keep.c_str());
      fail("cannot replace output file", errorNumber);
    }
    previous_ = std::move(keep);
  } else {
    fail("cannot replace output file", errno);
  }
  hidden_.clear();
  replaced_ = true;
}

// Undoes replaceTarget(): the earlier file goes back in place, or the new one is removed when
// there was none.
void OutputFile::restoreTarget() {
  if (!replaced_) return;
  if (!previous_.empty()) {
    if (::rename(previous_.c_str(), target_.c_str()) == 0) previous_.clear();
  } else {
    ::unlink(target_.c_str());
  }
  replaced_ = false;
}

int OutputFile::forgetPrevious() {
  int held = -1;
  if (!previous_.empty()) {
    // Held open, the replaced file loses its name at once and its blocks only when closed,
    // which for a large file takes long.
    held = ::open(previous_.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    ::unlink(previous_.c_str());
  }
  previous_.clear();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  return held;
}

void OutputFile::commit() {
  OutputFile* self = this;
  commitTogether({&self, 1});
}

void OutputFile::fail(const char* what, int errorNumber) {
  discard();
  throw Error(Error::Kind::kCannotWrite, fmt::format("{} ({})", what, std::strerror(errorNumber)),
              {path_, std::nullopt});
}

void OutputFile::discard() {
  if (!hidden_.empty()) {
    ::unlink(hidden_.c_str());
    hidden_.clear();
  }
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

void commitTogether(std::span<OutputFile* const> files) {
  try {
    for (OutputFile* file : files)
      file->finish();
    for (OutputFile* file : files)
      file->nameTemporary();
  } catch (...) {
    for (OutputFile* file : files)
      file->discard();
    throw;
  }
  std::set<std::string> folders;
  try {
    for (OutputFile* file : files) {
      if (!file->inPlace_) folders.insert(folderOf(file->target_));
      file->replaceTarget();
    }
  } catch (...) {
    for (auto file = files.rbegin(); file != files.rend(); ++file) {
      (*file)->restoreTarget();
      (*file)->discard();
    }
    for (const std::string& folder : folders)
      syncFolder(folder);
    throw;
  }
  // The replaced files lose their names at once, so that a kill from now on leaves no hidden
  // file behind; their room is given back after that.
  std::vector<int> replaced;
  for (OutputFile* file : files)
    replaced.push_back(file->forgetPrevious());
  for (const std::string& folder : folders)
    syncFolder(folder);
  for (const int fd : replaced) {
    if (fd >= 0) ::close(fd);
  }
  // What an earlier run killed in its commit left beside these targets.
  for (const std::string& folder : folders)
    removeFilesOfDeadRuns(folder);
}

}  // namespace corv
