#include "sectordata/csv/write_csv.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/error.h"
#include "common/utf8_check.h"
#include "sectordata/datafile/piece_buffer.h"
#include "sectordata/datafile/two_halves.h"
#include "sectordata/jump_graph.h"

namespace corv {
namespace {

// Printable ASCII without a comma or a double quote: goes into a row as it stands unless it
// begins like a formula. Nearly every name and type is like this; the others take the slower way
// through checks and quoting.
bool isPlain(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte > 0x7e || c == ',' || c == '"') return false;
  }
  return true;
}

// A spreadsheet reads a cell that begins with one of these as a formula (or, for the
// apostrophe, drops it): such a text field is written with an apostrophe before it.
bool beginsLikeFormula(std::string_view field) {
  if (field.empty()) return false;
  switch (field.front()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
    case '\'':
      return true;
    default:
      return false;
  }
}

bool needsQuotes(std::string_view field) {
  for (const char c : field) {
    if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
  }
  return false;
}

// A name in the jumps column that would make its entries ambiguous: one holding the separator's
// semicolon, the parenthesis of a distance or a double quote.
bool needsJumpQuotes(std::string_view name) {
  return name.find_first_of(";(\"") != std::string_view::npos;
}

// Formats rows of the table. Each thread has its own: the graph and links are only read.
class RowFormatter {
  // How far ahead, in systems or endpoints, memory is fetched.
  static constexpr std::uint32_t kAhead = 8;

 public:
  RowFormatter(const std::string& file, const std::vector<StarSystem>& systems,
               const JumpGraph& graph, const JumpGraph::Links& links, const SectorNotes* notes,
               const FactionList* factions)
      : file_(file),
        systems_(systems),
        graph_(graph),
        links_(links),
        notes_(notes != nullptr && !notes->empty() ? notes : nullptr),
        factions_(factions) {}

  // Appends the rows of systems [begin, end) to `to`.
  void appendRows(std::size_t begin, std::size_t end, PieceBuffer& to) {
    for (std::size_t i = begin; i < end; ++i) {
      // Systems are fetched well ahead, and their spectral types, in a block of their own on the
      // heap, once the system is there.
      if (i + 2 * kAhead < end) prefetchSystem(i + 2 * kAhead);
      if (i + kAhead < end) __builtin_prefetch(systems_[i + kAhead].stars.data());
      appendRow(i, to);
    }
  }

 private:
  void appendRow(std::size_t i, PieceBuffer& to) {
    const StarSystem& system = systems_[i];
    appendText(system.name, "system name", to);
    for (const std::int64_t coordinate : {system.x, system.y, system.z}) {
      to.append(',');
      to.appendInteger(coordinate);
    }
    to.append(',');
    appendStars(system.stars, to);
    to.append(system.hasHabitable() ? ",true," : ",false,");
    appendJumps(i, to);
    appendNotes(i, to);
    if (factions_ != nullptr) appendFaction(i, to);
    to.append("\r\n");
  }

  void appendFaction(std::size_t i, PieceBuffer& to) {
    to.append(',');
    if (i >= factions_->systemCount()) return;
    const FactionId id = factions_->membership()[i];
    if (id != kNoFaction) appendText(factions_->faction(id).name, "faction name", to);
  }

  void appendNotes(std::size_t i, PieceBuffer& to) {
    const auto found = notes_ != nullptr ? notes_->find(i) : SectorNotes::const_iterator();
    if (notes_ == nullptr || found == notes_->end()) {
      to.append(",,");
      return;
    }
    const SystemNotes notes = (*found).second;
    to.append(',');
    appendText(notes.gm, "note", to);
    to.append(',');
    appendText(notes.players, "note", to);
  }

  void appendText(std::string_view text, const char* what, PieceBuffer& to) {
    const std::size_t start = to.size();
    if (isPlain(text) && !beginsLikeFormula(text)) {
      to.append(text);
    } else {
      to.append(checked(text, what));
      finishField(start, needsQuotes(to.from(start)), to);
    }
  }

  void appendStars(const std::vector<std::string>& stars, PieceBuffer& to) {
    const std::size_t start = to.size();
    bool plain = true;
    for (std::size_t s = 0; s < stars.size(); ++s) {
      if (s != 0) to.append(' ');
      to.append(stars[s]);
      plain = plain && isPlain(stars[s]);
    }
    if (plain) return;
    for (const std::string& type : stars)
      checked(type, "spectral type");
    finishField(start, needsQuotes(to.from(start)), to);
  }

  // "Name (12); Other (3)": the systems linked with system i, in jump order. The names go in as
  // they are, and one pass over the field tells whether any of them holds a character that
  // needs more: then the field is made again the careful way.
  void appendJumps(std::size_t i, PieceBuffer& to) {
    const std::uint32_t endpoint = graph_.endpointOf(i);
    if (endpoint == JumpGraph::kNone) return;
    prefetchAhead(endpoint);
    const std::size_t start = to.size();
    const std::size_t first = links_.start[endpoint];
    const std::size_t end = links_.start[endpoint + 1];
    for (std::size_t l = first; l < end; ++l) {
      const JumpGraph::Link& link = links_.all[l];
      if (l != first) to.append("; ");
      to.append(graph_.nameOf(link));
      appendDistance(link, to);
    }
    const FieldScan scan = scanField(to.from(start));
    // Each entry brings one '(' and each but the first one ';' of its own.
    const bool plainNames =
        !scan.quote && scan.parens == end - first && scan.semicolons == end - first - 1;
    if (plainNames) {
      finishField(start, scan.lineBreakOrComma, to);
      return;
    }
    to.truncate(start);
    for (std::size_t l = first; l < end; ++l) {
      if (l != first) to.append("; ");
      appendJumpName(graph_.nameOf(links_.all[l]), to);
      appendDistance(links_.all[l], to);
    }
    // The names are those of systems, each checked on its own row.
    finishField(start, needsQuotes(to.from(start)), to);
  }

  static void appendDistance(const JumpGraph::Link& link, PieceBuffer& to) {
    to.append(" (");
    to.appendInteger(link.distance);
    to.append(')');
  }

  // A name as the jumps column holds it: in double quotes, each double quote inside doubled,
  // when it would break the entries apart.
  static void appendJumpName(std::string_view name, PieceBuffer& to) {
    if (!needsJumpQuotes(name)) {
      to.append(name);
      return;
    }
    to.append('"');
    for (const char c : name) {
      if (c == '"') to.append('"');
      to.append(c);
    }
    to.append('"');
  }

  struct FieldScan {
    std::size_t semicolons = 0;
    std::size_t parens = 0;
    bool quote = false;
    bool lineBreakOrComma = false;
  };
  // Without branches, so that the compiler can take many bytes at a time.
  static FieldScan scanField(std::string_view field) {
    std::size_t semicolons = 0;
    std::size_t parens = 0;
    bool quote = false;
    bool lineBreakOrComma = false;
    for (const char c : field) {
      semicolons += c == ';';
      parens += c == '(';
      quote |= c == '"';
      lineBreakOrComma |= (c == ',') | (c == '\r') | (c == '\n');
    }
    return {semicolons, parens, quote, lineBreakOrComma};
  }

  void prefetchSystem(std::size_t i) {
    const char* system = reinterpret_cast<const char*>(&systems_[i]);
    for (std::size_t line = 0; line < sizeof(StarSystem); line += 64)
      __builtin_prefetch(system + line);
  }

  // The other ends of a link lie anywhere: the names of those of endpoints a little ahead are
  // fetched early.
  void prefetchAhead(std::uint32_t endpoint) {
    if (endpoint + kAhead + 1 >= links_.start.size()) return;
    for (std::size_t l = links_.start[endpoint + kAhead]; l < links_.start[endpoint + kAhead + 1];
         ++l)
      graph_.prefetchName(links_.all[l]);
  }

  // Makes the text field written from `start` safe: an apostrophe before it when it begins like
  // a formula, and double quotes around it (each double quote inside doubled) when `quote`, so
  // that plain fields read as numbers and words.
  void finishField(std::size_t start, bool quote, PieceBuffer& to) {
    const bool apostrophe = beginsLikeFormula(to.from(start));
    if (!quote && !apostrophe) return;
    field_.assign(to.from(start));
    to.truncate(start);
    if (quote) to.append('"');
    if (apostrophe) to.append('\'');
    for (const char c : field_) {
      if (quote && c == '"') to.append('"');
      to.append(c);
    }
    if (quote) to.append('"');
  }

  std::string_view checked(std::string_view name, const char* what) {
    if (isValidUtf8(name)) return name;
    throw Error(Error::Kind::kInvalidValue,
                fmt::format("a {} is not valid UTF-8 and cannot be written as CSV", what),
                {file_, {}}, showInvalidUtf8(name));
  }

  const std::string& file_;
  const std::vector<StarSystem>& systems_;
  const JumpGraph& graph_;
  const JumpGraph::Links& links_;
  const SectorNotes* notes_;     // null when there are none
  const FactionList* factions_;  // null when there are none: no column then
  std::string field_;
};

// A slice of the table at a time is formatted, in two halves side by side, then written: a
// slice bounds the memory the rows wait in.
constexpr std::size_t kSliceRows = 1 << 16;

// What a thread formats with; on a cache line of its own, as the buffer's end moves at every
// piece.
struct alignas(64) HalfOfSlice {
  RowFormatter formatter;
  PieceBuffer rows;
};

void writeRows(OutputFile& out, const std::vector<StarSystem>& systems, const JumpGraph& graph,
               const JumpGraph::Links& links, const SectorNotes* notes, const FactionList* factions,
               const ProgressFn& progress) {
  HalfOfSlice halves[2] = {{{out.path(), systems, graph, links, notes, factions}, {}},
                           {{out.path(), systems, graph, links, notes, factions}, {}}};
  for (std::size_t begin = 0; begin < systems.size(); begin += kSliceRows) {
    if (progress && begin > 0) progress(begin, systems.size());
    const std::size_t end = std::min(begin + kSliceRows, systems.size());
    inTwoHalves(begin, end, [&](int half, std::size_t from, std::size_t to) {
      halves[half].rows.clear();
      halves[half].formatter.appendRows(from, to, halves[half].rows);
    });
    out.write(halves[0].rows.view());
    out.write(halves[1].rows.view());
  }
}

}  // namespace

void writeCsvSector(OutputFile& out, const std::vector<StarSystem>& systems,
                    const std::vector<Jump>& jumps, const SectorNotes* notes,
                    const FactionList* factions, const ProgressFn& progress) {
  const JumpGraph graph(systems, jumps, out.path());
  const JumpGraph::Links links = graph.links();
  if (factions != nullptr && factions->empty()) factions = nullptr;
  // The byte order mark first: by it spreadsheets take the file for UTF-8.
  out.write(
      "\xEF\xBB\xBF"
      "name,x,y,z,stars,habitable,jumps,gm_notes,player_notes");
  out.write(factions != nullptr ? ",faction\r\n" : "\r\n");
  writeRows(out, systems, graph, links, notes, factions, progress);
}

}  // namespace corv
