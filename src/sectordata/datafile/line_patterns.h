// The line forms of a sector data file, each matched by hand.
//
// Every matcher takes one line without its line end and returns views into that line, or
// nullopt when the line is not of its form. "Whitespace" is ASCII: blank, tab, vertical tab,
// form feed (a line holds no carriage return or line feed). Matchers never convert numbers:
// they return the digits, and the caller decides what fits.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace corv {

// "Name:" at the start of the line: the rest after the run of whitespace that follows the colon
// (trailing blanks stay). "Name:" elsewhere, " Name:" and "name:" do not match.
std::optional<std::string_view> matchNameLine(std::string_view line);

struct LinkNames {
  std::string_view first;
  std::string_view second;
};

// `Link: "<first>" "<second>"` at the start of the line, both names taken greedily: the second
// ends at the last double quote of the line, the first at the last `" "` that still has a double
// quote after it. Whatever follows the last double quote is ignored.
std::optional<LinkNames> matchLinkLine(std::string_view line);

struct CoordinateDigits {
  std::string_view x;  // one or more digits
  std::string_view y;  // one or more digits
  std::string_view z;  // any number of minus signs, then one or more digits
};

// The first place anywhere in the line where digits, a comma, digits, a comma, any number of
// minus signs and digits follow each other. Each digit run is taken whole, so a minus sign just
// before x is not part of the match.
std::optional<CoordinateDigits> findCoordinates(std::string_view line);

// Whether the triple `found`, which findCoordinates returned for `line`, has directly before or
// after it a character that a written number could go on with: a sign, a decimal point, a comma,
// an ASCII letter, digit or underscore, or any byte outside ASCII (a minus sign or digit of
// another script). The triple is then part of something longer, such as "-3", "3.5", "0x10" or a
// fourth coordinate, and its numbers are not the ones written.
bool touchesNumberText(std::string_view line, const CoordinateDigits& found);

// "Number of Stars: " (exactly one blank) at the start of the line, then one or more digits:
// those digits. Whatever follows them is ignored.
std::optional<std::string_view> matchStarCountLine(std::string_view line);

// The record lines a hand edit may have spoilt, told by their labels alone.
enum class LineLabel { kNone, kLink, kCoordinates, kStarCount, kSpectralTypes };

// The label the line begins with: "Link", "Coordinates", "Number of Stars" or "Spectral Types",
// in any case, after any blanks and tabs, followed by any blanks and tabs and a colon. So
// " link :" is kLink, while "Linked:" and "Coordinates (1,2,3)" are kNone.
LineLabel labelOf(std::string_view line);

// "Spectral Types:" at the start of the line: the rest after the run of whitespace that follows
// the colon, cut at every ", ". An empty piece is kept as a type; an empty rest gives one empty
// piece.
std::optional<std::vector<std::string_view>> matchSpectralTypesLine(std::string_view line);

}  // namespace corv
