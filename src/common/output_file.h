// An output file that is written completely or not at all.
//
// For a target that is a regular file, or does not exist yet, the text goes to a new temporary
// file in the target's folder. Where the file system allows it, that file has no name at all
// (O_TMPFILE) until it is committed, so a process killed at any moment before then leaves nothing
// behind; elsewhere it has a hidden random name (".corv-XXXXXX.tmp") that is removed when the
// file is abandoned. commit() writes the rest, syncs the file to disk, gives it a hidden name if
// it had none and renames it over the target in one step, then syncs the folder. A reader never
// sees a half-written file and a failed, cancelled or killed run leaves an earlier file of that
// name as it was. A target that is a symbolic link is written through: the file it points to is
// replaced and the link stays; a dangling link creates the file it points to. The new file keeps
// the permissions of the file it replaces.
//
// A target that exists and is not a regular file (a character device such as /dev/null or a
// terminal, a FIFO, a pipe reached through /dev/stdout or /dev/fd/N) is written straight into:
// it is never renamed over nor removed, and what was written before a failure stays written.
// A FIFO without a reader is refused at once rather than waited for; a folder is refused.
//
// Writes are buffered in memory and handed to the file in large blocks; print() formats with
// fmt straight into that buffer.
#pragma once

#include <fmt/format.h>

#include <iterator>
#include <span>
#include <string>
#include <string_view>

namespace corv {

class OutputFile {
 public:
  // Creates the temporary file, or opens a target that is not a regular file.
  // Throws Error(kCannotWrite) naming `path` when it cannot.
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

  // Writes what is buffered and, for a file that replaces its target, syncs it to disk.
  // Throws Error(kCannotWrite) naming the target; the target is then untouched.
  void finish();

  // Finishes the file and puts it in the target's place. Throws Error(kCannotWrite) naming the
  // target on any failure; the target is then untouched.
  void commit();

  // True when the target is written straight into rather than replaced (see above).
  bool writesInPlace() const { return inPlace_; }

  // After finish(), a path from which the complete text can be read back until the file is
  // committed or abandoned. Only for a file that replaces its target.
  std::string contentPath() const;

  const std::string& path() const { return path_; }

 private:
  friend void commitTogether(std::span<OutputFile* const> files);
  static constexpr std::size_t kFlushSize = 1 << 20;

  void openTarget();
  void createTemporary();
  void flushBuffer();
  void nameTemporary();
  void replaceTarget();
  [[noreturn]] void fail(const char* what, int errorNumber);
  void discard();

  std::string path_;    // as given, for messages
  std::string target_;  // the file that commit() replaces
  std::string hidden_;  // the temporary file's name, once it has one
  int fd_ = -1;
  bool inPlace_ = false;
  bool finished_ = false;
  fmt::memory_buffer buffer_;
};

// Commits every file of `files` as nearly together as the file system allows: all of them are
// finished (written and synced) first, and a failure there abandons them all, leaving every
// target as it was; then each gets its hidden name, and the renames over the targets follow one
// another with nothing in between. Only a failure of a rename itself, or a kill between two
// renames, can leave some targets new and others old.
// Throws Error(kCannotWrite) naming the file that failed.
void commitTogether(std::span<OutputFile* const> files);

}  // namespace corv
