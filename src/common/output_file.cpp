#include "common/output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "common/error.h"

namespace corv {
namespace {

// The file a write replaces: the target of a symbolic link rather than the link itself, so that
// writing through a link updates what it points to, as writing in place would.
std::string fileToReplace(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_symlink(path, error)) return path;
  const auto target = std::filesystem::weakly_canonical(path, error);
  return error ? path : target.string();
}

// A short hidden name in the target's folder: renaming works only within one file system, and a
// name built from a long target name could exceed the file system's limit.
std::string temporaryPathFor(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  const auto folder = std::filesystem::path(path).parent_path();
  return (folder / fmt::format(".corv-{}-{}.tmp", ::getpid(), counter++)).string();
}

// Gives the new file the permissions of the file it replaces, if there is one.
void keepPermissions(std::FILE* file, const std::string& replaced) {
  struct stat info {};
  if (::stat(replaced.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
    ::fchmod(::fileno(file), info.st_mode & 07777);
  }
}

}  // namespace

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {
  if (path_.empty()) {
    throw Error(Error::Kind::kCannotWrite, "cannot write an output file with an empty name");
  }
  target_ = fileToReplace(path_);
  tempPath_ = temporaryPathFor(target_);
  // "x": never reuse a file that happens to exist under the temporary name.
  file_ = std::fopen(tempPath_.c_str(), "wx");
  if (file_ == nullptr) {
    int errorNumber = errno;
    throw Error(Error::Kind::kCannotWrite,
                fmt::format("cannot create output file ({})", std::strerror(errorNumber)),
                {path_, std::nullopt});
  }
  keepPermissions(file_, target_);
}

OutputFile::~OutputFile() {
  discard();
}

void OutputFile::flushBuffer() {
  if (buffer_.size() == 0) return;
  if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) {
    fail("cannot write output file", errno);
  }
  buffer_.clear();
}

void OutputFile::commit() {
  flushBuffer();
  if (std::fflush(file_) != 0) fail("cannot write output file", errno);
  std::FILE* file = file_;
  file_ = nullptr;
  if (std::fclose(file) != 0) fail("cannot write output file", errno);
  if (std::rename(tempPath_.c_str(), target_.c_str()) != 0) {
    fail("cannot replace output file", errno);
  }
  tempPath_.clear();
}

void OutputFile::fail(const char* what, int errorNumber) {
  discard();
  throw Error(Error::Kind::kCannotWrite, fmt::format("{} ({})", what, std::strerror(errorNumber)),
              {path_, std::nullopt});
}

void OutputFile::discard() {
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (!tempPath_.empty()) {
    std::remove(tempPath_.c_str());
    tempPath_.clear();
  }
}

}  // namespace corv
