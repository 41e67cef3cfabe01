// The events of RapidJSON's SAX Reader turned into a sector's systems and jumps (the document's
// form: json_format.h).
//
// Each system object is built as a data file's system block is: the generating constructor first
// (its draws, its counter value, its "Made a ..." line), then the document's values. Every value
// is checked as it arrives; the first problem ends the reading. The handler never lets an
// exception reach the Reader: a handler call that fails keeps the exception and returns false,
// which stops the Reader; rethrowFailure() then throws it.
//
// Its parts: json_sector_handler.cpp (the Reader's side, places and errors), json_members.h (the
// members of each object), json_sector_structure.cpp (objects, arrays, keys),
// json_sector_values.cpp (systems, notes, jumps), json_sector_factions.cpp,
// json_sector_version.cpp.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/flat_map.h"
#include "factions/faction_list.h"
#include "sectordata/json/json_input.h"
#include "sectordata/read_progress.h"
#include "stars/map_parameters.h"
#include "stars/random_source.h"
#include "stars/sector.h"
#include "stars/star_system.h"
#include "stars/system_notes.h"

namespace corv {

struct JsonSector {
  std::vector<StarSystem> systems;
  std::vector<Jump> jumps;
  SectorNotes notes;  // by index in `systems`
  // Sized to `systems` when the document has factions; empty with no systems otherwise.
  FactionList factions;
};

// Where the Reader is in the input (Tell()), and where a byte offset lies.
struct JsonInputPlace {
  std::function<std::size_t()> offset;
  std::function<TextPosition(std::size_t)> locate;
};

class SectorJsonHandler {
 public:
  using Ch = char;
  using SizeType = unsigned;

  // Errors name `fName` and the position `input` gives; `param` must outlive the systems.
  SectorJsonHandler(const std::string& fName, const MapParameters& param, RandomSource& random,
                    std::ostream& diagnostics, JsonInputPlace input,
                    ReadProgress* progress = nullptr);
  ~SectorJsonHandler();

  // RapidJSON's handler concept. Numbers arrive as text (kParseNumbersAsStringsFlag).
  bool Null();
  bool Bool(bool b);
  bool Int(int) { return unexpectedNumber(); }
  bool Uint(unsigned) { return unexpectedNumber(); }
  bool Int64(std::int64_t) { return unexpectedNumber(); }
  bool Uint64(std::uint64_t) { return unexpectedNumber(); }
  bool Double(double) { return unexpectedNumber(); }
  bool RawNumber(const Ch* str, SizeType length, bool copy);
  bool String(const Ch* str, SizeType length, bool copy);
  bool StartObject();
  bool Key(const Ch* str, SizeType length, bool copy);
  bool EndObject(SizeType memberCount);
  bool StartArray();
  bool EndArray(SizeType elementCount);

  // Room for about this many systems and jumps, so that the lists need not grow piece by piece
  // (each growth moves every record); `text` is the document. Memory is only taken as it fills.
  void reserveFor(std::string_view text);

  // The factions of the systems read before this document, when it is read into a list that holds
  // some (null or empty for none; it must outlive the reading). A faction of the document that has
  // the name of one of them must equal it, and both together may not exceed kMaxFactions: both are
  // refused at the faction.
  void joinFactionsOf(const FactionList* earlier) { earlier_ = earlier; }

  // Throws what stopped the Reader, when a handler call did; does nothing otherwise.
  void rethrowFailure() const;

  // Whether the whole document has been read and accepted.
  bool complete() const;

  JsonSector take() { return std::move(sector_); }

  // The object or array being read.
  enum class Place : std::uint8_t {
    kStart,
    kRoot,
    kParameters,
    kSystems,
    kSystem,
    kStars,
    kNotes,
    kJumps,
    kJump,
    kFactions,
    kFaction,
    kDone
  };
  // The member whose value comes next; kNone between members and in arrays.
  enum class Field : std::uint8_t {
    kNone,
    kFormat,
    kVersion,
    kParameters,
    kSystems,
    kJumps,  // the document
    kWidth,
    kHeight,
    kMinZ,
    kMaxZ,
    kStellarDensity,
    kScale,
    kPrintZ,  // parameters
    kName,
    kX,
    kY,
    kZ,
    kStars,
    kHabitable,
    kNotes,  // a system
    kGameMasterNote,
    kPlayersNote,  // a system's notes
    kFrom,
    kTo,
    kDistance,  // a jump
    kFactions,  // the document
    kFaction,   // a system
    kFactionName,
    kColour,
    kReach,
    kHidden,  // a faction
  };
  enum class ValueType : std::uint8_t { kString, kInteger, kNumber, kBool, kObject, kArray, kNull };

 private:
  template <typename Step>
  bool guarded(Step step);
  bool unexpectedNumber();

  void onValue(ValueType given, std::string_view shown);
  void onString(std::string_view text);
  void onNumber(std::string_view text);
  void onStartObject();
  void onEndObject();
  void onStartArray();
  void onEndArray();
  void onKey(std::string_view key);
  void onVersionedKey();
  std::uint32_t& seenIn(Place place);

  void onVersion(std::string_view text);
  void onNote(std::string_view text);
  void onFactionName(std::string_view text);
  void onColour(std::string_view text);
  void onReach(std::string_view text);
  void onSystemFaction(std::string_view text);
  void finishFaction();
  void indexFactions();
  void finishSystem();
  void finishDocument();
  void finishFactions();
  void requireFields(std::uint32_t seen);
  void setCoordinate(std::int64_t& coordinate, std::string_view text, bool negativeOk);
  std::int64_t integer(std::string_view text) const;

  std::string path(bool withField = true) const;
  [[noreturn]] void fail(bool refused, const std::string& message, std::string value) const;
  [[noreturn]] void failAt(std::size_t offset, bool refused, const std::string& message,
                           std::string value) const;

  const std::string& fName_;
  const MapParameters& param_;
  RandomSource& random_;
  std::ostream& diagnostics_;
  JsonInputPlace input_;
  ReadProgress* progress_;

  Place place_ = Place::kStart;
  Field field_ = Field::kNone;
  std::uint32_t rootSeen_ = 0;
  std::uint32_t objectSeen_ = 0;
  std::uint32_t notesSeen_ = 0;
  std::optional<std::int64_t> version_;
  std::optional<std::size_t> firstNotes_;  // where the first "notes" member stands, if any
  // Where the first "factions" or "faction" member stands, if any, and which of the two it is.
  std::optional<std::pair<std::size_t, Field>> firstFactions_;
  std::optional<StarSystem> system_;      // the system being read, when in one
  SystemNotes notes_;                     // its notes
  FactionId systemFaction_ = kNoFaction;  // its faction, when the factions were read before it
  // A system's faction named before the factions were read: looked up at the end.
  struct LaterMember {
    std::size_t system;
    std::string name;
    std::size_t offset;
  };
  std::vector<LaterMember> laterMembers_;
  Faction faction_;                // the faction being read, when in one
  std::vector<Faction> factions_;  // the factions read, in order
  // Their numbers by name, once all are read (a member system may be one of a million).
  FlatMap<std::string_view, FactionId, std::hash<std::string_view>> factionIds_;
  std::vector<FactionId> membership_;  // by system, up to the last member of a faction
  const FactionList* earlier_ = nullptr;
  std::size_t newFactions_ = 0;  // the factions read that are not among the earlier ones
  Jump jump_;
  JsonSector sector_;
  std::vector<std::size_t> jumpOffsets_;  // where each jump ends, for messages
  std::exception_ptr failure_;
};

}  // namespace corv
