#include "sectordata/json/write_json.h"

#include <fmt/format.h>
#include <rapidjson/writer.h>

#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

#include "common/error.h"
#include "common/utf8_check.h"
#include "sectordata/json/json_format.h"
#include "sectordata/jump_graph.h"

namespace corv {
namespace {

// Often enough for a cancel to take effect soon, rarely enough to cost nothing.
constexpr std::size_t kRecordsPerReport = 1 << 14;

// RapidJSON's output stream over a sink with write(std::string_view) (OutputFile, a string).
// Characters are gathered here and handed over in blocks by drain(); the Writer's Flush(),
// called after every value, does nothing.
template <typename Sink>
class JsonOutputStream {
 public:
  using Ch = char;

  explicit JsonOutputStream(Sink& out) : out_(out) {}

  void Put(char c) {
    if (used_ == sizeof(buffer_)) drain();
    buffer_[used_++] = c;
  }
  void Flush() {}

  // Text that needs no escaping: the document's punctuation and member names.
  void raw(std::string_view text) {
    if (text.size() > sizeof(buffer_) - used_) {
      drain();
      if (text.size() > sizeof(buffer_)) {
        out_.write(text);
        return;
      }
    }
    std::memcpy(buffer_ + used_, text.data(), text.size());
    used_ += text.size();
  }
  void drain() {
    out_.write(std::string_view(buffer_, used_));
    used_ = 0;
  }

 private:
  Sink& out_;
  char buffer_[1 << 14];
  std::size_t used_ = 0;
};

// Printable ASCII other than the quote and the backslash: JSON takes it as it stands.
bool needsNoEscape(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte > 0x7e || c == '"' || c == '\\') return false;
  }
  return true;
}

struct StringSink {
  std::string text;
  void write(std::string_view part) { text.append(part); }
};

// Writes the document to `out`; `name` stands for it in errors.
//
// The document's frame (braces, brackets, member names and the line breaks between records) is
// fixed ASCII text; every value is written by RapidJSON's Writer, which escapes and validates it.
// Each value goes to the Writer as a document of its own: the Writer then never nests, and its
// nesting stack, whose first use in the packaged RapidJSON does arithmetic on a null pointer,
// stays unused.
template <typename Sink>
class SectorJsonWriter {
 public:
  SectorJsonWriter(Sink& out, const std::string& name, const std::vector<StarSystem>& systems,
                   const std::vector<Jump>& jumps, const SectorNotes* notes,
                   const FactionList* factions, const ProgressFn& progress = {})
      : name_(name),
        systems_(systems),
        jumps_(jumps),
        notes_(notes),
        factions_(factions != nullptr && !factions->empty() ? factions : nullptr),
        progress_(progress),
        stream_(out) {}

  void write(const MapParameters& params) {
    const JumpGraph graph(systems_, jumps_, name_);
    stream_.raw("{\"format\":");
    text(kJsonFormatName, "format");
    stream_.raw(",\"version\":");
    integer(factions_ != nullptr ? kJsonFactionsVersion
            : anyNotes()         ? kJsonNotesVersion
                                 : kJsonFirstVersion);
    writeParameters(params);
    if (factions_ != nullptr) writeFactions();
    stream_.raw(",\"systems\":[");
    auto noted = notes_ != nullptr ? notes_->begin() : SectorNotes::const_iterator();
    for (std::size_t i = 0; i < systems_.size(); ++i) {
      stream_.raw(i == 0 ? "\n" : ",\n");
      std::optional<SystemNotes> notes;
      if (notes_ != nullptr && noted != notes_->end() && noted->first == i) {
        notes = (*noted).second;
        ++noted;
      }
      writeSystem(systems_[i], factionOf(i), notes ? &*notes : nullptr);
      advance(i);
    }
    stream_.raw("\n],\"jumps\":[");
    for (std::size_t i = 0; i < jumps_.size(); ++i) {
      stream_.raw(i == 0 ? "\n" : ",\n");
      writeJump(jumps_[i], graph.distance(i));
      advance(systems_.size() + i);
    }
    stream_.raw("\n]}\n");
    stream_.drain();
  }

 private:
  using Stream = JsonOutputStream<Sink>;
  using Writer = rapidjson::Writer<Stream, rapidjson::UTF8<>, rapidjson::UTF8<>,
                                   rapidjson::CrtAllocator, rapidjson::kWriteValidateEncodingFlag>;

  void writeParameters(const MapParameters& params) {
    stream_.raw(",\"parameters\":{\"width\":");
    integer(params.maxX);
    stream_.raw(",\"height\":");
    integer(params.maxY);
    stream_.raw(",\"minZ\":");
    integer(params.minZ);
    stream_.raw(",\"maxZ\":");
    integer(params.maxZ);
    stream_.raw(",\"stellarDensity\":");
    real(params.stellarDensity, "stellar density");
    stream_.raw(",\"scale\":");
    real(params.scale, "scale");
    stream_.raw(",\"printZ\":");
    boolean(params.printZ);
    stream_.raw("}");
  }

  // Whether any system of the list has a note; a document without is version 1.
  bool anyNotes() const {
    if (notes_ == nullptr) return false;
    for (const auto& [system, notes] : *notes_) {
      if (system < systems_.size() && !notes.empty()) return true;
    }
    return false;
  }

  void writeFactions() {
    stream_.raw(",\"factions\":[");
    for (std::size_t id = 1; id <= factions_->count(); ++id) {
      // FactionList keeps only factions that the reader takes back.
      const Faction& faction = factions_->faction(static_cast<FactionId>(id));
      stream_.raw(id == 1 ? "\n{\"name\":" : ",\n{\"name\":");
      text(faction.name, "faction name");
      stream_.raw(",\"colour\":");
      text(faction.colour, "faction colour");
      stream_.raw(",\"reach\":");
      integer(faction.reach);
      stream_.raw(",\"hidden\":");
      boolean(faction.hidden);
      stream_.raw("}");
    }
    stream_.raw(factions_->count() == 0 ? "]" : "\n]");
  }

  // The faction system `system` belongs to, or nothing.
  const Faction* factionOf(std::size_t system) const {
    if (factions_ == nullptr || system >= factions_->systemCount()) return nullptr;
    const FactionId id = factions_->membership()[system];
    return id == kNoFaction ? nullptr : &factions_->faction(id);
  }

  void writeSystem(const StarSystem& system, const Faction* faction, const SystemNotes* notes) {
    stream_.raw("{\"name\":");
    text(system.name, "system name");
    stream_.raw(",\"x\":");
    integer(system.x);
    stream_.raw(",\"y\":");
    integer(system.y);
    stream_.raw(",\"z\":");
    integer(system.z);
    stream_.raw(",\"stars\":[");
    for (std::size_t i = 0; i < system.stars.size(); ++i) {
      if (i != 0) stream_.raw(",");
      text(system.stars[i], "spectral type");
    }
    stream_.raw("],\"habitable\":");
    boolean(system.hasHabitable());
    if (faction != nullptr) {
      stream_.raw(",\"faction\":");
      text(faction->name, "faction name");
    }
    if (notes != nullptr && !notes->empty()) writeNotes(*notes);
    stream_.raw("}");
  }

  void writeNotes(const SystemNotes& notes) {
    stream_.raw(",\"notes\":{");
    if (!notes.gm.empty()) {
      stream_.raw("\"gm\":");
      note(notes.gm);
    }
    if (!notes.players.empty()) {
      stream_.raw(notes.gm.empty() ? "\"players\":" : ",\"players\":");
      note(notes.players);
    }
    stream_.raw("}");
  }

  // A note the reader would refuse is not written.
  void note(std::string_view content) {
    if (auto problem = noteProblem(content)) {
      throw Error(Error::Kind::kInvalidValue, fmt::format("a note {}", *problem), {name_, {}},
                  showInvalidUtf8(content.substr(0, 80)));
    }
    text(content, "note");
  }

  void writeJump(const Jump& jump, std::int64_t distance) {
    stream_.raw("{\"from\":");
    text(jump.first, "jump's system name");
    stream_.raw(",\"to\":");
    text(jump.second, "jump's system name");
    stream_.raw(",\"distance\":");
    integer(distance);
    stream_.raw("}");
  }

  // Tells the progress function every kRecordsPerReport records (systems, then jumps).
  void advance(std::size_t record) {
    if (progress_ && (record + 1) % kRecordsPerReport == 0)
      progress_(record + 1, systems_.size() + jumps_.size());
  }

  Writer& value() {
    value_.Reset(stream_);
    return value_;
  }

  void integer(std::int64_t number) { value().Int64(number); }
  void boolean(bool flag) { value().Bool(flag); }

  void real(double number, const char* what) {
    if (value().Double(number)) return;
    throw Error(Error::Kind::kInvalidValue, fmt::format("the {} is not a finite number", what),
                {name_, {}}, fmt::format("{}", number));
  }

  void text(std::string_view string, const char* what) {
    if (needsNoEscape(string)) {
      // What the Writer would write, without its work per character: most names are like this.
      stream_.raw("\"");
      stream_.raw(string);
      stream_.raw("\"");
      return;
    }
    if (string.size() > std::numeric_limits<rapidjson::SizeType>::max()) {
      throw Error(Error::Kind::kInvalidValue, fmt::format("a {} is too long for JSON", what),
                  {name_, {}}, std::string(string.substr(0, 80)));
    }
    if (value().String(string.data(), static_cast<rapidjson::SizeType>(string.size()))) return;
    throw Error(Error::Kind::kInvalidValue,
                fmt::format("a {} is not valid UTF-8 and cannot be written as JSON", what),
                {name_, {}}, showInvalidUtf8(string));
  }

  const std::string& name_;
  const std::vector<StarSystem>& systems_;
  const std::vector<Jump>& jumps_;
  const SectorNotes* notes_;
  const FactionList* factions_;  // null for none
  const ProgressFn& progress_;
  Stream stream_;
  Writer value_;
};

}  // namespace

void writeJsonSector(OutputFile& out, const MapParameters& params,
                     const std::vector<StarSystem>& systems, const std::vector<Jump>& jumps,
                     const SectorNotes* notes, const FactionList* factions,
                     const ProgressFn& progress) {
  SectorJsonWriter<OutputFile>(out, out.path(), systems, jumps, notes, factions, progress)
      .write(params);
}

std::string sectorJsonText(const MapParameters& params, const std::vector<StarSystem>& systems,
                           const std::vector<Jump>& jumps, const SectorNotes* notes,
                           const FactionList* factions) {
  StringSink sink;
  const std::string name = "JSON text";
  SectorJsonWriter<StringSink>(sink, name, systems, jumps, notes, factions).write(params);
  return std::move(sink.text);
}

}  // namespace corv
