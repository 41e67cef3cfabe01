// The members of a sector's JSON document, object by object: each member's key, the field the
// reader knows it by, the type its value must have, and whether the object must hold it.
//
// Shared by the parts of SectorJsonHandler (json_sector_handler.h); not for other readers.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "sectordata/json/json_sector_handler.h"

namespace corv::sector_json {

using Place = SectorJsonHandler::Place;
using Field = SectorJsonHandler::Field;
using ValueType = SectorJsonHandler::ValueType;

struct Member {
  std::string_view key;
  Field field;
  ValueType type;
  bool required;
};

// The members an object at `place` may hold; none for an array or outside the document.
std::span<const Member> membersOf(Place place);

// The member `field` of the object at `place`. `field` must be one of membersOf(place).
const Member& memberOf(Place place, Field field);

// The members seen in an object are bits of one word: `field`'s bit.
static_assert(static_cast<unsigned>(Field::kHidden) < 32);
inline std::uint32_t bit(Field field) {
  return std::uint32_t{1} << static_cast<unsigned>(field);
}

// `type` as a message names it ("a string", "an integer", ...).
const char* described(ValueType type);

// Whether a member of type `expected` takes a value read as `given`: its own type, or a number
// for an integer (the integer's text is checked when it is read).
bool accepts(ValueType expected, ValueType given);

// Whether a number's text has no fraction and no exponent.
bool isIntegerText(std::string_view text);

// `text` with its line breaks shown as "\r" and "\n", so that a message stays on one line.
std::string oneLine(std::string_view text);

}  // namespace corv::sector_json
