/*
 * Recognises the line forms by scanning string views, copying no text and keeping no state between
 * calls. Small helpers measure runs of characters, and the matchers cut their results out of the
 * line by those lengths, so the results are valid only while the underlying text lives. The record
 * matchers want their labels exactly as written, while labelOf is lenient, which lets a caller
 * tell a spoilt record line from an unrelated one.
 */
#include "sectordata/datafile/line_patterns.h"

namespace corv {
namespace {

// Compares with fixed characters, so neither the locale nor a negative char matters, as they would
// with std::isspace.
bool isWhitespace(char c) {
  return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n';
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool isAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The cast is needed where char is signed: a byte such as 0xE2 would be negative there and never
// reach 0x80.
bool mayContinueANumber(char c) {
  return isDigit(c) || isAsciiLetter(c) || c == '+' || c == '-' || c == '.' || c == ',' ||
         c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

std::string_view skipWhitespace(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && isWhitespace(text[i]))
    ++i;
  return text.substr(i);
}

// The length of the run of characters satisfying `pred` that starts at `from`.
template <typename Pred>
std::size_t runLength(std::string_view text, std::size_t from, Pred pred) {
  std::size_t i = from;
  while (i < text.size() && pred(text[i]))
    ++i;
  return i - from;
}

std::size_t digitRun(std::string_view text, std::size_t from) {
  return runLength(text, from, isDigit);
}

// The coordinate form at `start`, which begins a digit run. Digit runs are taken whole: a
// shorter run would leave a digit where a comma must follow.
std::optional<CoordinateDigits> coordinatesAt(std::string_view line, std::size_t start) {
  // For "(3,7,-2)" with start 1 the pieces are "3", "7" and "-2". The x run needs no check for
  // zero length because the caller starts on a digit.
  std::size_t pos = start;
  const std::size_t xLength = digitRun(line, pos);
  pos += xLength;
  if (pos >= line.size() || line[pos] != ',') return std::nullopt;
  const std::size_t yStart = ++pos;
  const std::size_t yLength = digitRun(line, pos);
  if (yLength == 0) return std::nullopt;
  pos += yLength;
  if (pos >= line.size() || line[pos] != ',') return std::nullopt;
  // Taken before the minus signs are passed, so that z includes them. "--2" therefore matches here
  // and is left for the number conversion to refuse.
  const std::size_t zStart = ++pos;
  pos += runLength(line, pos, [](char c) { return c == '-'; });
  const std::size_t zDigits = digitRun(line, pos);
  if (zDigits == 0) return std::nullopt;
  pos += zDigits;
  return CoordinateDigits{line.substr(start, xLength), line.substr(yStart, yLength),
                          line.substr(zStart, pos - zStart)};
}

char asciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether `text` begins with `lowerWord` in any case; the rest after it.
std::optional<std::string_view> afterWordInAnyCase(std::string_view text,
                                                   std::string_view lowerWord) {
  if (text.size() < lowerWord.size()) return std::nullopt;
  for (std::size_t i = 0; i < lowerWord.size(); ++i) {
    // Only the text is folded, so a capital in `lowerWord` would never match.
    if (asciiLower(text[i]) != lowerWord[i]) return std::nullopt;
  }
  return text.substr(lowerWord.size());
}

std::string_view skipBlanks(std::string_view text) {
  return text.substr(runLength(text, 0, [](char c) { return c == ' ' || c == '\t'; }));
}

}  // namespace

std::optional<std::string_view> matchNameLine(std::string_view line) {
  constexpr std::string_view kPrefix = "Name:";
  if (!line.starts_with(kPrefix)) return std::nullopt;
  return skipWhitespace(line.substr(kPrefix.size()));
}

// With `Link: "A" "B" "C"` the split falls at the last separator: the first name is `A" "B`, the
// second is `C`.
std::optional<LinkNames> matchLinkLine(std::string_view line) {
  constexpr std::string_view kPrefix = "Link: \"";
  constexpr std::string_view kBetween = "\" \"";
  if (!line.starts_with(kPrefix)) return std::nullopt;
  const std::size_t lastQuote = line.rfind('"');
  // The shortest match, `Link: "" ""`, has its last quote at index 10, which is 7 + 3. The check
  // also keeps the subtraction below from wrapping around.
  if (lastQuote < kPrefix.size() + kBetween.size()) return std::nullopt;
  // The last `" "` that ends at or before the last quote.
  const std::size_t between = line.rfind(kBetween, lastQuote - kBetween.size());
  // A separator at index 6 would use the opening quote twice, as in `Link: " "A"`, and leave no
  // first name to cut out.
  if (between == std::string_view::npos || between < kPrefix.size()) return std::nullopt;
  const std::size_t secondStart = between + kBetween.size();
  return LinkNames{line.substr(kPrefix.size(), between - kPrefix.size()),
                   line.substr(secondStart, lastQuote - secondStart)};
}

// After a failed start only that one digit run is skipped, since the next run may begin the
// triple: "1,2 3,4,5" fails at 1 and at 2, then matches from 3.
std::optional<CoordinateDigits> findCoordinates(std::string_view line) {
  std::size_t pos = 0;
  while (pos < line.size()) {
    if (!isDigit(line[pos])) {
      ++pos;
      continue;
    }
    // Starting inside this digit run cannot succeed where its start failed: the run ends at the
    // same place either way.
    if (auto found = coordinatesAt(line, pos)) return found;
    pos += digitRun(line, pos);
  }
  return std::nullopt;
}

// The offsets come from pointer differences, so `found` must view into this same `line`. In
// "(-3,7,2)" the triple starts at index 2 and the minus sign before it gives true; a triple at
// either edge of the line has no neighbour there.
bool touchesNumberText(std::string_view line, const CoordinateDigits& found) {
  const std::size_t start = static_cast<std::size_t>(found.x.data() - line.data());
  const std::size_t end = static_cast<std::size_t>(found.z.data() - line.data()) + found.z.size();
  return (start > 0 && mayContinueANumber(line[start - 1])) ||
         (end < line.size() && mayContinueANumber(line[end]));
}

std::optional<std::string_view> matchStarCountLine(std::string_view line) {
  constexpr std::string_view kPrefix = "Number of Stars: ";
  if (!line.starts_with(kPrefix)) return std::nullopt;
  const std::size_t digits = digitRun(line, kPrefix.size());
  if (digits == 0) return std::nullopt;
  return line.substr(kPrefix.size(), digits);
}

// No label is the beginning of another, so the order of the table does not affect the result.
// Blanks inside a label must be single: "Number  of Stars:" with two gives kNone.
LineLabel labelOf(std::string_view line) {
  struct Labelled {
    std::string_view word;
    LineLabel label;
  };
  static constexpr Labelled kLabels[] = {{"link", LineLabel::kLink},
                                         {"coordinates", LineLabel::kCoordinates},
                                         {"number of stars", LineLabel::kStarCount},
                                         {"spectral types", LineLabel::kSpectralTypes}};
  const std::string_view text = skipBlanks(line);
  for (const Labelled& each : kLabels) {
    const auto rest = afterWordInAnyCase(text, each.word);
    if (rest && skipBlanks(*rest).starts_with(':')) return each.label;
  }
  return LineLabel::kNone;
}

std::optional<std::vector<std::string_view>> matchSpectralTypesLine(std::string_view line) {
  constexpr std::string_view kPrefix = "Spectral Types:";
  constexpr std::string_view kSeparator = ", ";
  if (!line.starts_with(kPrefix)) return std::nullopt;
  std::string_view rest = skipWhitespace(line.substr(kPrefix.size()));
  std::vector<std::string_view> pieces;
  // "M0, , K0III" is cut into "M0", "" and "K0III", while "M0,K0III" stays one piece because the
  // separator includes the blank.
  for (std::size_t cut = rest.find(kSeparator); cut != std::string_view::npos;
       cut = rest.find(kSeparator)) {
    pieces.push_back(rest.substr(0, cut));
    rest.remove_prefix(cut + kSeparator.size());
  }
  pieces.push_back(rest);
  return pieces;
}

}  // namespace corv
