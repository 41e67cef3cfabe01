// The picture the map view shows before the first run.
#pragma once

#include <string>
#include <string_view>

#include "render/svg_picture.h"

namespace corv {

// The banner picture compiled into the program: assets/BannerMap.svg as it was at build time.
std::string_view builtInBannerText();

struct Banner {
  SvgPicture picture;
  std::string problem;  // why the file could not be shown; empty when all went well
};

// The picture in `path` when that file exists and parses; otherwise the built-in banner, so the
// window always starts with a picture. A file that exists but cannot be parsed is reported in
// `problem` (the error's one-line text); a missing file is no problem.
Banner loadBanner(const std::string& path);

}  // namespace corv
