// The one error type of the project: what failed, and where (file, line, value).
//
// Every stage throws corv::Error for bad input or a failed file operation; the shells
// (window and command-line tool) decide how to show it. what() is one readable line:
//   "<file>:<line>: <message>: \"<value>\""
// with the parts that are not known left out. Long values are shortened in what(), never in
// value().
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace corv {

class Error : public std::runtime_error {
 public:
  enum class Kind {
    kInvalidValue,     // a parameter outside what a stage can use
    kCannotOpenInput,  // the input data file cannot be opened at all
    kMalformedInput,   // a data file line that cannot be read
    kRefusedInput,     // a data file that reads but cannot be drawn
    kCannotWrite,      // an output file that cannot be created, written or renamed into place
    kTooLarge,         // a sector too large to hold in memory
    kCancelled,        // the run was asked to stop (Cancel, Ctrl+C, a closing window)
    kOutOfMemory,      // a stage could not get the memory it needed
  };

  struct Location {
    std::string file;
    std::optional<std::uint64_t> line;
  };

  Error(Kind kind, std::string message, Location where = {}, std::optional<std::string> value = {});

  Kind kind() const { return kind_; }
  const std::string& message() const { return message_; }
  const std::string& file() const { return where_.file; }
  std::optional<std::uint64_t> line() const { return where_.line; }
  const std::optional<std::string>& value() const { return value_; }

 private:
  Kind kind_;
  std::string message_;
  Location where_;
  std::optional<std::string> value_;
};

}  // namespace corv
