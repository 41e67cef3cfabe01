/*
 * Reads the typed width only when the path's format is PNG, and throws rather than clamping a
 * value outside the bounds.
 */
#include "shell/form/export_png_width.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "common/error.h"
#include "run/export_format.h"
#include "shell/form/field_reading.h"

namespace corv {

const char* const kPngWidthLabel = "PNG Width (pixels)";

int exportPngWidth(const std::string& path, std::string_view text) {
  if (exportFormatOf(path) != ExportFormat::kPng) return kDefaultPngWidth;
  const std::string_view digits = trimmedField(text);
  int width = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), width);
  // from_chars takes a leading '-' and stops without error at the first other character, so "12px"
  // would pass as 12. Digits too many for an int, such as 99999999999, pass this test and are
  // refused through ec.
  const bool allDigits = !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) {
    return c >= '0' && c <= '9';
  });
  if (!allDigits || ec != std::errc() || width < kMinPngWidth || width > kMaxPngWidth) {
    throw Error(Error::Kind::kInvalidValue,
                fmt::format("{} must be a whole number from {} to {}", kPngWidthLabel, kMinPngWidth,
                            kMaxPngWidth),
                {}, std::string(text));
  }
  return width;
}

}  // namespace corv
