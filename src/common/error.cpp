#include "common/error.h"

#include <fmt/format.h>

namespace corv {
namespace {

// A value can be a whole line of a hand-edited file; keep the message to one screen line.
constexpr std::size_t kMaxShownValue = 80;

std::string shownValue(const std::string& value) {
  if (value.size() <= kMaxShownValue) return value;
  return value.substr(0, kMaxShownValue) + "...";
}

std::string describe(const std::string& message, const Error::Location& where,
                     const std::optional<std::string>& value) {
  std::string text;
  if (!where.file.empty()) {
    text += where.file;
    if (where.line) text += fmt::format(":{}", *where.line);
    text += ": ";
  }
  text += message;
  if (value) text += fmt::format(": \"{}\"", shownValue(*value));
  return text;
}

}  // namespace

Error::Error(Kind kind, std::string message, Location where, std::optional<std::string> value)
    : std::runtime_error(describe(message, where, value)),
      kind_(kind),
      message_(std::move(message)),
      where_(std::move(where)),
      value_(std::move(value)) {}

}  // namespace corv
