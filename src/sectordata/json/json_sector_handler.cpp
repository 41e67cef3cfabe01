// The Reader's side of the handler: its events guarded so that no exception reaches it, the room
// taken ahead for the records, and the place and errors that messages name.
#include "sectordata/json/json_sector_handler.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "common/error.h"
#include "common/huge_block.h"
#include "sectordata/json/json_members.h"

namespace corv {

using namespace sector_json;

SectorJsonHandler::SectorJsonHandler(const std::string& fName, const MapParameters& param,
                                     RandomSource& random, std::ostream& diagnostics,
                                     JsonInputPlace input, ReadProgress* progress)
    : fName_(fName),
      param_(param),
      random_(random),
      diagnostics_(diagnostics),
      input_(std::move(input)),
      progress_(progress) {}

SectorJsonHandler::~SectorJsonHandler() = default;

template <typename Step>
bool SectorJsonHandler::guarded(Step step) {
  try {
    step();
    return true;
  } catch (...) {
    // The Reader is C++ but was not written for exceptions; it is stopped by returning false.
    failure_ = std::current_exception();
    return false;
  }
}

bool SectorJsonHandler::Null() {
  return guarded([&] { onValue(ValueType::kNull, "null"); });
}

bool SectorJsonHandler::Bool(bool b) {
  return guarded([&] {
    onValue(ValueType::kBool, b ? "true" : "false");
    if (field_ == Field::kHidden) faction_.hidden = b;
    field_ = Field::kNone;
  });
}

bool SectorJsonHandler::RawNumber(const Ch* str, SizeType length, bool) {
  return guarded([&] { onNumber(std::string_view(str, length)); });
}

bool SectorJsonHandler::String(const Ch* str, SizeType length, bool) {
  return guarded([&] { onString(std::string_view(str, length)); });
}

bool SectorJsonHandler::StartObject() {
  return guarded([&] { onStartObject(); });
}

bool SectorJsonHandler::Key(const Ch* str, SizeType length, bool) {
  return guarded([&] { onKey(std::string_view(str, length)); });
}

bool SectorJsonHandler::EndObject(SizeType) {
  return guarded([&] { onEndObject(); });
}

bool SectorJsonHandler::StartArray() {
  return guarded([&] { onStartArray(); });
}

bool SectorJsonHandler::EndArray(SizeType) {
  return guarded([&] { onEndArray(); });
}

bool SectorJsonHandler::unexpectedNumber() {
  return guarded([&] {
    throw Error(Error::Kind::kMalformedInput, "a number was not read as text", {fName_, {}});
  });
}

void SectorJsonHandler::reserveFor(std::string_view text) {
  // Every record is an object: there are no more of either than braces, nor than the shortest
  // records fit in the text ({"name":"","x":0,"y":0,"z":0,"stars":["G2"]} and {"from":"","to":""}).
  constexpr std::size_t kShortestSystem = 45;
  constexpr std::size_t kShortestJump = 20;
  std::size_t objects = 0;
  for (const char* at = text.data();
       (at = static_cast<const char*>(std::memchr(at, '{', text.size() - (at - text.data())))) !=
       nullptr;
       ++at)
    ++objects;
  const std::size_t systems = std::min(objects, text.size() / kShortestSystem + 1);
  const std::size_t jumps = std::min(objects, text.size() / kShortestJump + 1);
  sector_.systems.reserve(systems);
  adviseHugePages(sector_.systems.data(), systems * sizeof(StarSystem));
  sector_.jumps.reserve(jumps);
  adviseHugePages(sector_.jumps.data(), jumps * sizeof(Jump));
  jumpOffsets_.reserve(jumps);
  // Notes are fewer bytes than the text, and at most one entry per system: room for both, whose
  // pages cost memory only as the notes fill them, spares the copies of a growing block.
  if (text.find("\"notes\"") != std::string_view::npos) sector_.notes.reserve(systems, text.size());
}

void SectorJsonHandler::rethrowFailure() const {
  if (failure_) std::rethrow_exception(failure_);
}

bool SectorJsonHandler::complete() const {
  return place_ == Place::kDone && !failure_;
}

std::string SectorJsonHandler::path(bool withField) const {
  const std::size_t system = sector_.systems.size();
  std::string text;
  switch (place_) {
    case Place::kStart:
    case Place::kDone:
      return "the document";
    case Place::kRoot:
      if (!withField || field_ == Field::kNone) return "the document";
      return std::string(memberOf(place_, field_).key);
    case Place::kParameters:
      text = "parameters";
      break;
    case Place::kSystems:
      return fmt::format("systems[{}]", system);
    case Place::kSystem:
      text = fmt::format("systems[{}]", system);
      break;
    case Place::kNotes:
      text = fmt::format("systems[{}].notes", system);
      break;
    case Place::kStars:
      return fmt::format("systems[{}].stars[{}]", system, system_->stars.size());
    case Place::kJumps:
      return fmt::format("jumps[{}]", sector_.jumps.size());
    case Place::kJump:
      text = fmt::format("jumps[{}]", sector_.jumps.size());
      break;
    case Place::kFactions:
      return fmt::format("factions[{}]", factions_.size());
    case Place::kFaction:
      text = fmt::format("factions[{}]", factions_.size());
      break;
  }
  if (withField && field_ != Field::kNone) {
    text += '.';
    text += memberOf(place_, field_).key;
  }
  return text;
}

void SectorJsonHandler::fail(bool refused, const std::string& message, std::string value) const {
  failAt(input_.offset(), refused, message, std::move(value));
}

void SectorJsonHandler::failAt(std::size_t offset, bool refused, const std::string& message,
                               std::string value) const {
  const TextPosition position = input_.locate(offset);
  throw Error(refused ? Error::Kind::kRefusedInput : Error::Kind::kMalformedInput,
              fmt::format("{} (column {})", message, position.column), {fName_, position.line},
              std::move(value));
}

}  // namespace corv
