/*
 * Turns a picture file into a Banner, falling back to the compiled-in text when the file is absent
 * or parsing throws Error.
 */
#include "shell/view/banner.h"

#include <filesystem>
#include <system_error>

#include "common/error.h"

namespace corv {
namespace {

SvgPicture builtInBanner() {
  return SvgPicture::fromMemory(builtInBannerText(), "built-in BannerMap.svg");
}

}  // namespace

Banner loadBanner(const std::string& path) {
  std::error_code ignored;
  // If the check itself fails, the error_code overload returns false instead of throwing, so the
  // file counts as missing.
  if (!std::filesystem::exists(path, ignored)) return {builtInBanner(), ""};
  try {
    return {SvgPicture::fromFile(path), ""};
  } catch (const Error& e) {
    return {builtInBanner(), e.what()};
  }
}

}  // namespace corv
