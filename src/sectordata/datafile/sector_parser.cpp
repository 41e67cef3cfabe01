#include "sectordata/datafile/sector_parser.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <ostream>

#include "common/error.h"
#include "common/huge_block.h"
#include "sectordata/datafile/line_patterns.h"
#include "sectordata/datafile/text_lines.h"

namespace corv {
namespace {

// The decimal integer `text` (an optional minus sign, then digits), or nullopt when it does not
// fit 64 bits or has any other form, such as a second minus sign.
std::optional<std::int64_t> parseInteger(std::string_view text) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

// Spaces and tabs only, or nothing.
bool isBlank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

// How many lines begin with `prefix`: at least as many as the records they start.
std::size_t countLinesStartingWith(std::string_view text, std::string_view prefix) {
  std::size_t count = 0;
  for (std::size_t at = text.find(prefix); at != std::string_view::npos;
       at = text.find(prefix, at + 1)) {
    if (at == 0 || text[at - 1] == '\n' || text[at - 1] == '\r') ++count;
  }
  return count;
}

// The shortest texts of a whole system block ("Name:", "0,0,0", "Number of Stars: 0" and
// "Spectral Types:" with three line ends) and of a link line.
constexpr std::size_t kShortestBlock = 46;
constexpr std::size_t kShortestLink = std::string_view("Link: \"\" \"\"").size();

class SectorParser {
 public:
  SectorParser(std::string_view text, const std::string& fName, const MapParameters& param,
               RandomSource& random, std::ostream& diagnostics, ReadProgress* progress)
      : lines_(text),
        textBytes_(text.size()),
        fName_(fName),
        param_(param),
        random_(random),
        diagnostics_(diagnostics),
        progress_(progress) {}

  ParsedSector run() {
    refuseUnlessSectorData();
    reserveRecords();
    while (const auto line = lines_.next()) {
      if (const auto name = matchNameLine(*line)) {
        readSystemBlock(*line, *name);
      } else if (const auto link = matchLinkLine(*line)) {
        sector_.jumps.push_back({std::string(link->first), std::string(link->second)});
        sector_.jumpLines.push_back(lines_.lineNumber());
      } else {
        refuseSpoiltRecordLine(*line);
        diagnostics_ << "No Match (line " << lines_.lineNumber() << ")\n";
      }
      if (progress_ != nullptr) progress_->parsed(textBytes_ - lines_.rest().size());
    }
    sector_.lineCount = lines_.lineNumber();
    return std::move(sector_);
  }

 private:
  // Growing the lists of a large file piece by piece would move every record several times.
  void reserveRecords() {
    const std::string_view text = lines_.rest();
    const std::size_t blocks =
        std::min(countLinesStartingWith(text, "Name:"), text.size() / kShortestBlock + 1);
    sector_.systems.reserve(blocks);
    adviseHugePages(sector_.systems.data(), blocks * sizeof(StarSystem));
    sector_.systemLines.reserve(blocks);
    const std::size_t links =
        std::min(countLinesStartingWith(text, "Link: \""), text.size() / kShortestLink + 1);
    sector_.jumps.reserve(links);
    adviseHugePages(sector_.jumps.data(), links * sizeof(Jump));
    sector_.jumpLines.reserve(links);
  }

  // Any text loads, each unknown line giving "No Match"; a file of another kind (a map, a note, a
  // file in another encoding) would load as an empty sector and be written over by it. So a text
  // with something in it must hold at least one line of the format.
  void refuseUnlessSectorData() const {
    LineCursor lines(lines_.rest());
    std::optional<std::string_view> firstText;
    std::uint64_t firstTextLine = 0;
    while (const auto line = lines.next()) {
      if (matchNameLine(*line) || matchLinkLine(*line) || labelOf(*line) != LineLabel::kNone)
        return;
      if (!firstText && !isBlank(*line)) {
        firstText = *line;
        firstTextLine = lines.lineNumber();
      }
    }
    if (!firstText) return;
    // A line of a binary file can be the whole file; the message shows its start only.
    constexpr std::size_t kShownBytes = 200;
    throw Error(Error::Kind::kMalformedInput,
                "not a sector data file: no line is a system (\"Name: ...\") or a link "
                "(\"Link: ...\")",
                {fName_, firstTextLine}, std::string(firstText->substr(0, kShownBytes)));
  }

  // A line that is neither a name line nor a link line, but carries the label of a record line.
  void refuseSpoiltRecordLine(std::string_view line) const {
    switch (labelOf(line)) {
      case LineLabel::kNone:
        return;
      case LineLabel::kLink:
        malformed("not a link line, which reads Link: \"NAME\" \"NAME\"", line);
      case LineLabel::kCoordinates:
      case LineLabel::kStarCount:
      case LineLabel::kSpectralTypes:
        malformed(
            "a line of a system block outside any block (a block begins with a line "
            "\"Name: NAME\" right before its coordinates; is that line misspelt or missing?)",
            line);
    }
  }

  void readSystemBlock(std::string_view nameLine, std::string_view name) {
    StarSystem system(param_, random_, diagnostics_);
    system.name = name;
    const std::uint64_t nameLineNumber = lines_.lineNumber();
    SystemLines where;
    where.name = nameLineNumber;

    const std::string_view coordinates = blockLine(nameLine, nameLineNumber);
    where.coordinates = lines_.lineNumber();
    readCoordinates(coordinates, system);

    const std::string_view starCount = blockLine(nameLine, nameLineNumber);
    where.starCount = lines_.lineNumber();
    system.nStars = readStarCount(starCount);

    const std::string_view spectralTypes = blockLine(nameLine, nameLineNumber);
    where.spectralTypes = lines_.lineNumber();
    const auto types = matchSpectralTypesLine(spectralTypes);
    if (!types) malformed("expected a line \"Spectral Types: ...\"", spectralTypes);
    system.stars.assign(types->begin(), types->end());

    skipBlankLine();
    sector_.systems.push_back(std::move(system));
    sector_.systemLines.push_back(where);
  }

  // A block ends in an empty line, which is dropped. Any other line after it is left to be read
  // on its own, so a file without blank lines or with a link right after a block loses nothing.
  void skipBlankLine() {
    const auto line = lines_.peek();
    if (line && isBlank(*line)) lines_.next();
  }

  // The next line of the block that starts at the name line.
  std::string_view blockLine(std::string_view nameLine, std::uint64_t nameLineNumber) {
    const auto line = lines_.next();
    if (!line) {
      throw Error(Error::Kind::kMalformedInput,
                  "the file ends before this system block is complete", {fName_, nameLineNumber},
                  std::string(nameLine));
    }
    return *line;
  }

  void readCoordinates(std::string_view line, StarSystem& system) {
    const auto digits = findCoordinates(line);
    if (!digits) malformed("expected a coordinate triple such as (1,2,-3)", line);
    if (touchesNumberText(line, *digits)) {
      malformed("a sign, decimal point, comma, letter or digit touches the coordinate triple",
                line);
    }
    const auto x = parseInteger(digits->x);
    const auto y = parseInteger(digits->y);
    const auto z = parseInteger(digits->z);
    if (!x || !y) malformed("a coordinate does not fit a 64-bit integer", line);
    if (!z) malformed("z has more than one minus sign or does not fit a 64-bit integer", line);
    system.x = *x;
    system.y = *y;
    system.z = *z;
    system.mapPos = {*x, *y};
  }

  std::int64_t readStarCount(std::string_view line) {
    const auto digits = matchStarCountLine(line);
    if (!digits) malformed("expected a line \"Number of Stars: <digits>\"", line);
    const auto count = parseInteger(*digits);
    if (!count) malformed("the star count does not fit a 64-bit integer", line);
    return *count;
  }

  [[noreturn]] void malformed(const char* message, std::string_view line) const {
    throw Error(Error::Kind::kMalformedInput, message, {fName_, lines_.lineNumber()},
                std::string(line));
  }

  LineCursor lines_;
  std::size_t textBytes_;
  const std::string& fName_;
  const MapParameters& param_;
  RandomSource& random_;
  std::ostream& diagnostics_;
  ReadProgress* progress_;
  ParsedSector sector_;
};

}  // namespace

ParsedSector parseSectorData(std::string_view text, const std::string& fName,
                             const MapParameters& param, RandomSource& random,
                             std::ostream& diagnostics, ReadProgress* progress) {
  return SectorParser(text, fName, param, random, diagnostics, progress).run();
}

}  // namespace corv
