/*
 * Judges the fields by handing trial systems to the document's addProblem, so that its rules are
 * not repeated here. newSystem() passes through problem() before it builds anything, and draw()
 * stores its stars as text, which is then read back as typed text is.
 */
#include "shell/sector/new_system_form.h"

#include <cstdint>
#include <utility>

#include "common/error.h"
#include "shell/edit/star_list_text.h"
#include "shell/form/field_reading.h"

namespace corv {
namespace {

constexpr const char* kFreeNameStem = "New system";

// A system that only a name could keep out: at a cell any sector may hold, its stars to be drawn.
NewSystem namedOnly(std::string name) {
  return NewSystem{std::move(name), CellPosition3{0, 0, 0}, std::nullopt};
}

bool nameTaken(const SectorDocument& document, std::string name) {
  return document.addProblem(namedOnly(std::move(name))).has_value();
}

std::string freeName(const SectorDocument& document) {
  std::string name = kFreeNameStem;
  // Ends: the document holds fewer names than there are numbers.
  for (std::uint64_t number = 2; nameTaken(document, name); ++number)
    name = std::string(kFreeNameStem) + " " + std::to_string(number);
  return name;
}

}  // namespace

NewSystemForm::NewSystemForm(const SectorDocument& document, std::int64_t x, std::int64_t y)
    : document_(document), x_(x), y_(y), name_(freeName(document)) {}

std::optional<std::string> NewSystemForm::problem() const {
  if (std::optional<std::string> problem = document_.addProblem(namedOnly(name_))) return problem;
  std::int64_t z = 0;
  try {
    // Takes the full 64-bit range; whether the position suits the sector is left to the last
    // addProblem.
    z = readWholeNumber("z", z_, INT64_MIN, INT64_MAX);
  } catch (const Error& e) {
    return std::string(e.what()) + ".";
  }
  if (readStarList(stars_).empty()) return kNoStarsProblem;
  return document_.addProblem(NewSystem{name_, {x_, y_, z}, readStarList(stars_)});
}

NewSystem NewSystemForm::newSystem() const {
  if (std::optional<std::string> refused = problem())
    throw Error(Error::Kind::kInvalidValue, *refused, {}, name_);
  // Cannot throw here: problem() has just read the same text.
  const std::int64_t z = readWholeNumber("z", z_, INT64_MIN, INT64_MAX);
  return NewSystem{name_, {x_, y_, z}, readStarList(stars_)};
}

void NewSystemForm::draw(SectorDocument& document) {
  stars_ = starListText(document.drawStars());
}

}  // namespace corv
