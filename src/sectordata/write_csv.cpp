#include "sectordata/write_csv.h"

#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "common/error.h"
#include "sectordata/jump_graph.h"
#include "sectordata/utf8_check.h"

namespace corv {
namespace {

void appendInteger(std::string& to, std::int64_t value) {
  const fmt::format_int digits(value);
  to.append(digits.data(), digits.size());
}

// Printable ASCII without a comma or a double quote: goes into a row as it stands. Nearly every
// name and type is like this; the others take the slower way through checks and quoting.
bool isPlain(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte > 0x7e || c == ',' || c == '"') return false;
  }
  return true;
}

bool needsQuotes(std::string_view field) {
  for (const char c : field) {
    if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
  }
  return false;
}

class CsvWriter {
 public:
  CsvWriter(OutputFile& out, const std::vector<StarSystem>& systems, const JumpGraph& graph)
      : out_(out), systems_(systems), graph_(graph), links_(graph.links()) {}

  void write() {
    out_.write("name,x,y,z,stars,habitable,jumps\r\n");
    for (std::size_t i = 0; i < systems_.size(); ++i) {
      row_.clear();
      appendRow(i);
      out_.write(row_);
    }
  }

 private:
  void appendRow(std::size_t i) {
    const StarSystem& system = systems_[i];
    appendText(system.name, "system name");
    for (const std::int64_t coordinate : {system.x, system.y, system.z}) {
      row_ += ',';
      appendInteger(row_, coordinate);
    }
    row_ += ',';
    appendStars(system.stars);
    row_ += system.hasHabitable() ? ",true," : ",false,";
    appendJumps(i);
    row_ += "\r\n";
  }

  void appendText(std::string_view text, const char* what) {
    if (isPlain(text)) {
      row_ += text;
    } else {
      appendField(checked(text, what));
    }
  }

  void appendStars(const std::vector<std::string>& stars) {
    field_.clear();
    bool plain = true;
    for (std::size_t s = 0; s < stars.size(); ++s) {
      if (s != 0) field_ += ' ';
      field_ += stars[s];
      plain = plain && isPlain(stars[s]);
    }
    if (plain) {
      row_ += field_;
      return;
    }
    for (const std::string& type : stars)
      checked(type, "spectral type");
    appendField(field_);
  }

  // "Name (12); Other (3)": the systems linked with system i, in jump order.
  void appendJumps(std::size_t i) {
    const std::uint32_t endpoint = graph_.endpointOf(i);
    if (endpoint == JumpGraph::kNone) return;
    prefetchAhead(endpoint);
    field_.clear();
    for (std::size_t l = links_.start[endpoint]; l < links_.start[endpoint + 1]; ++l) {
      const JumpGraph::Link& link = links_.all[l];
      if (l != links_.start[endpoint]) field_ += "; ";
      field_ += graph_.name(link.other);
      field_ += " (";
      appendInteger(field_, link.distance);
      field_ += ')';
    }
    // The names are those of systems, each checked on its own row.
    appendField(field_);
  }

  // The other ends of a link lie anywhere: those of a few endpoints ahead are fetched early.
  void prefetchAhead(std::uint32_t endpoint) {
    constexpr std::uint32_t kAhead = 4;
    if (endpoint + kAhead + 1 >= links_.start.size()) return;
    for (std::size_t l = links_.start[endpoint + kAhead]; l < links_.start[endpoint + kAhead + 1];
         ++l)
      graph_.prefetchName(links_.all[l].other);
  }

  // Quoted only when it must be, so that plain fields read as numbers and words.
  void appendField(std::string_view field) {
    if (!needsQuotes(field)) {
      row_ += field;
      return;
    }
    row_ += '"';
    for (const char c : field) {
      if (c == '"') row_ += '"';
      row_ += c;
    }
    row_ += '"';
  }

  std::string_view checked(std::string_view name, const char* what) {
    if (isValidUtf8(name)) return name;
    throw Error(Error::Kind::kInvalidValue,
                fmt::format("a {} is not valid UTF-8 and cannot be written as CSV", what),
                {out_.path(), {}}, showInvalidUtf8(name));
  }

  OutputFile& out_;
  const std::vector<StarSystem>& systems_;
  const JumpGraph& graph_;
  const JumpGraph::Links links_;
  std::string row_;
  std::string field_;
};

}  // namespace

void writeCsvSector(OutputFile& out, const std::vector<StarSystem>& systems,
                    const std::vector<Jump>& jumps) {
  const JumpGraph graph(systems, jumps, out.path());
  CsvWriter(out, systems, graph).write();
}

}  // namespace corv
