/*
 * Opens regular files for reading and turns byte offsets into a line, a column and the text that
 * follows, for messages. Both position functions feed the bytes before the offset to a
 * LineCounter, one from memory in a single piece, the other from a file block by block. The offset
 * must count from the very first byte of the text, a byte order mark included.
 */
#include "sectordata/json/json_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

namespace corv {
namespace {

constexpr std::size_t kBlockSize = std::size_t{1} << 16;
constexpr std::size_t kMaxFollowing = 40;

// Counts lines over a text given in pieces; a "\r\n" split between two pieces is one line end.
class LineCounter {
 public:
  void feed(std::string_view piece) {
    for (const char c : piece) {
      if (c == '\n' && afterCr_) {
        afterCr_ = false;
        ++offset_;
        lineStart_ = offset_;
        continue;
      }
      afterCr_ = c == '\r';
      ++offset_;
      if (c == '\n' || c == '\r') {
        ++line_;
        lineStart_ = offset_;
      }
    }
  }

  TextPosition position() const { return {line_, offset_ - lineStart_ + 1, {}}; }

 private:
  std::uint64_t line_ = 1;
  std::uint64_t offset_ = 0;
  std::uint64_t lineStart_ = 0;
  bool afterCr_ = false;
};

// Up to the line's end or any other control character, so that a message stays on one line.
std::string followingText(std::string_view rest) {
  // Without the cast, bytes from 0x80 up would be negative where char is signed, and the text
  // would end at its first non-ASCII letter.
  const auto control = std::find_if(rest.begin(), rest.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 && c != '\t';
  });
  rest = rest.substr(0, static_cast<std::size_t>(control - rest.begin()));
  return std::string(rest.substr(0, kMaxFollowing));
}

}  // namespace

std::optional<RegularFile> RegularFile::open(const std::string& path, std::string* whyNot) {
  const auto failed = [whyNot](std::string reason) -> std::optional<RegularFile> {
    if (whyNot != nullptr) *whyNot = std::move(reason);
    return std::nullopt;
  };
  // O_NONBLOCK: opening a FIFO would otherwise wait for a writer; it is refused below anyway.
  RegularFile file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.fd_ < 0) return failed(std::strerror(errno));
  struct stat info {};
  if (::fstat(file.fd_, &info) != 0) return failed(std::strerror(errno));
  // The check is made on the open descriptor, not on the path, so it holds for the very file that
  // is read later.
  if (!S_ISREG(info.st_mode)) return failed("not a regular file");
  ::fcntl(file.fd_, F_SETFL, ::fcntl(file.fd_, F_GETFL) & ~O_NONBLOCK);
  return file;
}

// Leaves -1 behind, so that only one of the two objects closes the descriptor.
RegularFile::RegularFile(RegularFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
  // The descriptor held before goes to `other`, whose destructor closes it.
  std::swap(fd_, other.fd_);
  return *this;
}

RegularFile::~RegularFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::int64_t RegularFile::read(char* data, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(fd_, data, size);
    if (got >= 0 || errno != EINTR) return got;
  }
}

TextPosition positionIn(std::string_view text, std::size_t offset) {
  // substr throws for a start past the end, so a larger offset means the end of the text.
  offset = std::min(offset, text.size());
  LineCounter counter;
  counter.feed(text.substr(0, offset));
  TextPosition position = counter.position();
  position.following = followingText(text.substr(offset));
  return position;
}

TextPosition positionInFile(const std::string& path, std::size_t offset) {
  auto file = RegularFile::open(path);
  if (!file) return {};
  std::vector<char> block(kBlockSize);
  LineCounter counter;
  std::size_t read = 0;
  for (;;) {
    const std::int64_t got = file->read(block.data(), block.size());
    if (got <= 0) return counter.position();
    const std::string_view piece(block.data(), static_cast<std::size_t>(got));
    // An offset equal to the end of this piece waits for the next one, which supplies the
    // following text; at the end of the file the loop returns the position reached, with none.
    if (read + piece.size() > offset) {
      const std::size_t inPiece = offset - read;
      counter.feed(piece.substr(0, inPiece));
      TextPosition position = counter.position();
      position.following = followingText(piece.substr(inPiece));
      return position;
    }
    counter.feed(piece);
    read += piece.size();
  }
}

}  // namespace corv
