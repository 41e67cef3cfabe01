#include "sectordata/json/load_json.h"

#include <fmt/format.h>
#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>

#include "common/error.h"
#include "common/utf8_check.h"
#include "common/whole_file.h"
#include "sectordata/json/json_input.h"
#include "sectordata/json/json_sector_handler.h"
#include "sectordata/loaded_sector.h"
#include "sectordata/text_encoding.h"

namespace corv {
namespace {

// In situ: strings and numbers are read where they stand in the text, which is changed on the
// way. (Reading into RapidJSON's own stack instead runs into undefined pointer arithmetic in the
// packaged version on its first string.) Numbers as text: integers are checked and converted
// here, and any number of digits gets a clear message instead of a silent rounding.
constexpr unsigned kParseFlags = rapidjson::kParseInsituFlag |
                                 rapidjson::kParseValidateEncodingFlag |
                                 rapidjson::kParseNumbersAsStringsFlag;

// RapidJSON's messages are sentences ("Invalid value."); ours continue a line.
std::string clause(std::string_view sentence) {
  std::string text(sentence.substr(0, sentence.find_last_not_of('.') + 1));
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

[[noreturn]] void notJson(const std::string& fName, std::string_view problem,
                          const TextPosition& position) {
  throw Error(Error::Kind::kMalformedInput,
              fmt::format("not valid JSON: {} (column {})", clause(problem), position.column),
              {fName, position.line}, showInvalidUtf8(position.following));
}

// The packaged Reader, checking the UTF-8 of a string in situ, takes up to three bytes past the end
// of a sequence cut short by the end of the text; so many '\0' bytes follow the text, and the
// first of them ends it.
constexpr std::size_t kEndPadding = 4;

// Reads the document in `text`, followed by kEndPadding '\0' bytes; the text is changed.
// `locate` finds offsets in the text as it was.
JsonSector readSector(char* text, std::size_t size, const std::string& fName,
                      const MapParameters& param, RandomSource& random, std::ostream& diagnostics,
                      const std::function<TextPosition(std::size_t)>& locate,
                      const FactionList* earlier, ReadProgress* progress = nullptr) {
  rapidjson::InsituStringStream stream(text);
  SectorJsonHandler handler(fName, param, random, diagnostics,
                            {[&stream] { return stream.Tell(); }, locate}, progress);
  handler.reserveFor(std::string_view(text, size));
  handler.joinFactionsOf(earlier);
  rapidjson::Reader reader;
  const rapidjson::ParseResult result = reader.Parse<kParseFlags>(stream, handler);
  handler.rethrowFailure();
  if (result.IsError()) {
    notJson(fName, rapidjson::GetParseError_En(result.Code()), locate(result.Offset()));
  }
  // The Reader takes a '\0' for the end.
  if (stream.Tell() != size) {
    notJson(fName, "a NUL byte after the document", locate(stream.Tell()));
  }
  JsonSector sector = handler.take();
  if (progress != nullptr) progress->finished();
  return sector;
}

// `held`'s factions for the first `heldSystems` systems, then `read`'s for the `readSystems`
// after them; a faction of `read` named as one of `held` is that one (the reading checked that
// they are equal).
FactionList joinedFactions(const FactionList& held, std::size_t heldSystems,
                           const FactionList& read, std::size_t readSystems) {
  FactionList joined(heldSystems + readSystems);
  for (std::size_t id = 1; id <= held.count(); ++id)
    joined.add(held.faction(static_cast<FactionId>(id)));
  for (std::size_t system = 0; system < std::min(heldSystems, held.systemCount()); ++system) {
    if (const FactionId member = held.membership()[system]; member != kNoFaction)
      joined.assign(system, member);
  }
  std::vector<FactionId> joinedId(read.count() + 1, kNoFaction);
  for (std::size_t id = 1; id <= read.count(); ++id) {
    const Faction& faction = read.faction(static_cast<FactionId>(id));
    const std::optional<FactionId> same = joined.find(faction.name);
    joinedId[id] = same ? *same : joined.add(faction);
  }
  for (std::size_t system = 0; system < read.systemCount(); ++system) {
    if (const FactionId member = read.membership()[system]; member != kNoFaction)
      joined.assign(heldSystems + system, joinedId[member]);
  }
  return joined;
}

std::vector<StarSystem>& deliver(JsonSector&& sector, std::vector<StarSystem>& sysList,
                                 std::vector<Jump>& cList, SectorNotes* notes,
                                 FactionList* factions) {
  // Made before anything is handed over, so that nothing changes when it fails.
  if (factions != nullptr && (!factions->empty() || !sector.factions.empty())) {
    if (sysList.empty() && factions->empty()) {
      *factions = std::move(sector.factions);
    } else {
      *factions = joinedFactions(*factions, sysList.size(), sector.factions, sector.systems.size());
    }
  }
  if (notes != nullptr && notes->empty() && sysList.empty()) {
    *notes = std::move(sector.notes);
  } else if (notes != nullptr) {
    // Indices in the caller's list, after the systems it holds already.
    for (const auto& [system, systemNotes] : sector.notes)
      notes->set(sysList.size() + system, systemNotes);
  }
  return deliverSector(std::move(sector.systems), std::move(sector.jumps), sysList, cList);
}

}  // namespace

std::vector<StarSystem>& loadJsonSector(const std::string& fName, const MapParameters& param,
                                        RandomSource& random, std::ostream& diagnostics,
                                        std::vector<StarSystem>& sysList, std::vector<Jump>& cList,
                                        SectorNotes* notes, FactionList* factions) {
  std::string whyNot;
  auto text = readWholeFile(fName, &whyNot);
  if (!text) cannotOpenInput(fName, whyNot, diagnostics);
  return loadJsonFileText(*text, fName, param, random, diagnostics, sysList, cList, {}, notes,
                          factions);
}

std::vector<StarSystem>& loadJsonFileText(FileText& text, const std::string& fName,
                                          const MapParameters& param, RandomSource& random,
                                          std::ostream& diagnostics,
                                          std::vector<StarSystem>& sysList,
                                          std::vector<Jump>& cList, const ProgressFn& progress,
                                          SectorNotes* notes, FactionList* factions) {
  refuseUtf16AndUtf32(text.view(), fName);
  const std::size_t size = text.view().size();
  const std::size_t mark = utf8ByteOrderMarkLength(text.view());
  if (text.room() < kEndPadding) text.reserve(size + kEndPadding);
  std::memset(text.end(), 0, kEndPadding);
  // Decoded strings overwrite the text; positions for messages come from the file itself.
  const auto locate = [&fName, mark](std::size_t offset) {
    return positionInFile(fName, offset + mark);
  };
  ReadProgress told(progress, size - mark);
  return deliver(readSector(text.end() - size + mark, size - mark, fName, param, random,
                            diagnostics, locate, factions, &told),
                 sysList, cList, notes, factions);
}

std::vector<StarSystem>& loadJsonSectorText(std::string_view text, const std::string& fName,
                                            const MapParameters& param, RandomSource& random,
                                            std::ostream& diagnostics,
                                            std::vector<StarSystem>& sysList,
                                            std::vector<Jump>& cList, SectorNotes* notes,
                                            FactionList* factions) {
  refuseUtf16AndUtf32(text, fName);
  const std::size_t mark = utf8ByteOrderMarkLength(text);
  std::string copy(text.substr(mark));
  copy.append(kEndPadding, '\0');
  const auto locate = [text, mark](std::size_t offset) { return positionIn(text, offset + mark); };
  return deliver(readSector(copy.data(), text.size() - mark, fName, param, random, diagnostics,
                            locate, factions),
                 sysList, cList, notes, factions);
}

}  // namespace corv
