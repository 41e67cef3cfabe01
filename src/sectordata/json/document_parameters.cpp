#include "sectordata/json/document_parameters.h"

#include <rapidjson/reader.h>

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "common/whole_file.h"
#include "sectordata/json/json_input.h"
#include "sectordata/text_encoding.h"

namespace corv {
namespace {

// Enough for the first line of any document Corvantis writes, where the parameters stand.
constexpr std::size_t kHeadBytes = 64 * 1024;

// As the sector's reader parses: in place, numbers as text, so that integers are read exactly.
constexpr unsigned kParseFlags =
    rapidjson::kParseInsituFlag | rapidjson::kParseValidateEncodingFlag |
    rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseStopWhenDoneFlag;

// Follows the root object's members, takes the values of "parameters" and stops the Reader once
// that object is complete. Every other value is passed over.
class ParametersHandler
    : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, ParametersHandler> {
 public:
  explicit ParametersHandler(rapidjson::InsituStringStream& stream) : stream_(stream) {}

  bool Default() { return valueSeen(false); }
  bool Bool(bool b) {
    if (inParameters() && key_ == "printZ") {
      values_.printZ = b;
      seen_ |= kPrintZ;
    }
    return valueSeen(false);
  }
  bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
    if (inParameters()) take(std::string_view(text, length));
    return valueSeen(false);
  }
  bool String(const char*, rapidjson::SizeType, bool) { return valueSeen(false); }
  bool Key(const char* text, rapidjson::SizeType length, bool) {
    key_.assign(text, length);
    if (depth_ == 1) parametersNext_ = key_ == "parameters";
    return true;
  }
  bool StartObject() {
    if (depth_ == 1 && parametersNext_) {
      parametersDepth_ = depth_ + 1;
      values_.line = stream_.Tell();  // an offset until the caller turns it into a line
    }
    ++depth_;
    return true;
  }
  bool EndObject(rapidjson::SizeType) {
    if (inParameters()) {
      done_ = true;
      return false;  // the rest of the document is not needed
    }
    --depth_;
    return valueSeen(true);
  }
  bool StartArray() {
    if (depth_ == 0) return false;  // no document
    ++depth_;
    return true;
  }
  bool EndArray(rapidjson::SizeType) {
    --depth_;
    return valueSeen(true);
  }

  std::optional<DocumentParameters> found() const {
    if (!done_ || seen_ != kAll || !usable_) return std::nullopt;
    return values_;
  }

 private:
  enum : unsigned {
    kWidth = 1,
    kHeight = 2,
    kMinZ = 4,
    kMaxZ = 8,
    kDensity = 16,
    kScale = 32,
    kPrintZ = 64,
    kAll = 127
  };

  bool inParameters() const { return parametersDepth_ != 0 && depth_ == parametersDepth_; }

  // A value ended at the current depth; a scalar outside any object means there is no document.
  bool valueSeen(bool container) {
    if (depth_ == 0 && !container) return false;
    if (depth_ == 1) parametersNext_ = false;
    return true;
  }

  void take(std::string_view text) {
    const auto integer = [&](std::int64_t& into, unsigned bit) {
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), into);
      if (error != std::errc() || end != text.data() + text.size()) usable_ = false;
      seen_ |= bit;
    };
    const auto real = [&](double& into, unsigned bit) {
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), into);
      if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(into))
        usable_ = false;
      seen_ |= bit;
    };
    if (key_ == "width") integer(values_.width, kWidth);
    if (key_ == "height") integer(values_.height, kHeight);
    if (key_ == "minZ") integer(values_.minZ, kMinZ);
    if (key_ == "maxZ") integer(values_.maxZ, kMaxZ);
    if (key_ == "stellarDensity") real(values_.stellarDensity, kDensity);
    if (key_ == "scale") real(values_.scale, kScale);
  }

  rapidjson::InsituStringStream& stream_;
  int depth_ = 0;
  int parametersDepth_ = 0;
  bool parametersNext_ = false;
  bool done_ = false;
  bool usable_ = true;
  unsigned seen_ = 0;
  std::string key_;
  DocumentParameters values_;
};

// The parameters in `text` (no byte order mark), which the reading changes; `text` must be
// followed by '\0' bytes. Their `line` is then still the offset of "parameters"' object.
std::optional<DocumentParameters> parse(char* text) {
  rapidjson::InsituStringStream stream(text);
  ParametersHandler handler(stream);
  rapidjson::Reader reader;
  reader.Parse<kParseFlags>(stream, handler);
  return handler.found();
}

std::optional<DocumentParameters> parametersOf(std::string_view text) {
  const std::size_t mark = utf8ByteOrderMarkLength(text);
  if (!looksLikeJson(text)) return std::nullopt;
  // The Reader, checking UTF-8 in place, may look up to three bytes past a sequence cut short.
  std::string copy(text.substr(mark));
  copy.append(4, '\0');
  std::optional<DocumentParameters> found = parse(copy.data());
  if (found) found->line = positionIn(text, mark + found->line).line;
  return found;
}

}  // namespace

std::optional<DocumentParameters> documentParametersIn(std::string_view text) {
  return parametersOf(text);
}

std::optional<DocumentParameters> readDocumentParameters(const std::string& fName) {
  std::optional<RegularFile> file = RegularFile::open(fName);
  if (!file) return std::nullopt;
  std::string head(kHeadBytes + 1, '\0');
  std::size_t size = 0;
  while (size < head.size()) {
    const std::int64_t got = file->read(head.data() + size, head.size() - size);
    if (got <= 0) break;
    size += static_cast<std::size_t>(got);
  }
  head.resize(size);
  std::optional<DocumentParameters> found = parametersOf(head);
  if (found || size <= kHeadBytes || !looksLikeJson(head)) return found;
  // Parameters after the systems, or a first line longer than the head: the whole file.
  const std::optional<FileText> whole = readWholeFile(fName);
  return whole ? parametersOf(whole->view()) : std::nullopt;
}

}  // namespace corv
