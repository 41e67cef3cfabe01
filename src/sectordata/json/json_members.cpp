/*
 * Holds the tables of the members known in each kind of JSON object, and small helpers for
 * checking values and wording messages. A Place selects a table through membersOf, and memberOf
 * then finds the entry of a Field in it. The tables are constants, so the spans and references
 * handed out stay valid for the whole run.
 */
#include "sectordata/json/json_members.h"

namespace corv::sector_json {

// The last value of an entry is false for members a document may leave out, such as "factions",
// which documents below version 3 do not hold.
constexpr Member kRootMembers[] = {
    {"format", Field::kFormat, ValueType::kString, true},
    {"version", Field::kVersion, ValueType::kInteger, true},
    {"parameters", Field::kParameters, ValueType::kObject, false},
    {"systems", Field::kSystems, ValueType::kArray, true},
    {"jumps", Field::kJumps, ValueType::kArray, true},
    {"factions", Field::kFactions, ValueType::kArray, false},
};
// document_parameters.cpp matches these seven names on its own and finds nothing unless all were
// seen, so a name changed here must change there too.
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
// "name" has a Field of its own here, so that the Field alone tells a faction's name from a
// system's.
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
      // A place without named members has an empty table, in which no key is found.
      return {};
  }
}

const Member& memberOf(Place place, Field field) {
  for (const Member& member : membersOf(place)) {
    if (member.field == field) return member;
  }
  return kRootMembers[0];  // not reached: a value in an object always follows its key
}

// The words carry their article, to stand within a sentence. With no default case, a compiler that
// checks enum switches can point out a ValueType added later without its words.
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

// Judges the spelling, not the value: "-3" is an integer, while "1.0" and "1e3" are not, although
// both are whole. The text must already be known to be a number, since "abc" or an empty text
// would pass as well.
bool isIntegerText(std::string_view text) {
  return text.find_first_of(".eE") == std::string_view::npos;
}

// Only line ends are replaced, each by two visible characters. A backslash is kept as it is, so
// the result is for showing and cannot be turned back into the text.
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

}  // namespace corv::sector_json
