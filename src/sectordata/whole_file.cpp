#include "sectordata/whole_file.h"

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
constexpr std::size_t kMinGrowth = std::size_t{1} << 20;

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Reads everything from `fd` up to its end; false on a read error. `text` is given room for the
// expected size plus one byte, so that the end shows without growing.
bool readToEnd(int fd, std::size_t expected, FileText& text) {
  text.reserve(expected + 1);
  for (;;) {
    if (text.room() == 0) text.reserve(text.view().size() + std::max(kMinGrowth, expected / 2));
    const ssize_t got = ::read(fd, text.end(), std::min(kMaxRead, text.room()));
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.grow(static_cast<std::size_t>(got));
  }
}

}  // namespace

void FileText::reserve(std::size_t capacity) {
  if (capacity <= block_.size()) return;
  HugeBlock bigger(capacity);
  if (size_ != 0) std::memcpy(bigger.data(), block_.data(), size_);
  block_ = std::move(bigger);
}

std::optional<FileText> readWholeFile(const std::string& path, std::string* whyNot) {
  const auto failed = [whyNot](std::string reason) -> std::optional<FileText> {
    if (whyNot != nullptr) *whyNot = std::move(reason);
    return std::nullopt;
  };
  // O_NONBLOCK: opening a FIFO would otherwise wait for a writer; it is refused below anyway.
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.get() < 0) return failed(std::strerror(errno));
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return failed(std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return failed("not a regular file");
  // Regular files never block; clear the flag so reads behave as usual.
  ::fcntl(file.get(), F_SETFL, ::fcntl(file.get(), F_GETFL) & ~O_NONBLOCK);
  FileText text;
  // The size is only a hint: the file may change while it is read.
  if (!readToEnd(file.get(), static_cast<std::size_t>(info.st_size), text)) {
    return failed(std::strerror(errno));
  }
  return text;
}

}  // namespace corv
