#include "common/output_file.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/error.h"

namespace corv {
namespace {

std::string temporaryPathFor(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  return fmt::format("{}.tmp-{}-{}", path, ::getpid(), counter++);
}

}  // namespace

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {
  if (path_.empty()) {
    throw Error(Error::Kind::kCannotWrite, "cannot write an output file with an empty name");
  }
  tempPath_ = temporaryPathFor(path_);
  // "x": never reuse a file that happens to exist under the temporary name.
  file_ = std::fopen(tempPath_.c_str(), "wx");
  if (file_ == nullptr) {
    int errorNumber = errno;
    throw Error(Error::Kind::kCannotWrite,
                fmt::format("cannot create output file ({})", std::strerror(errorNumber)),
                {path_, std::nullopt});
  }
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
  if (std::rename(tempPath_.c_str(), path_.c_str()) != 0) {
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
