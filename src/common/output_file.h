// An output file that is written completely or not at all.
//
// For a target that is a regular file, or does not exist yet, the text goes to a new temporary
// file in the target's folder. Where the file system allows it, that file has no name at all
// (O_TMPFILE) until it is committed, so a process killed at any moment before then leaves nothing
// behind; elsewhere it has a hidden name that is removed when the file is abandoned. commit()
// writes the rest and syncs the file to disk while it has no name, then gives it a hidden name
// and renames it over the target in one step, then syncs the folder. Hidden names say which
// process made them (hidden_files.h): a new file, and a commit, remove the hidden files that
// dead runs left in the folders they write to. A reader never sees a half-written file and a
// failed, cancelled or killed run leaves an earlier file of that name as it was. A target that is a
// symbolic link is written through: the file it points to is replaced and the link stays; a
// dangling link creates the file it points to; a loop of links is refused. A new file gets the
// permissions 0666 less the umask; a replacing one keeps those of the file it replaces. Whatever
// could keep the file from being put in place (see requireReplaceable in output_target.h) is
// refused when the file is created.
//
// A target that exists and is not a regular file (a character device such as /dev/null or a
// terminal, a FIFO, a pipe reached through /dev/stdout or /dev/fd/N) is written straight into:
// it is never renamed over nor removed, and what was written before a failure stays written.
// A FIFO without a reader is refused at once rather than waited for; a folder is refused.
//
// Writes are buffered in memory and handed to the file in large blocks; print() formats with
// fmt straight into that buffer. Files that share a ByteBudget stop with an error once they
// have written more than it allows together.
#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <exception>
#include <iterator>
#include <span>
#include <string>
#include <string_view>

namespace corv {

// The bytes that the files of a run may write together.
class ByteBudget {
 public:
  // `refusal` is the message of the error thrown when the files would write more than `limit`.
  ByteBudget(std::uint64_t limit, std::string refusal)
      : left_(limit), refusal_(std::move(refusal)) {}

  // Takes `bytes` from the budget. Throws Error(kTooLarge) naming `file` once it is spent, and
  // keeps that error for exceeded().
  void spend(std::size_t bytes, const std::string& file);

  // The error of the first spend() that went beyond the budget, or null. (A writer whose
  // callback must not throw reports its own failure; the run reports this one instead.)
  std::exception_ptr exceeded() const { return exceeded_; }

 private:
  std::uint64_t left_;
  std::string refusal_;
  std::exception_ptr exceeded_;
};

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

  // Counts what is written from now on against `budget`, which must outlive the file.
  void limitTo(ByteBudget& budget) { budget_ = &budget; }

 private:
  friend void commitTogether(std::span<OutputFile* const> files);
  static constexpr std::size_t kFlushSize = 1 << 20;

  void openTarget();
  void createTemporary();
  void flushBuffer();
  void nameTemporary();
  void replaceTarget();
  void restoreTarget();
  int forgetPrevious();
  [[noreturn]] void fail(const char* what, int errorNumber);
  void discard();

  std::string path_;    // as given, for messages
  std::string target_;  // the file that commit() replaces
  std::string hidden_;  // the temporary file's name, once it has one
  // Once the target is replaced: the hidden name now holding the file it replaced (empty when
  // there was none), kept until every file of the commit is in place.
  std::string previous_;
  bool replaced_ = false;
  int fd_ = -1;
  bool inPlace_ = false;
  bool finished_ = false;
  ByteBudget* budget_ = nullptr;
  fmt::memory_buffer buffer_;
};

// Commits every file of `files` as nearly together as the file system allows: all of them are
// finished (written and synced) first, and a failure there abandons them all, leaving every
// target as it was; then each gets its hidden name, and the renames over the targets follow one
// another with nothing in between. Each rename swaps the new file with the one it replaces,
// which stays under the hidden name until all renames have succeeded: a failed rename puts the
// earlier files back, so a failed commit leaves every target as it was. Only a kill between two
// renames can leave some targets new and others old (and replaced files under hidden names,
// which the next commit into their folder removes).
// Throws Error(kCannotWrite) naming the file that failed.
void commitTogether(std::span<OutputFile* const> files);

}  // namespace corv
