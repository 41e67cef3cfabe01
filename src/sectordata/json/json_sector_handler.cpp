#include "sectordata/json/json_sector_handler.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <span>
#include <utility>

#include "common/error.h"
#include "common/flat_map.h"
#include "common/huge_block.h"
#include "common/utf8_check.h"
#include "sectordata/json/json_format.h"
#include "stars/drawable.h"
#include "stars/star_types.h"
#include "stars/system_name_rule.h"
#include "stars/system_notes.h"

namespace corv {
namespace {

using Place = SectorJsonHandler::Place;
using Field = SectorJsonHandler::Field;

using ValueType = SectorJsonHandler::ValueType;

struct Member {
  std::string_view key;
  Field field;
  ValueType type;
  bool required;
};

constexpr Member kRootMembers[] = {
    {"format", Field::kFormat, ValueType::kString, true},
    {"version", Field::kVersion, ValueType::kInteger, true},
    {"parameters", Field::kParameters, ValueType::kObject, false},
    {"systems", Field::kSystems, ValueType::kArray, true},
    {"jumps", Field::kJumps, ValueType::kArray, true},
    {"factions", Field::kFactions, ValueType::kArray, false},
};
constexpr Member kParameterMembers[] = {
    {"width", Field::kWidth, ValueType::kInteger, true},
    {"height", Field::kHeight, ValueType::kInteger, true},
    {"minZ", Field::kMinZ, ValueType::kInteger, true},
    {"maxZ", Field::kMaxZ, ValueType::kInteger, true},
    {"stellarDensity", Field::kStellarDensity, ValueType::kNumber, true},
    {"scale", Field::kScale, ValueType::kNumber, true},
    {"printZ", Field::kPrintZ, ValueType::kBool, true},
};
constexpr Member kSystemMembers[] = {
    {"name", Field::kName, ValueType::kString, true},
    {"x", Field::kX, ValueType::kInteger, true},
    {"y", Field::kY, ValueType::kInteger, true},
    {"z", Field::kZ, ValueType::kInteger, true},
    {"stars", Field::kStars, ValueType::kArray, true},
    {"habitable", Field::kHabitable, ValueType::kBool, false},
    {"notes", Field::kNotes, ValueType::kObject, false},
    {"faction", Field::kFaction, ValueType::kString, false},
};
constexpr Member kNoteMembers[] = {
    {"gm", Field::kGameMasterNote, ValueType::kString, false},
    {"players", Field::kPlayersNote, ValueType::kString, false},
};
constexpr Member kFactionMembers[] = {
    {"name", Field::kFactionName, ValueType::kString, true},
    {"colour", Field::kColour, ValueType::kString, true},
    {"reach", Field::kReach, ValueType::kInteger, false},
    {"hidden", Field::kHidden, ValueType::kBool, false},
};
constexpr Member kJumpMembers[] = {
    {"from", Field::kFrom, ValueType::kString, true},
    {"to", Field::kTo, ValueType::kString, true},
    {"distance", Field::kDistance, ValueType::kInteger, false},
};

std::span<const Member> membersOf(Place place) {
  switch (place) {
    case Place::kRoot:
      return kRootMembers;
    case Place::kParameters:
      return kParameterMembers;
    case Place::kSystem:
      return kSystemMembers;
    case Place::kNotes:
      return kNoteMembers;
    case Place::kJump:
      return kJumpMembers;
    case Place::kFaction:
      return kFactionMembers;
    default:
      return {};
  }
}

const Member& memberOf(Place place, Field field) {
  for (const Member& member : membersOf(place)) {
    if (member.field == field) return member;
  }
  return kRootMembers[0];  // not reached: a value in an object always follows its key
}

// The members seen in an object are bits of one word.
static_assert(static_cast<unsigned>(Field::kHidden) < 32);

std::uint32_t bit(Field field) {
  return std::uint32_t{1} << static_cast<unsigned>(field);
}

const char* described(ValueType type) {
  switch (type) {
    case ValueType::kString:
      return "a string";
    case ValueType::kInteger:
      return "an integer";
    case ValueType::kNumber:
      return "a number";
    case ValueType::kBool:
      return "true or false";
    case ValueType::kObject:
      return "an object";
    case ValueType::kArray:
      return "an array";
    case ValueType::kNull:
      return "null";
  }
  return "a value";
}

bool accepts(ValueType expected, ValueType given) {
  return expected == given || (expected == ValueType::kInteger && given == ValueType::kNumber);
}

bool isIntegerText(std::string_view text) {
  return text.find_first_of(".eE") == std::string_view::npos;
}

// Line breaks shown as "\r" and "\n", so that a message stays on one line.
std::string oneLine(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    if (c == '\n') {
      shown += "\\n";
    } else if (c == '\r') {
      shown += "\\r";
    } else {
      shown += c;
    }
  }
  return shown;
}

}  // namespace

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

void SectorJsonHandler::onValue(ValueType given, std::string_view shown) {
  ValueType expected = ValueType::kObject;
  switch (place_) {
    case Place::kStart:
    case Place::kSystems:
    case Place::kJumps:
    case Place::kFactions:
      break;
    case Place::kStars:
      expected = ValueType::kString;
      break;
    default:
      expected = memberOf(place_, field_).type;
  }
  if (!accepts(expected, given)) {
    fail(false, fmt::format("{} must be {}", path(), described(expected)), oneLine(shown));
  }
}

void SectorJsonHandler::onString(std::string_view text) {
  onValue(ValueType::kString, text);
  // The Reader checks the UTF-8 of the text and pairs a high surrogate escape with a low one, but
  // turns a lone low one (\udc00) into bytes that are no UTF-8.
  if (!isValidUtf8(text)) {
    fail(false,
         fmt::format("not valid JSON: {} holds an unpaired surrogate escape (\\udc00 to \\udfff)",
                     path()),
         showInvalidUtf8(text));
  }
  if (place_ == Place::kStars) {
    if (!isSupportedSpecType(text)) {
      fail(true, fmt::format("{} is a spectral type the map cannot draw", path()), oneLine(text));
    }
    system_->stars.emplace_back(text);
    return;
  }
  switch (field_) {
    case Field::kFormat:
      if (text != kJsonFormatName) {
        fail(false, fmt::format("unknown format (this program reads \"{}\")", kJsonFormatName),
             oneLine(text));
      }
      break;
    case Field::kName:
      if (auto why = nameProblem(text))
        fail(true, fmt::format("{} {}", path(), *why), oneLine(text));
      system_->name = text;
      break;
    case Field::kGameMasterNote:
    case Field::kPlayersNote:
      onNote(text);
      break;
    case Field::kFrom:
      jump_.first = text;
      break;
    case Field::kFactionName:
      onFactionName(text);
      break;
    case Field::kColour:
      onColour(text);
      break;
    case Field::kFaction:
      onSystemFaction(text);
      break;
    default:  // kTo
      jump_.second = text;
  }
  field_ = Field::kNone;
}

void SectorJsonHandler::onNumber(std::string_view text) {
  onValue(ValueType::kNumber, text);
  switch (field_) {
    case Field::kVersion:
      onVersion(text);
      break;
    case Field::kX:
      setCoordinate(system_->x, text, false);
      break;
    case Field::kY:
      setCoordinate(system_->y, text, false);
      break;
    case Field::kZ:
      setCoordinate(system_->z, text, true);
      break;
    case Field::kReach:
      onReach(text);
      break;
    case Field::kStellarDensity:
    case Field::kScale:
      break;
    default:  // the other integers, whose values the reading does not use
      integer(text);
  }
  field_ = Field::kNone;
}

std::int64_t SectorJsonHandler::integer(std::string_view text) const {
  if (!isIntegerText(text))
    fail(false, fmt::format("{} must be an integer", path()), std::string(text));
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) {
    fail(false, fmt::format("{} does not fit a 64-bit integer", path()), std::string(text));
  }
  return value;
}

void SectorJsonHandler::onVersion(std::string_view text) {
  const std::int64_t version = integer(text);
  if (version < kJsonFirstVersion || version > kJsonFormatVersion) {
    fail(false,
         fmt::format("unsupported version (this program reads versions {} to {})",
                     kJsonFirstVersion, kJsonFormatVersion),
         std::string(text));
  }
  if (version < kJsonNotesVersion && firstNotes_) {
    failAt(*firstNotes_, false,
           fmt::format("notes were added in version {}; a version {} document holds none",
                       kJsonNotesVersion, version),
           "notes");
  }
  if (version < kJsonFactionsVersion && firstFactions_) {
    const auto [offset, field] = *firstFactions_;
    failAt(offset, false,
           fmt::format("factions were added in version {}; a version {} document holds none",
                       kJsonFactionsVersion, version),
           field == Field::kFactions ? "factions" : "faction");
  }
  version_ = version;
}

void SectorJsonHandler::onNote(std::string_view text) {
  if (auto problem = noteProblem(text)) {
    fail(true, fmt::format("{} {}", path(), *problem), oneLine(text));
  }
  (field_ == Field::kGameMasterNote ? notes_.gm : notes_.players) = text;
}

void SectorJsonHandler::onFactionName(std::string_view text) {
  if (text.empty()) fail(true, fmt::format("{} is empty", path()), "");
  if (auto why = nameProblem(text)) fail(true, fmt::format("{} {}", path(), *why), oneLine(text));
  for (std::size_t i = 0; i < factions_.size(); ++i) {
    if (factions_[i].name == text) {
      fail(true, fmt::format("{} is the name of factions[{}] already", path(), i), oneLine(text));
    }
  }
  faction_.name = text;
}

void SectorJsonHandler::onColour(std::string_view text) {
  if (auto problem = colourProblem(text))
    fail(true, fmt::format("{} {}", path(), *problem), oneLine(text));
  faction_.colour = text;
}

void SectorJsonHandler::onReach(std::string_view text) {
  const std::int64_t reach = integer(text);
  if (auto problem = reachProblem(reach))
    fail(true, fmt::format("{} {}", path(), *problem), std::string(text));
  faction_.reach = reach;
}

// A system's faction is looked up at once when the factions came first, as this program writes
// them; otherwise when the document ends.
void SectorJsonHandler::onSystemFaction(std::string_view text) {
  if ((rootSeen_ & bit(Field::kFactions)) == 0) {
    laterMembers_.push_back({sector_.systems.size(), std::string(text), input_.offset()});
    return;
  }
  const FactionId* id = factionIds_.find(text);
  if (id == nullptr) {
    fail(true, fmt::format("{} names a faction that is not in the document's factions", path()),
         oneLine(text));
  }
  systemFaction_ = *id;
}

void SectorJsonHandler::setCoordinate(std::int64_t& coordinate, std::string_view text,
                                      bool negativeOk) {
  if (!isIntegerText(text))
    fail(false, fmt::format("{} must be an integer", path()), std::string(text));
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || value > kMaxDrawableCoordinate || value < -kMaxDrawableCoordinate) {
    fail(true,
         fmt::format("{} lies too far out to be drawn (beyond {} cells)", path(),
                     kMaxDrawableCoordinate),
         std::string(text));
  }
  if (value < 0 && !negativeOk) {
    fail(true, fmt::format("{} is negative, which the data file cannot hold", path()),
         std::string(text));
  }
  coordinate = value;
}

void SectorJsonHandler::onStartObject() {
  onValue(ValueType::kObject, "{");
  switch (place_) {
    case Place::kStart:
      place_ = Place::kRoot;
      break;
    case Place::kSystems:
      system_.emplace(param_, random_, diagnostics_);
      place_ = Place::kSystem;
      break;
    case Place::kJumps:
      jump_ = {};
      place_ = Place::kJump;
      break;
    case Place::kFactions:
      if (factions_.size() == kMaxFactions) {
        fail(true,
             fmt::format("{} is one faction too many: a sector holds at most {}", path(),
                         kMaxFactions),
             "{");
      }
      faction_ = {};
      place_ = Place::kFaction;
      break;
    case Place::kSystem:  // its notes, inside the system's object
      place_ = Place::kNotes;
      notesSeen_ = 0;
      field_ = Field::kNone;
      return;
    default:  // the parameters
      place_ = Place::kParameters;
  }
  objectSeen_ = 0;
  field_ = Field::kNone;
}

std::uint32_t& SectorJsonHandler::seenIn(Place place) {
  switch (place) {
    case Place::kRoot:
      return rootSeen_;
    case Place::kNotes:
      return notesSeen_;
    default:
      return objectSeen_;
  }
}

void SectorJsonHandler::onKey(std::string_view key) {
  std::uint32_t& seen = seenIn(place_);
  for (const Member& member : membersOf(place_)) {
    if (member.key != key) continue;
    if ((seen & bit(member.field)) != 0) {
      fail(false, fmt::format("{} has the field \"{}\" twice", path(false), key), std::string(key));
    }
    seen |= bit(member.field);
    field_ = member.field;
    if (field_ == Field::kNotes || field_ == Field::kFactions || field_ == Field::kFaction)
      onVersionedKey();
    return;
  }
  fail(false, fmt::format("{} has no field \"{}\"", path(false), oneLine(key)), oneLine(key));
}

// A member newer than version 1, which a document of an earlier version may not hold.
void SectorJsonHandler::onVersionedKey() {
  const bool notes = field_ == Field::kNotes;
  const std::int64_t since = notes ? kJsonNotesVersion : kJsonFactionsVersion;
  if (version_ && *version_ < since) {
    fail(false,
         fmt::format("{} is not allowed in version {}; {} were added in version {}", path(),
                     *version_, notes ? "notes" : "factions", since),
         std::string(memberOf(place_, field_).key));
  }
  if (notes && !firstNotes_) firstNotes_ = input_.offset();
  if (!notes && !firstFactions_) firstFactions_.emplace(input_.offset(), field_);
}

void SectorJsonHandler::onEndObject() {
  const Place object = place_;
  requireFields(seenIn(object));
  switch (object) {
    case Place::kRoot:
      finishDocument();
      place_ = Place::kDone;
      break;
    case Place::kSystem:
      finishSystem();
      place_ = Place::kSystems;
      break;
    case Place::kNotes:
      place_ = Place::kSystem;
      break;
    case Place::kFaction:
      finishFaction();
      place_ = Place::kFactions;
      break;
    case Place::kJump:
      sector_.jumps.push_back(std::move(jump_));
      jumpOffsets_.push_back(input_.offset());
      if (progress_ != nullptr) progress_->parsed(jumpOffsets_.back());
      place_ = Place::kJumps;
      break;
    default:  // the parameters
      place_ = Place::kRoot;
  }
  field_ = Field::kNone;
}

void SectorJsonHandler::onStartArray() {
  onValue(ValueType::kArray, "[");
  switch (field_) {
    case Field::kSystems:
      place_ = Place::kSystems;
      break;
    case Field::kJumps:
      place_ = Place::kJumps;
      break;
    case Field::kFactions:
      place_ = Place::kFactions;
      break;
    default:  // a system's stars, in place of the generated ones
      system_->stars.clear();
      place_ = Place::kStars;
  }
  field_ = Field::kNone;
}

void SectorJsonHandler::onEndArray() {
  if (place_ == Place::kStars) {
    if (system_->stars.empty()) {
      fail(true,
           fmt::format("systems[{}].stars is empty; a system has at least one star",
                       sector_.systems.size()),
           "[]");
    }
    place_ = Place::kSystem;
  } else {
    if (place_ == Place::kFactions) indexFactions();
    place_ = Place::kRoot;
  }
  field_ = Field::kNone;
}

void SectorJsonHandler::requireFields(std::uint32_t seen) {
  for (const Member& member : membersOf(place_)) {
    if (member.required && (seen & bit(member.field)) == 0) {
      fail(false, fmt::format("{} lacks the field \"{}\"", path(false), member.key),
           std::string(member.key));
    }
  }
}

void SectorJsonHandler::finishFaction() {
  if (earlier_ != nullptr && !earlier_->empty()) {
    if (const auto same = earlier_->find(faction_.name)) {
      if (earlier_->faction(*same) != faction_) {
        fail(true,
             fmt::format("{} differs from the faction of that name of the systems loaded before",
                         path(false)),
             oneLine(faction_.name));
      }
    } else if (earlier_->count() + ++newFactions_ > kMaxFactions) {
      fail(true,
           fmt::format("{} is one faction too many beside those of the systems loaded before: a "
                       "sector holds at most {}",
                       path(false), kMaxFactions),
           oneLine(faction_.name));
    }
  }
  factions_.push_back(std::move(faction_));
}

void SectorJsonHandler::indexFactions() {
  for (std::size_t i = 0; i < factions_.size(); ++i)
    factionIds_.insert(factions_[i].name, static_cast<FactionId>(i + 1));
}

void SectorJsonHandler::finishSystem() {
  StarSystem& system = *system_;
  system.nStars = static_cast<std::int64_t>(system.stars.size());
  system.mapPos = {system.x, system.y};
  // Each value was checked as it came; this keeps the rules the same as the data file's.
  if (auto problem = drawProblem(system)) {
    fail(true, fmt::format("{} ({})", problem->message, path(false)), std::move(problem->value));
  }
  if (!notes_.empty()) sector_.notes.set(sector_.systems.size(), notes_);
  notes_ = {};
  if (systemFaction_ != kNoFaction) {
    membership_.resize(sector_.systems.size() + 1, kNoFaction);
    membership_.back() = systemFaction_;
    systemFaction_ = kNoFaction;
  }
  sector_.systems.push_back(std::move(system));
  system_.reset();
  if (progress_ != nullptr) progress_->parsed(input_.offset());
}

void SectorJsonHandler::finishDocument() {
  finishFactions();
  if (sector_.jumps.empty()) return;
  FlatMap<std::string_view, bool, std::hash<std::string_view>> names(sector_.systems.size());
  // The bar's share of the checks: the names taken in, then the jumps looked up.
  const std::size_t steps = sector_.systems.size() + sector_.jumps.size();
  for (std::size_t i = 0; i < sector_.systems.size(); ++i) {
    if (progress_ != nullptr) progress_->checked(i, steps);
    names.insert(sector_.systems[i].name, true);
  }
  for (std::size_t i = 0; i < sector_.jumps.size(); ++i) {
    if (progress_ != nullptr) progress_->checked(sector_.systems.size() + i, steps);
    const Jump& jump = sector_.jumps[i];
    for (const auto& [name, key] :
         {std::pair(&jump.first, "from"), std::pair(&jump.second, "to")}) {
      if (!names.contains(*name)) {
        failAt(jumpOffsets_[i], true,
               fmt::format("jumps[{}].{} names a system that is not in the file", i, key),
               oneLine(*name));
      }
    }
  }
}

void SectorJsonHandler::finishFactions() {
  for (const LaterMember& member : laterMembers_) {
    const FactionId* id = factionIds_.find(member.name);
    if (id == nullptr) {
      failAt(member.offset, true,
             fmt::format("systems[{}].faction names a faction that is not in the document's "
                         "factions",
                         member.system),
             oneLine(member.name));
    }
    membership_.resize(std::max(membership_.size(), member.system + 1), kNoFaction);
    membership_[member.system] = *id;
  }
  if (factions_.empty()) return;
  FactionList list(sector_.systems.size());
  for (Faction& faction : factions_)
    list.add(std::move(faction));
  for (std::size_t system = 0; system < membership_.size(); ++system) {
    if (membership_[system] != kNoFaction) list.assign(system, membership_[system]);
  }
  sector_.factions = std::move(list);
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
