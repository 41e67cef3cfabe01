/*
 * Loads a sector file into the caller's lists of systems and jumps. The file is read whole, its
 * encoding is checked, and its content decides between the JSON reader and the data file reader.
 * The latter parses into a sector of its own, checks that it can be drawn and delivers it last, so
 * a refused text adds nothing to the lists.
 */
#include "sectordata/datafile/load_data.h"

#include <fmt/format.h>

#include <iterator>
#include <ostream>

#include "common/error.h"
#include "common/whole_file.h"
#include "sectordata/datafile/sector_parser.h"
#include "sectordata/json/load_json.h"
#include "sectordata/loaded_sector.h"
#include "sectordata/sector_checks.h"
#include "sectordata/text_encoding.h"

namespace corv {
namespace {

bool isLineEnd(char c) {
  return c == '\n' || c == '\r';
}

// The warning for a text whose last line, line `lastLine`, has no line end; empty when it has
// one, or when that line is blank and so cannot have lost anything.
std::string cutShortWarning(std::string_view text, const std::string& fName,
                            std::uint64_t lastLine) {
  if (text.empty() || isLineEnd(text.back())) return {};
  // Walks back to just after the previous line end, or to 0 when the text is a single line.
  std::size_t start = text.size();
  while (start > 0 && !isLineEnd(text[start - 1]))
    --start;
  const std::string_view line = text.substr(start);
  if (line.find_first_not_of(" \t") == std::string_view::npos) return {};
  // In the form of an error, so that it reads like one and is shortened like one.
  return Error(Error::Kind::kMalformedInput,
               "the last line has no line end, so the file may have been cut short there",
               {fName, lastLine}, std::string(line))
      .what();
}

}  // namespace

std::vector<StarSystem>& loadData(const std::string& fName, const MapParameters& param,
                                  RandomSource& random, std::ostream& diagnostics,
                                  std::vector<StarSystem>& sysList, std::vector<Jump>& cList,
                                  std::string* warning, const ProgressFn& progress,
                                  SectorNotes* notes, FactionList* factions) {
  std::string whyNot;
  auto text = readWholeFile(fName, &whyNot);
  // Has to throw, because `text` is dereferenced right after it.
  if (!text) cannotOpenInput(fName, whyNot, diagnostics);
  // Stands before the JSON test so that both kinds of file are checked.
  refuseUtf16AndUtf32(text->view(), fName);
  if (looksLikeJson(text->view()))
    return loadJsonFileText(*text, fName, param, random, diagnostics, sysList, cList, progress,
                            notes, factions);
  return loadDataText(text->view(), fName, param, random, diagnostics, sysList, cList, warning,
                      progress);
}

std::vector<StarSystem>& loadDataText(std::string_view text, const std::string& fName,
                                      const MapParameters& param, RandomSource& random,
                                      std::ostream& diagnostics, std::vector<StarSystem>& sysList,
                                      std::vector<Jump>& cList, std::string* warning,
                                      const ProgressFn& progress) {
  // Repeated here for callers that pass a text directly instead of coming through loadData.
  refuseUtf16AndUtf32(text, fName);
  // Left in place, the mark would stand before "Name:" on the first line, which matches only at
  // the start of a line.
  text.remove_prefix(utf8ByteOrderMarkLength(text));
  ReadProgress told(progress, text.size());
  ParsedSector sector = parseSectorData(text, fName, param, random, diagnostics, &told);
  refuseUndrawable(sector, fName, &told);
  told.finished();
  // Set only once parsing and checks have passed, so a refused file leaves the caller's string as
  // it was.
  if (warning != nullptr) *warning = cutShortWarning(text, fName, sector.lineCount);
  return deliverSector(std::move(sector.systems), std::move(sector.jumps), sysList, cList);
}

}  // namespace corv
