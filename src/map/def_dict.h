// The gradient definitions a map needs, and how a star type's definitions are made.
//
// Each drawn spectral type needs three radial gradients, identified as "rg" + type + "a", "b"
// and "c". DefDict collects their definition texts while the system groups are built and keeps
// them in insertion order, which is the order they are written into the map's <defs>: by the
// first drawing of each type, and a, b, c within a type.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "map/star_appearance.h"

namespace corv {

class DefDict {
 public:
  bool contains(std::string_view id) const { return index_.contains(id); }

  // Adds `text` under `id`; an id that is already a key keeps its first text.
  void add(std::string id, std::string text);

  // The (id, text) pairs in insertion order.
  const std::vector<std::pair<std::string, std::string>>& entries() const { return entries_; }
  std::size_t size() const { return entries_.size(); }

 private:
  std::vector<std::pair<std::string, std::string>> entries_;
  // Transparent, so a lookup by string_view makes no string.
  struct IdHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view id) const { return std::hash<std::string_view>{}(id); }
  };
  std::unordered_map<std::string, std::size_t, IdHash, std::equal_to<>> index_;
};

// The three gradient identifiers of a type: "rg" + type + "a", "b", "c".
std::array<std::string, 3> gradientIds(std::string_view type);

// Adds the type's missing definitions to `defDict` ("a", then "b", then "c"; an identifier that
// is already a key is left untouched and its colour is not computed) and yields its three
// identifiers. Of `appearance` only the size factor s is read: the gradient radii are 100 s,
// 56.25 s and 50 s. Throws as interpolateColors does for a type without colours.
std::array<std::string, 3> createDef(std::string_view type, const StarAppearance& appearance,
                                     DefDict& defDict);

}  // namespace corv
