// The document's version, and the members a document of an earlier version may not hold.
#include <fmt/format.h>

#include "sectordata/json/json_format.h"
#include "sectordata/json/json_members.h"
#include "sectordata/json/json_sector_handler.h"

namespace corv {

using namespace sector_json;

// Members that came before the version are judged here, by their saved offsets; those that come
// after it are judged by onVersionedKey(). Together they make the rule hold wherever the version
// stands.
void SectorJsonHandler::onVersion(std::string_view text) {
  const std::int64_t version = integer(text);
  if (version < kJsonFirstVersion || version > kJsonFormatVersion) {
    fail(false,
         fmt::format("unsupported version (this program reads versions {} to {})",
                     kJsonFirstVersion, kJsonFormatVersion),
         std::string(text));
  }
  // With "notes" first and "version": 1 after it, the error points back at the notes, not at the
  // version.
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
  // Set last, so onVersionedKey() only ever compares with a version that was accepted.
  version_ = version;
}

// A member newer than version 1, which a document of an earlier version may not hold.
void SectorJsonHandler::onVersionedKey() {
  const bool notes = field_ == Field::kNotes;
  const std::int64_t since = notes ? kJsonNotesVersion : kJsonFactionsVersion;
  // While the version is unknown the member is let through, and its offset is kept below for
  // onVersion().
  if (version_ && *version_ < since) {
    fail(false,
         fmt::format("{} is not allowed in version {}; {} were added in version {}", path(),
                     *version_, notes ? "notes" : "factions", since),
         std::string(memberOf(place_, field_).key));
  }
  // Only the first offset is kept, so a later error names the earliest place. For factions the
  // field is kept too, because either the document's list or a system's member may come first.
  if (notes && !firstNotes_) firstNotes_ = input_.offset();
  if (!notes && !firstFactions_) firstFactions_.emplace(input_.offset(), field_);
}

}  // namespace corv
