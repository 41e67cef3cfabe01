// The values of the systems, their notes and the jumps, checked as they arrive, and the
// systems and jumps finished from them.
#include <fmt/format.h>

#include <charconv>
#include <utility>

#include "common/flat_map.h"
#include "common/utf8_check.h"
#include "sectordata/json/json_format.h"
#include "sectordata/json/json_members.h"
#include "sectordata/json/json_sector_handler.h"
#include "stars/drawable.h"
#include "stars/star_types.h"
#include "stars/system_name_rule.h"
#include "stars/system_notes.h"

namespace corv {

using namespace sector_json;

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
  // A star is an array element and has no field, so it must be handled before the switch, whose
  // default would take it for a jump's "to".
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
      // Only stored here: the systems may come after the jumps in the document, so
      // finishDocument() checks both ends.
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

// The type check lets a number through for an integer member. Whether its text is an integer is
// settled below, by integer() or setCoordinate().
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
    // The type check is all these two need: they may have a fraction, and the reading does not use
    // their values.
    case Field::kStellarDensity:
    case Field::kScale:
      break;
    default:  // the other integers, whose values the reading does not use
      // Called only for its checks; the result is dropped.
      integer(text);
  }
  field_ = Field::kNone;
}

std::int64_t SectorJsonHandler::integer(std::string_view text) const {
  if (!isIntegerText(text))
    fail(false, fmt::format("{} must be an integer", path()), std::string(text));
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // 9223372036854775807 passes, while 9223372036854775808 is out of range and fails. Comparing
  // `end` makes sure that the whole text was used.
  if (error != std::errc{} || end != text.data() + text.size()) {
    fail(false, fmt::format("{} does not fit a 64-bit integer", path()), std::string(text));
  }
  return value;
}

// Does not call integer(), so that a number too long for 64 bits is refused as too far out, like
// any other distant coordinate, and not as malformed. The coordinate is written only after every
// check.
void SectorJsonHandler::setCoordinate(std::int64_t& coordinate, std::string_view text,
                                      bool negativeOk) {
  if (!isIntegerText(text))
    fail(false, fmt::format("{} must be an integer", path()), std::string(text));
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // On overflow from_chars leaves `value` at 0, which would pass the range test, so the error must
  // be tested too.
  if (error != std::errc{} || value > kMaxDrawableCoordinate || value < -kMaxDrawableCoordinate) {
    fail(true,
         fmt::format("{} lies too far out to be drawn (beyond {} cells)", path(),
                     kMaxDrawableCoordinate),
         std::string(text));
  }
  // Comes after the distance test, so a far negative x is reported as too far out. A nearer one,
  // such as -5, is refused for x and y but kept for z.
  if (value < 0 && !negativeOk) {
    fail(true, fmt::format("{} is negative, which the data file cannot hold", path()),
         std::string(text));
  }
  coordinate = value;
}

void SectorJsonHandler::onNote(std::string_view text) {
  if (auto problem = noteProblem(text)) {
    fail(true, fmt::format("{} {}", path(), *problem), oneLine(text));
  }
  (field_ == Field::kGameMasterNote ? notes_.gm : notes_.players) = text;
}

void SectorJsonHandler::finishSystem() {
  StarSystem& system = *system_;
  // The star count and the map position are derived again from the document's values, and must be
  // set before drawProblem() looks at the system.
  system.nStars = static_cast<std::int64_t>(system.stars.size());
  system.mapPos = {system.x, system.y};
  // Each value was checked as it came; this keeps the rules the same as the data file's.
  if (auto problem = drawProblem(system)) {
    fail(true, fmt::format("{} ({})", problem->message, path(false)), std::move(problem->value));
  }
  // Until the push_back below, the list's size is this system's index. The notes, the membership
  // and path() all depend on that, so the system is added last.
  if (!notes_.empty()) sector_.notes.set(sector_.systems.size(), notes_);
  // Cleared so that a following system without notes does not take over these.
  notes_ = {};
  if (systemFaction_ != kNoFaction) {
    // Fills the gap left by systems without a faction. If systems 0 and 1 have none and system 2
    // is in faction 1, the list grows to 3 entries: kNoFaction, kNoFaction, 1.
    membership_.resize(sector_.systems.size() + 1, kNoFaction);
    membership_.back() = systemFaction_;
    systemFaction_ = kNoFaction;
  }
  sector_.systems.push_back(std::move(system));
  system_.reset();
  if (progress_ != nullptr) progress_->parsed(input_.offset());
}

// Holds the checks that need the whole document, since its members may come in any order. Without
// jumps there are no names to look up, and the index is not built.
void SectorJsonHandler::finishDocument() {
  finishFactions();
  if (sector_.jumps.empty()) return;
  // Used as a set; the bool carries no meaning. The keys are views of the systems' names, so the
  // systems must not change while it is in use.
  FlatMap<std::string_view, bool, std::hash<std::string_view>> names(sector_.systems.size());
  // The bar's share of the checks: the names taken in, then the jumps looked up.
  const std::size_t steps = sector_.systems.size() + sector_.jumps.size();
  for (std::size_t i = 0; i < sector_.systems.size(); ++i) {
    if (progress_ != nullptr) progress_->checked(i, steps);
    names.insert(sector_.systems[i].name, true);
  }
  for (std::size_t i = 0; i < sector_.jumps.size(); ++i) {
    // Jumps continue the count where the names stopped: with 3 systems and 2 jumps there are 5
    // steps, the names reporting 0 to 2 and the jumps 3 and 4.
    if (progress_ != nullptr) progress_->checked(sector_.systems.size() + i, steps);
    const Jump& jump = sector_.jumps[i];
    for (const auto& [name, key] :
         {std::pair(&jump.first, "from"), std::pair(&jump.second, "to")}) {
      if (!names.contains(*name)) {
        // The Reader is at the end of the document by now, so the error takes the offset saved
        // when the jump was closed.
        failAt(jumpOffsets_[i], true,
               fmt::format("jumps[{}].{} names a system that is not in the file", i, key),
               oneLine(*name));
      }
    }
  }
}

}  // namespace corv
