/*
 * Reads a sector from a JSON document, streamed from a file or held in memory, and adds its
 * systems and jumps to the caller's lists. Both loaders wrap their input in a RapidJSON stream and
 * give readSector two helpers: one tells the real end of the input, the other turns a byte offset
 * into a position for error messages. The reader feeds its events to a SectorJsonHandler, and the
 * lists change only once the whole document has been parsed without error.
 */
#include "sectordata/load_json.h"

#include <fmt/format.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cctype>
#include <iterator>
#include <ostream>

#include "common/error.h"
#include "sectordata/json_file_stream.h"
#include "sectordata/json_sector_handler.h"
#include "sectordata/utf8_check.h"

namespace corv {
namespace {

// Numbers as text: integers are checked and converted here, and any number of digits is met
// with a clear message instead of a silent rounding.
constexpr unsigned kParseFlags =
    rapidjson::kParseValidateEncodingFlag | rapidjson::kParseNumbersAsStringsFlag;

// Serves a file that does not open as well as one whose reading fails partway, so both reach the
// caller as kCannotOpenInput.
[[noreturn]] void cannotOpen(const std::string& fName, const std::string& whyNot,
                             std::ostream& diagnostics) {
  diagnostics << "Unable to open file\n";
  throw Error(Error::Kind::kCannotOpenInput,
              fmt::format("cannot open the input data file ({})", whyNot), {fName, {}});
}

// RapidJSON's messages are sentences ("Invalid value."); ours continue a line.
std::string clause(std::string_view sentence) {
  // "Invalid value." becomes "invalid value". For an empty sentence, or one of periods only,
  // find_last_not_of gives npos, and npos + 1 wraps to 0, which leaves an empty text; hence the
  // check before text[0] is changed.
  std::string text(sentence.substr(0, sentence.find_last_not_of('.') + 1));
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

// The line goes into the error's location and the column into its message. The input that follows
// the position passes through showInvalidUtf8 because the parse may have stopped at bytes that are
// not valid UTF-8.
[[noreturn]] void notJson(const std::string& fName, std::string_view problem,
                          const TextPosition& position) {
  throw Error(Error::Kind::kMalformedInput,
              fmt::format("not valid JSON: {} (column {})", clause(problem), position.column),
              {fName, position.line}, showInvalidUtf8(position.following));
}

// Reads the whole document from `stream`; `atEnd` tells whether the Reader's end (a '\0') was
// the input's end.
template <typename Stream, typename AtEnd>
JsonSector readSector(Stream& stream, AtEnd atEnd, const std::string& fName,
                      const MapParameters& param, RandomSource& random, std::ostream& diagnostics,
                      std::function<TextPosition(std::size_t)> locate) {
  SectorJsonHandler handler(fName, param, random, diagnostics,
                            {[&stream] { return stream.Tell(); }, locate});
  rapidjson::Reader reader;
  const rapidjson::ParseResult result = reader.Parse<kParseFlags>(stream, handler);
  // Must come before the look at `result`: when a handler stops the parse, RapidJSON reports only
  // that it was terminated, which would hide the handler's own failure.
  handler.rethrowFailure();
  if (result.IsError()) {
    notJson(fName, rapidjson::GetParseError_En(result.Code()), locate(result.Offset()));
  }
  // The Reader takes any '\0' after the root value for the end of the input. Without this check,
  // "{}" followed by a NUL byte and more text would pass as a complete document.
  if (!atEnd()) notJson(fName, "a NUL byte after the document", locate(stream.Tell()));
  return handler.take();
}

template <typename T>
void appendAll(std::vector<T>& to, std::vector<T>&& from) {
  // An empty list takes over the other's storage in one step; otherwise the records are moved one
  // by one behind those already there.
  if (to.empty()) {
    to = std::move(from);
    return;
  }
  to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

std::vector<StarSystem>& deliver(JsonSector&& sector, std::vector<StarSystem>& sysList,
                                 std::vector<Jump>& cList) {
  appendAll(sysList, std::move(sector.systems));
  appendAll(cList, std::move(sector.jumps));
  return sysList;
}

bool isJsonBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

// Decides by content, not by the file's name: blocks are read until the first byte that is not
// JSON white space. An empty, blank or unreadable file is not JSON, and neither is one that starts
// with '[', since a sector must be an object. The file is opened anew for loading, so nothing read
// here is lost to the parser.
bool isJsonSectorFile(const std::string& fName) {
  auto file = RegularFile::open(fName);
  if (!file) return false;
  char block[4096];
  for (;;) {
    const std::int64_t got = file->read(block, sizeof(block));
    if (got <= 0) return false;
    for (std::int64_t i = 0; i < got; ++i) {
      if (!isJsonBlank(block[i])) return block[i] == '{';
    }
  }
}

std::vector<StarSystem>& loadJsonSector(const std::string& fName, const MapParameters& param,
                                        RandomSource& random, std::ostream& diagnostics,
                                        std::vector<StarSystem>& sysList,
                                        std::vector<Jump>& cList) {
  std::string whyNot;
  auto file = RegularFile::open(fName, &whyNot);
  if (!file) cannotOpen(fName, whyNot, diagnostics);
  JsonFileStream stream(*file);
  const auto locate = [&fName](std::size_t offset) { return positionInFile(fName, offset); };
  try {
    JsonSector sector = readSector(
        stream, [&stream] { return stream.atEnd(); }, fName, param, random, diagnostics, locate);
    if (stream.readError()) cannotOpen(fName, *stream.readError(), diagnostics);
    return deliver(std::move(sector), sysList, cList);
  } catch (const Error&) {
    // A failed read ends the input early; that, not what it did to the document, is the cause.
    if (stream.readError()) cannotOpen(fName, *stream.readError(), diagnostics);
    throw;
  }
}

std::vector<StarSystem>& loadJsonSectorText(std::string_view text, const std::string& fName,
                                            const MapParameters& param, RandomSource& random,
                                            std::ostream& diagnostics,
                                            std::vector<StarSystem>& sysList,
                                            std::vector<Jump>& cList) {
  // MemoryStream yields '\0' past its last byte, so `text` needs no terminator. Comparing Tell()
  // with the size tells that end from a NUL byte inside the text.
  rapidjson::MemoryStream stream(text.data(), text.size());
  const auto locate = [text](std::size_t offset) { return positionIn(text, offset); };
  JsonSector sector = readSector(
      stream, [&stream, &text] { return stream.Tell() == text.size(); }, fName, param, random,
      diagnostics, locate);
  return deliver(std::move(sector), sysList, cList);
}

}  // namespace corv
