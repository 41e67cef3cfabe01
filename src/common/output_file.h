// An output file that is written completely or not at all.
//
// The text goes to a new hidden temporary file in the target's folder (".corv-<pid>-<n>.tmp");
// commit() flushes it and renames it over the target in one step, so a reader never sees a
// half-written file and a failed or killed run leaves any earlier file of that name as it was.
// Destroying an OutputFile that was not committed removes the temporary file. A target that is a
// symbolic link is written through: the file it points to is replaced, the link stays. The new
// file keeps the permissions of the file it replaces. (A process killed outright can leave its
// temporary file behind; it never takes a target's place.)
//
// Writes are buffered in memory and handed to the file in large blocks; print() formats with
// fmt straight into that buffer.
#pragma once

#include <fmt/format.h>

#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>

namespace corv {

class OutputFile {
 public:
  // Creates the temporary file. Throws Error(kCannotWrite) naming `path` when it cannot.
  explicit OutputFile(std::string path);
  ~OutputFile();

  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void write(std::string_view text) {
    buffer_.append(text);
    if (buffer_.size() >= kFlushSize) flushBuffer();
  }

  template <typename... T>
  void print(fmt::format_string<T...> format, T&&... args) {
    fmt::format_to(std::back_inserter(buffer_), format, std::forward<T>(args)...);
    if (buffer_.size() >= kFlushSize) flushBuffer();
  }

  // Writes what is buffered, closes the file and renames it over the target.
  // Throws Error(kCannotWrite) naming the target on any failure; the target is then untouched.
  void commit();

  const std::string& path() const { return path_; }

 private:
  static constexpr std::size_t kFlushSize = 1 << 20;

  void flushBuffer();
  [[noreturn]] void fail(const char* what, int errorNumber);
  void discard();

  std::string path_;    // as given, for messages
  std::string target_;  // the file that commit() replaces
  std::string tempPath_;
  std::FILE* file_ = nullptr;
  fmt::memory_buffer buffer_;
};

}  // namespace corv
