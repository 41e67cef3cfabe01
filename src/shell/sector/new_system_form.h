// The "Add system" form without widgets: the texts of its fields for a system to add at a cell
// of the map, whether they make a system the document can take, and the system they make.
//
// The fields are the name (it starts as the first free one of "New system", "New system 2",
// "New system 3"...), z (starts "0") and the stars (start empty: a list of spectral types, as
// star_list_text.h reads it, that the user types or draws). The x and y are the cell's.
//
// The form reads the document it was made from whenever it is asked; that document must outlive
// it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "sector/sector_document.h"

namespace corv {

class NewSystemForm {
 public:
  NewSystemForm(const SectorDocument& document, std::int64_t x, std::int64_t y);

  const std::string& name() const { return name_; }
  const std::string& z() const { return z_; }
  const std::string& stars() const { return stars_; }
  std::int64_t x() const { return x_; }
  std::int64_t y() const { return y_; }
  void setName(std::string text) { name_ = std::move(text); }
  void setZ(std::string text) { z_ = std::move(text); }
  void setStars(std::string text) { stars_ = std::move(text); }

  // The first reason the system of the fields cannot be added, as a sentence for the line under
  // them; nothing when it can. In order: the name (what SectorDocument::addProblem refuses in a
  // name, another system's name among it), a z that is not a whole number, no stars given (the
  // form asks for them or for a draw), then whatever else addProblem refuses (the position, the
  // stars).
  std::optional<std::string> problem() const;

  // The system the fields give, stars included, for SectorDocument::addSystem. Throws
  // Error(kInvalidValue) when problem() is set, naming it.
  NewSystem newSystem() const;

  // Fills the stars field with stars drawn as the generator would, from `document`'s stream
  // (SectorDocument::drawStars); each call draws anew. `document` should be the form's own.
  void draw(SectorDocument& document);

 private:
  const SectorDocument& document_;
  std::int64_t x_;
  std::int64_t y_;
  std::string name_;
  std::string z_ = "0";
  std::string stars_;
};

// The answer problem() gives while the stars field is empty.
inline constexpr const char* kNoStarsProblem = "Give the stars, or Draw them.";

}  // namespace corv
