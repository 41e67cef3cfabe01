/*
 * Opens a regular file, notes its size and reads its bytes into one block. readWholeFile chains
 * the two steps; FileText supplies the free room that each read fills, and grow() then counts the
 * new bytes as held. Failures come back as nullopt, with the reason in `whyNot` when one is given.
 */
#include "common/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace corv {
namespace {

// Linux reads at most about 2 GiB per call.
constexpr std::size_t kMaxRead = std::size_t{1} << 30;

template <typename T>
std::optional<T> failed(std::string* whyNot, std::string reason) {
  if (whyNot != nullptr) *whyNot = std::move(reason);
  return std::nullopt;
}

}  // namespace

void FileText::reserve(std::size_t capacity) {
  if (capacity <= block_.size()) return;
  HugeBlock bigger(capacity);
  // memcpy must not be given a null pointer, even for zero bytes.
  if (size_ != 0) std::memcpy(bigger.data(), block_.data(), size_);
  block_ = std::move(bigger);
}

std::optional<InputFile> InputFile::open(const std::string& path, std::string* whyNot) {
  // O_NONBLOCK: opening a FIFO would otherwise wait for a writer; it is refused below anyway.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return failed<InputFile>(whyNot, std::strerror(errno));
  // `file` owns the descriptor from here, so each early return below closes it.
  InputFile file(fd, 0);
  struct stat info {};
  if (::fstat(fd, &info) != 0) return failed<InputFile>(whyNot, std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return failed<InputFile>(whyNot, "not a regular file");
  // Regular files never block; clear the flag so reads behave as usual.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  file.sizeAtOpen_ = static_cast<std::size_t>(info.st_size);
  return file;
}

InputFile::~InputFile() {
  if (fd_ >= 0) ::close(fd_);
}

// The source is left with -1, so its destructor closes nothing.
InputFile::InputFile(InputFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), sizeAtOpen_(other.sizeAtOpen_) {}

std::optional<FileText> InputFile::read(std::string* whyNot) {
  FileText text;
  text.reserve(sizeAtOpen_);
  while (text.room() != 0) {
    const auto offset = static_cast<off_t>(text.view().size());
    // A call may return fewer bytes than asked, so the loop goes on from the count held. The
    // explicit offset leaves the descriptor's position alone, and a second read() starts at 0
    // again.
    const ssize_t got = ::pread(fd_, text.end(), std::min(kMaxRead, text.room()), offset);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return failed<FileText>(whyNot, std::strerror(errno));
    }
    text.grow(static_cast<std::size_t>(got));
  }
  return text;
}

std::optional<FileText> readWholeFile(const std::string& path, std::string* whyNot) {
  auto file = InputFile::open(path, whyNot);
  if (!file) return std::nullopt;
  return file->read(whyNot);
}

}  // namespace corv
