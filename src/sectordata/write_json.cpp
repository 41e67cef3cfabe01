/*
 * Writes a sector as one JSON object: format name, version, parameters, then systems and jumps
 * with one record to a line. Two RapidJSON writers share one buffered stream: document_ writes the
 * outer object, record_ the elements of the two arrays. Their output interleaves, so the order of
 * calls is the layout of the file. A name that is not UTF-8 or a real number that is not finite
 * ends the writing with an Error.
 */
#include "sectordata/write_json.h"

#include <fmt/format.h>
#include <rapidjson/writer.h>

#include <limits>
#include <string_view>

#include "common/error.h"
#include "sectordata/json_format.h"
#include "sectordata/jump_ends.h"
#include "sectordata/utf8_check.h"

namespace corv {
namespace {

// RapidJSON's output stream over an OutputFile. The writer puts one character at a time; they
// are gathered here and handed over in blocks.
class JsonOutputStream {
 public:
  using Ch = char;

  explicit JsonOutputStream(OutputFile& out) : out_(out) {}

  void Put(char c) {
    // Emptied only when the next character needs the room, so used_ never passes the buffer's
    // 16384 bytes.
    if (used_ == sizeof(buffer_)) Flush();
    buffer_[used_++] = c;
  }
  void Put(std::string_view text) {
    for (const char c : text)
      Put(c);
  }
  void Flush() {
    out_.write(std::string_view(buffer_, used_));
    used_ = 0;
  }

 private:
  OutputFile& out_;
  char buffer_[1 << 14];
  std::size_t used_ = 0;
};

using JsonWriter =
    rapidjson::Writer<JsonOutputStream, rapidjson::UTF8<>, rapidjson::UTF8<>,
                      rapidjson::CrtAllocator, rapidjson::kWriteValidateEncodingFlag>;

class SectorJsonWriter {
 public:
  SectorJsonWriter(OutputFile& out, const std::vector<StarSystem>& systems,
                   const std::vector<Jump>& jumps)
      : out_(out), systems_(systems), jumps_(jumps), stream_(out), document_(stream_) {}

  void write(const MapParameters& params) {
    // Looked up before the first character is put, so an exception from here comes ahead of any
    // output. ends[i] belongs to jumps_[i].
    const std::vector<JumpEnds> ends = findJumpEnds(systems_, jumps_, out_.path());
    document_.StartObject();
    document_.Key("format");
    document_.String(kJsonFormatName.data(), kJsonFormatName.size());
    document_.Key("version");
    document_.Int64(kJsonFormatVersion);
    document_.Key("parameters");
    writeParameters(params);
    document_.Key("systems");
    document_.StartArray();
    for (std::size_t i = 0; i < systems_.size(); ++i) {
      startRecord(i);
      writeSystem(systems_[i]);
    }
    endRecords();
    document_.Key("jumps");
    document_.StartArray();
    for (std::size_t i = 0; i < jumps_.size(); ++i) {
      startRecord(i);
      writeJump(jumps_[i], ends[i]);
    }
    endRecords();
    document_.EndObject();
    // This newline follows the finished document, and no destructor empties the buffer: without
    // the Flush below it would be lost.
    stream_.Put('\n');
    stream_.Flush();
  }

 private:
  void writeParameters(const MapParameters& params) {
    document_.StartObject();
    document_.Key("width");
    document_.Int64(params.maxX);
    document_.Key("height");
    document_.Int64(params.maxY);
    document_.Key("minZ");
    document_.Int64(params.minZ);
    document_.Key("maxZ");
    document_.Int64(params.maxZ);
    writeReal("stellarDensity", params.stellarDensity);
    writeReal("scale", params.scale);
    document_.Key("printZ");
    document_.Bool(params.printZ);
    document_.EndObject();
  }

  void writeReal(const char* key, double value) {
    document_.Key(key);
    // Double returns false for NaN and infinities, as JsonWriter's flags do not allow them.
    if (!document_.Double(value)) {
      throw Error(Error::Kind::kInvalidValue, fmt::format("the {} is not a finite number", key),
                  {out_.path(), {}}, fmt::format("{}", value));
    }
  }

  // Each record is one line. The document's writer sees the arrays as empty; a writer of its own
  // writes each record, so that the separators can carry the line breaks.
  void startRecord(std::size_t index) {
    // Two records give "[\n{...},\n{...}\n]", no records "[\n]".
    stream_.Put(index == 0 ? "\n" : ",\n");
    // A RapidJSON writer takes one root value; Reset lets the same writer start the next record.
    record_.Reset(stream_);
  }
  void endRecords() {
    stream_.Put('\n');
    document_.EndArray();
  }

  void writeSystem(const StarSystem& system) {
    record_.StartObject();
    record_.Key("name");
    writeName(system.name, "system name");
    record_.Key("x");
    record_.Int64(system.x);
    record_.Key("y");
    record_.Int64(system.y);
    record_.Key("z");
    record_.Int64(system.z);
    record_.Key("stars");
    record_.StartArray();
    for (const std::string& type : system.stars)
      writeName(type, "spectral type");
    record_.EndArray();
    record_.Key("habitable");
    record_.Bool(system.hasHabitable());
    record_.EndObject();
  }

  void writeJump(const Jump& jump, const JumpEnds& ends) {
    record_.StartObject();
    record_.Key("from");
    writeName(jump.first, "jump's system name");
    record_.Key("to");
    writeName(jump.second, "jump's system name");
    record_.Key("distance");
    // Worked out from the two systems themselves, which ends gives as indexes into systems_.
    record_.Int64(roundedDistance(systems_[ends.first], systems_[ends.second]));
    record_.EndObject();
  }

  void writeName(const std::string& name, const char* what) {
    // Keeps the cast below from cutting the length: SizeType is 32 bits wide by default.
    if (name.size() > std::numeric_limits<rapidjson::SizeType>::max()) {
      throw Error(Error::Kind::kInvalidValue, fmt::format("a {} is too long for JSON", what),
                  {out_.path(), {}}, name);
    }
    // String returns false for invalid UTF-8 because of kWriteValidateEncodingFlag.
    if (record_.String(name.data(), static_cast<rapidjson::SizeType>(name.size()))) return;
    throw Error(Error::Kind::kInvalidValue,
                fmt::format("a {} is not valid UTF-8 and cannot be written as JSON", what),
                {out_.path(), {}}, showInvalidUtf8(name));
  }

  OutputFile& out_;
  const std::vector<StarSystem>& systems_;
  const std::vector<Jump>& jumps_;
  // Stays declared before document_, which is built on it: members are initialised in order of
  // declaration.
  JsonOutputStream stream_;
  JsonWriter document_;
  // Has no stream until startRecord gives it one, so nothing may be written through it earlier.
  JsonWriter record_;
};

}  // namespace

void writeJsonSector(OutputFile& out, const MapParameters& params,
                     const std::vector<StarSystem>& systems, const std::vector<Jump>& jumps) {
  SectorJsonWriter(out, systems, jumps).write(params);
}

}  // namespace corv
