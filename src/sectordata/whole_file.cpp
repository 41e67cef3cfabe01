#include "sectordata/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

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

// Reads everything from `fd` up to its end into `content`, whose size is the expected size plus
// one (so that the end shows without growing); false on a read error.
bool readToEnd(int fd, std::string& content) {
  std::size_t used = 0;
  for (;;) {
    if (used == content.size()) content.resize(used + std::max(kMinGrowth, used / 2));
    const std::size_t wanted = std::min(kMaxRead, content.size() - used);
    const ssize_t got = ::read(fd, content.data() + used, wanted);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    used += static_cast<std::size_t>(got);
  }
  content.resize(used);
  return true;
}

}  // namespace

std::optional<std::string> readWholeFile(const std::string& path, std::string* whyNot) {
  const auto failed = [whyNot](std::string reason) -> std::optional<std::string> {
    if (whyNot != nullptr) *whyNot = std::move(reason);
    return std::nullopt;
  };
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) return failed(std::strerror(errno));
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return failed(std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return failed("not a regular file");
  // The size is only a hint: the file may change while it is read.
  std::string content(static_cast<std::size_t>(info.st_size) + 1, '\0');
  if (!readToEnd(file.get(), content)) return failed(std::strerror(errno));
  return content;
}

}  // namespace corv
