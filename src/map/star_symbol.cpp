#include "map/star_symbol.h"

#include <fmt/format.h>

#include <iterator>

#include "common/fixed6.h"
#include "map/map_units.h"
#include "stars/star_types.h"

namespace corv {
namespace {

// The jets end without a line break: the first shares its line with the black disc, the second
// with the group's closing tag.
constexpr std::string_view kFirstJet =
    "  <path style=\"fill:#ffffff;\" d=\"m -4,-40 a 6.35,54.2 0 0 1 7,-7.5 l -2.8,48.5 z\" "
    "transform=\"matrix(-0.8,0.6,-0.6,-0.8,0,0)\" />";
constexpr std::string_view kSecondJet =
    "  <path style=\"fill:#ffffff;\" d=\"m -4,-40 a 6.35,54.2 0 0 1 7,-7.5 l -2.8,48.5 z\" "
    "transform=\"matrix(0.8,-0.6,0.6,0.8,0,0)\" />";

bool hasJets(std::string_view type) {
  return type == "NS" || type == "BH";
}

// A type without a spectral value has the fallback size, like a decade without a row.
double sizeOf(std::string_view type) {
  const auto value = specTypeToValue(type);
  return value ? getSize(*value) : getParams2(-1).size;
}

}  // namespace

std::string createSymbol(const MapParameters& p, std::string_view type, StarOffset offset,
                         DefDict& defDict) {
  StarAppearance appearance = getParams2(specTypeToValue(type).value_or(-1));
  appearance.size = sizeOf(type);
  createDef(type, appearance, defDict);
  std::string text;
  appendSymbol(text, p.scale, type, offset);
  return text;
}

void appendSymbol(std::string& out, double scale, std::string_view type, StarOffset offset) {
  const double k = scale * p2mm;
  const double s = sizeOf(type);
  auto it = std::back_inserter(out);
  fmt::format_to(it, " <g transform=\"matrix({},0,0,{},{},{})\">\n", Fixed6{k}, Fixed6{k},
                 Fixed6{(s * offset.x) * k}, Fixed6{(s * offset.y) * k});
  if (hasJets(type)) out.append(kFirstJet);
  fmt::format_to(it, "  <circle r=\"{}\" fill=\"black\"/>\n", Fixed6{s * 55});
  fmt::format_to(it, "  <circle r=\"{}\" fill=\"url(#rg{}a)\"/>\n", Fixed6{s * 100}, type);
  fmt::format_to(it, "  <circle r=\"{}\" fill=\"url(#rg{}b)\"/>\n", Fixed6{s * 75}, type);
  fmt::format_to(it, "  <circle r=\"{}\" fill=\"url(#rg{}c)\"/>\n", Fixed6{s * 50}, type);
  if (hasJets(type)) out.append(kSecondJet);
  out.append(" </g>\n");
}

}  // namespace corv
