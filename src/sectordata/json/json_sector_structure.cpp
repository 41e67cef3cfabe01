// The shape of the document: its objects, arrays and keys, and the type of each value.
#include <fmt/format.h>

#include "sectordata/json/json_members.h"
#include "sectordata/json/json_sector_handler.h"

namespace corv {

using namespace sector_json;

// Must run while place_ and field_ still describe where the value stands, so callers check first
// and change state afterwards. At the start and in the lists of records, the expected type stays
// an object.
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
      // Inside an object, onKey() has just set field_, so its entry in the member table gives the
      // type.
      expected = memberOf(place_, field_).type;
  }
  if (!accepts(expected, given)) {
    fail(false, fmt::format("{} must be {}", path(), described(expected)), oneLine(shown));
  }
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
      // Tested at the opening brace, before any member is read: with kMaxFactions factions stored,
      // the next object is refused even if it would have turned out invalid.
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
      // Returns before objectSeen_ is cleared, because the system's object is still open. A "name"
      // read before the notes must still count when a second "name" or the closing brace follows
      // them.
      notesSeen_ = 0;
      field_ = Field::kNone;
      return;
    default:  // the parameters
      place_ = Place::kParameters;
  }
  objectSeen_ = 0;
  field_ = Field::kNone;
}

// Three words are enough because the document, one object within it and a system's notes are the
// deepest nesting. Parameters, systems, jumps and factions never stand inside one another, so they
// share objectSeen_.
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
    // Refusing a repeated key also means that a second "factions" or "systems" array can never add
    // to the first.
    if ((seen & bit(member.field)) != 0) {
      fail(false, fmt::format("{} has the field \"{}\" twice", path(false), key), std::string(key));
    }
    seen |= bit(member.field);
    // Set before onVersionedKey(), which reads field_ to tell notes from factions.
    field_ = member.field;
    if (field_ == Field::kNotes || field_ == Field::kFactions || field_ == Field::kFaction)
      onVersionedKey();
    return;
  }
  fail(false, fmt::format("{} has no field \"{}\"", path(false), oneLine(key)), oneLine(key));
}

void SectorJsonHandler::onEndObject() {
  const Place object = place_;
  // Comes before the finishing step, which may then rely on the required members. place_ changes
  // only after that step, since both requireFields() and the paths in messages use it.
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
      // Jumps and their offsets are appended together, so that jumpOffsets_[i] belongs to jumps[i]
      // when finishDocument() reports a bad name.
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
  // The member tells the arrays apart, since three of them stand directly in the document. That is
  // why field_ is cleared only after the switch.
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
    // The message spells out its path because path() would name an element here, such as
    // systems[3].stars[0], and not the array.
    if (system_->stars.empty()) {
      fail(true,
           fmt::format("systems[{}].stars is empty; a system has at least one star",
                       sector_.systems.size()),
           "[]");
    }
    place_ = Place::kSystem;
  } else {
    // Once the array is closed its names no longer move, so they can be indexed, and systems that
    // come later find their faction at once.
    if (place_ == Place::kFactions) indexFactions();
    place_ = Place::kRoot;
  }
  field_ = Field::kNone;
}

// Stops at the first missing member in the order of the table. It reads place_, so it must be
// called before the place moves on to the enclosing one.
void SectorJsonHandler::requireFields(std::uint32_t seen) {
  for (const Member& member : membersOf(place_)) {
    if (member.required && (seen & bit(member.field)) == 0) {
      fail(false, fmt::format("{} lacks the field \"{}\"", path(false), member.key),
           std::string(member.key));
    }
  }
}

}  // namespace corv
