/*
 * Turns spectral type strings into numbers for drawing and display, and decides which types are
 * supported. Both public queries below build on specTypeToValue, so a text it cannot parse has no
 * display key and is unsupported.
 */
#include "stars/star_types.h"

namespace corv {
namespace {

std::optional<int> luminosityOffset(std::string_view suffix) {
  if (suffix.empty()) return 500;
  if (suffix == "III") return 300;
  if (suffix == "I") return 100;
  if (suffix == "II") return 200;
  if (suffix == "IV") return 400;
  return std::nullopt;
}

}  // namespace

std::optional<int> specTypeToValue(std::string_view sp) {
  // The codes are matched whole before any parsing, so "BD" is never class B, digit D.
  if (sp == "BD") return 580;
  if (sp == "WD") return 600;
  if (sp == "NS") return 700;
  if (sp == "BH") return 800;
  if (sp.size() < 2) return std::nullopt;
  const auto classIndex = specOrder.find(sp[0]);
  if (classIndex == std::string_view::npos) return std::nullopt;
  if (sp[1] < '0' || sp[1] > '9') return std::nullopt;
  const auto offset = luminosityOffset(sp.substr(2));
  if (!offset) return std::nullopt;
  // K5III gives 300 + 10 x 5 + 5 = 355, and G2 gives 500 + 10 x 4 + 2 = 542.
  return *offset + 10 * static_cast<int>(classIndex) + (sp[1] - '0');
}

std::optional<int> sortSpecTypeForDisplay(std::string_view st) {
  if (st == "BD") return 2000;
  if (st == "WD") return 1000;
  return specTypeToValue(st);
}

bool isSupportedSpecType(std::string_view sp) {
  const auto value = specTypeToValue(sp);
  if (!value) return false;
  const int v = *value;
  // Having a value is not enough: A0III parses to 320 but falls outside the giants' range, as do
  // all II and IV types.
  return (v >= 130 && v <= 169) || (v >= 330 && v <= 369) || (v >= 500 && v <= 569) || v == 580 ||
         v == 600 || v == 700 || v == 800;
}

}  // namespace corv
