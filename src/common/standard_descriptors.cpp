#include "common/standard_descriptors.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <mutex>
#include <vector>

namespace corv {
namespace {

constexpr int kScannedWithoutProc = 1024;

struct CallerDescriptors {
  std::mutex mutex;
  bool recorded = false;
  std::vector<int> open;  // sorted
};

CallerDescriptors& callerDescriptors() {
  static CallerDescriptors descriptors;
  return descriptors;
}

bool isOpen(int fd) {
  return ::fcntl(fd, F_GETFD) != -1;
}

// The descriptors open now, read from /proc where it is mounted (the folder's own descriptor
// left out), else probed one by one.
std::vector<int> openDescriptors() {
  std::vector<int> open;
  if (DIR* folder = ::opendir("/proc/self/fd")) {
    const int own = ::dirfd(folder);
    while (const dirent* entry = ::readdir(folder)) {
      int fd = -1;
      const char* last = entry->d_name + std::strlen(entry->d_name);
      const auto [end, error] = std::from_chars(entry->d_name, last, fd);
      if (error == std::errc() && end == last && fd != own) open.push_back(fd);
    }
    ::closedir(folder);
  } else {
    for (int fd = 0; fd < kScannedWithoutProc; ++fd) {
      if (isOpen(fd)) open.push_back(fd);
    }
  }
  std::sort(open.begin(), open.end());
  return open;
}

}  // namespace

void adoptStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (isOpen(fd)) continue;
    // open() takes the lowest free number, which is `fd` since the ones below it are open.
    const int opened = ::open("/dev/null", O_RDWR);
    if (opened >= 0 && opened != fd) ::close(opened);
  }
  CallerDescriptors& descriptors = callerDescriptors();
  std::lock_guard lock(descriptors.mutex);
  descriptors.open = openDescriptors();
  descriptors.recorded = true;
}

bool openedByCaller(int fd) {
  CallerDescriptors& descriptors = callerDescriptors();
  std::lock_guard lock(descriptors.mutex);
  if (!descriptors.recorded) return fd >= 0 && isOpen(fd);
  return std::binary_search(descriptors.open.begin(), descriptors.open.end(), fd) && isOpen(fd);
}

}  // namespace corv
