/*
 * Checks that the built-in banner equals the picture file in the source tree, and that loading
 * falls back to it when the given file is missing or does not parse.
 */
#include "shell/view/banner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "render/picture_image.h"
#include "render_test_support.h"

namespace corv {
namespace {

std::string shippedBanner() {
  // Binary, so that line ends are not translated and the comparison is byte for byte.
  std::ifstream in(std::string(CORV_SOURCE_DIR) + "/assets/BannerMap.svg", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Banner, BuiltInCopyIsTheShippedPicture) {
  EXPECT_EQ(builtInBannerText(), shippedBanner());
  const SvgPicture picture = SvgPicture::fromMemory(builtInBannerText(), "built-in");
  EXPECT_GT(picture.width(), 0);
}

TEST(Banner, ComesFromTheFileWhenItParsesElseFromTheBuiltInCopy) {
  testing::TempDir dir;
  const std::string own =
      dir.write("own.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='30' height='10'/>");
  // The tag is never closed, so parsing fails.
  const std::string broken = dir.write("broken.svg", "<svg xmlns='http://www.w3.org/2000/svg'");
  const SvgPicture builtIn = SvgPicture::fromMemory(builtInBannerText(), "built-in");

  const Banner fromFile = loadBanner(own);
  EXPECT_EQ(fromFile.picture.width(), 30);
  EXPECT_EQ(fromFile.problem, "");

  // A missing file is no problem to report; only a file that is there but cannot be parsed gives a
  // message, and that names its path.
  const Banner missing = loadBanner(dir.file("BannerMap.svg"));
  EXPECT_EQ(missing.picture.width(), builtIn.width());
  EXPECT_EQ(missing.problem, "");

  const Banner unreadable = loadBanner(broken);
  EXPECT_EQ(unreadable.picture.width(), builtIn.width());
  EXPECT_NE(unreadable.problem.find(broken), std::string::npos) << unreadable.problem;
}

}  // namespace
}  // namespace corv
