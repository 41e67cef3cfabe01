/*
 * Builds the three radial gradients of a star type and stores each once. createDef asks the
 * dictionary before computing a colour, so a type drawn again costs only lookups. The entries sit
 * in a vector that keeps their order, while a map from id to position answers whether an id is
 * known.
 */
#include "map/def_dict.h"

#include <fmt/format.h>

#include <iterator>

#include "common/fixed6.h"

namespace corv {
namespace {

constexpr double kGradientRadius[3] = {100.0, 56.25, 50.0};

// The middle stop that sets each gradient kind apart; the halo ("a") has none.
constexpr std::string_view kMiddleStop[3] = {
    "",
    "   <stop stop-color=\"{0}\" offset=\"0.54545\"/>\n",
    "   <stop stop-color=\"{0}\" stop-opacity=\".86432\" offset=\"0.5\"/>\n",
};

std::string definitionText(std::string_view id, double radius, std::string_view colour, int kind) {
  std::string text;
  auto out = std::back_inserter(text);
  fmt::format_to(out,
                 "  <radialGradient id=\"{}\" gradientUnits=\"userSpaceOnUse\" cx=\"0\" cy=\"0\" "
                 "r=\"{}\">\n",
                 id, Fixed6{radius});
  fmt::format_to(out, "   <stop stop-color=\"{}\" offset=\"0\"/>\n", colour);
  // The pattern is picked at run time, so fmt cannot check it at compile time; for kind 0 it is
  // empty and the colour goes unused.
  fmt::format_to(out, fmt::runtime(kMiddleStop[kind]), colour);
  fmt::format_to(out, "   <stop stop-color=\"{}\" stop-opacity=\"0\" offset=\"1\"/>\n", colour);
  text.append("  </radialGradient>\n");
  return text;
}

}  // namespace

void DefDict::add(std::string id, std::string text) {
  if (index_.contains(id)) return;
  // The size is read before the entry is appended, so it is that entry's position; the id is
  // copied here and moved only below.
  index_.emplace(id, entries_.size());
  entries_.emplace_back(std::move(id), std::move(text));
}

std::array<std::string, 3> gradientIds(std::string_view type) {
  return {fmt::format("rg{}a", type), fmt::format("rg{}b", type), fmt::format("rg{}c", type)};
}

std::array<std::string, 3> createDef(std::string_view type, const StarAppearance& appearance,
                                     DefDict& defDict) {
  std::array<std::string, 3> ids = gradientIds(type);
  for (int kind = 0; kind < 3; ++kind) {
    if (defDict.contains(ids[kind])) continue;
    const std::string colour = interpolateColors(type, kind);
    // An appearance size of 2 gives radii of 200, 112.5 and 100.
    defDict.add(ids[kind],
                definitionText(ids[kind], kGradientRadius[kind] * appearance.size, colour, kind));
  }
  return ids;
}

}  // namespace corv
