#include "sectordata/write_csv.h"

#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "common/error.h"
#include "sectordata/jump_ends.h"
#include "sectordata/utf8_check.h"

namespace corv {
namespace {

struct Link {
  std::size_t other;
  std::int64_t distance;
};

// Each system's links in jump order, as one array sliced by system: the links of system i are
// links[start[i] .. start[i + 1]).
struct LinkTable {
  std::vector<std::size_t> start;
  std::vector<Link> links;
};

LinkTable linkTable(const std::vector<StarSystem>& systems, const std::vector<JumpEnds>& ends) {
  LinkTable table;
  table.start.assign(systems.size() + 1, 0);
  for (const JumpEnds& jump : ends) {
    ++table.start[jump.first + 1];
    ++table.start[jump.second + 1];
  }
  for (std::size_t i = 1; i < table.start.size(); ++i)
    table.start[i] += table.start[i - 1];
  table.links.resize(2 * ends.size());
  std::vector<std::size_t> next(table.start.begin(), table.start.end() - 1);
  for (const JumpEnds& jump : ends) {
    const std::int64_t distance = roundedDistance(systems[jump.first], systems[jump.second]);
    table.links[next[jump.first]++] = {jump.second, distance};
    table.links[next[jump.second]++] = {jump.first, distance};
  }
  return table;
}

class CsvWriter {
 public:
  CsvWriter(OutputFile& out, const std::vector<StarSystem>& systems)
      : out_(out), systems_(systems) {}

  void write(const LinkTable& table) {
    out_.write("name,x,y,z,stars,habitable,jumps\r\n");
    for (std::size_t i = 0; i < systems_.size(); ++i)
      writeRow(i, table);
  }

 private:
  void writeRow(std::size_t i, const LinkTable& table) {
    const StarSystem& system = systems_[i];
    writeField(checked(system.name, "system name"));
    out_.print(",{},{},{},", system.x, system.y, system.z);
    field_.clear();
    for (std::size_t s = 0; s < system.stars.size(); ++s) {
      if (s != 0) field_ += ' ';
      field_ += checked(system.stars[s], "spectral type");
    }
    writeField(field_);
    out_.write(system.hasHabitable() ? ",true," : ",false,");
    field_.clear();
    for (std::size_t l = table.start[i]; l < table.start[i + 1]; ++l) {
      const Link& link = table.links[l];
      if (l != table.start[i]) field_ += "; ";
      fmt::format_to(std::back_inserter(field_), "{} ({})", systems_[link.other].name,
                     link.distance);
    }
    writeField(field_);
    out_.write("\r\n");
  }

  // Quoted only when it must be, so that plain fields read as numbers and words.
  void writeField(std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
      out_.write(field);
      return;
    }
    out_.write("\"");
    for (std::size_t quote; (quote = field.find('"')) != std::string_view::npos;) {
      out_.write(field.substr(0, quote + 1));
      out_.write("\"");
      field.remove_prefix(quote + 1);
    }
    out_.write(field);
    out_.write("\"");
  }

  const std::string& checked(const std::string& name, const char* what) {
    if (isValidUtf8(name)) return name;
    throw Error(Error::Kind::kInvalidValue,
                fmt::format("a {} is not valid UTF-8 and cannot be written as CSV", what),
                {out_.path(), {}}, showInvalidUtf8(name));
  }

  OutputFile& out_;
  const std::vector<StarSystem>& systems_;
  std::string field_;
};

}  // namespace

void writeCsvSector(OutputFile& out, const std::vector<StarSystem>& systems,
                    const std::vector<Jump>& jumps) {
  const LinkTable table = linkTable(systems, findJumpEnds(systems, jumps, out.path()));
  CsvWriter(out, systems).write(table);
}

}  // namespace corv
