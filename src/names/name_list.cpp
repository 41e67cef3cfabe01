/*
 * Turns a text file of names into a checked list, stopping at the first bad line. Each line goes
 * through the UTF-8 test, the skip test, the name rules and the search for repeats, in that order.
 * Line numbers count skipped lines too, so messages match what an editor shows.
 */
#include "names/name_list.h"

#include <fmt/format.h>

#include <unordered_map>

#include "common/error.h"
#include "common/utf8_check.h"
#include "common/whole_file.h"
#include "names/name_rules.h"

namespace corv {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The line that starts at `at`, without its line end; moves `at` past the line end.
std::string_view nextLine(std::string_view text, std::size_t& at) {
  // The last line may have no line end; the search then gives npos, which the minimum turns into
  // the text's size.
  const std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
  const std::string_view line = text.substr(at, end - at);
  at = end;
  // Taking both bytes of a CR LF pair keeps it from counting as two lines.
  if (at < text.size()) at += text.substr(at).starts_with("\r\n") ? 2 : 1;
  return line;
}

bool isSkipped(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  return first == std::string_view::npos || line[first] == '#';
}

[[noreturn]] void refuse(const std::string& file, std::uint64_t line, const std::string& message,
                         std::string_view value) {
  throw Error(Error::Kind::kRefusedInput, message, {file, line},
              isValidUtf8(value) ? std::string(value) : showInvalidUtf8(value));
}

}  // namespace

NameList parseNameList(std::string_view text, const std::string& file) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  NameList list{file, {}};
  // The keys are views into `text`, which outlives the map; the names in the list are copies.
  std::unordered_map<std::string_view, std::uint64_t> lineOf;
  std::uint64_t lineNumber = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::string_view line = nextLine(text, at);
    ++lineNumber;
    // Comes before the skip test, so a comment with invalid bytes is refused as well.
    if (!isValidUtf8(line)) refuse(file, lineNumber, "the line is not valid UTF-8", line);
    if (isSkipped(line)) continue;
    if (const auto problem = newNameProblem(line)) {
      refuse(file, lineNumber, fmt::format("a system name that {}", *problem), line);
    }
    // An existing entry is left alone, so the message gives the line where the name first stood.
    const auto [earlier, isNew] = lineOf.try_emplace(line, lineNumber);
    if (!isNew) {
      refuse(file, lineNumber, fmt::format("the name stands on line {} already", earlier->second),
             line);
    }
    list.names.emplace_back(line);
  }
  return list;
}

NameList readNameList(const std::string& path) {
  std::string whyNot;
  const auto text = readWholeFile(path, &whyNot);
  if (!text) {
    throw Error(Error::Kind::kRefusedInput,
                fmt::format("cannot read the list of names{}", whyNot.empty() ? "" : ": " + whyNot),
                {path, std::nullopt});
  }
  return parseNameList(text->view(), path);
}

}  // namespace corv
