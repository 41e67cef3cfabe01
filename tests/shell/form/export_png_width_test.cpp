/*
 * Checks that exportPngWidth reads the width text only for a path with a PNG extension, and
 * otherwise returns kDefaultPngWidth.
 */
#include "shell/form/export_png_width.h"

#include <gtest/gtest.h>

#include "common/error.h"

namespace corv {
namespace {

TEST(ExportPngWidth, APngTakesTheFieldsWholeNumberInDigits) {
  // Surrounding blanks are dropped and leading zeros don't mean octal: "007" is 7. Both ends of
  // the range, 1 and 32767, are accepted.
  const struct {
    const char* text;
    int width;
  } cases[] = {{"2000", 2000}, {" 640\t", 640}, {"1", 1}, {"32767", 32767}, {"007", 7}};
  for (const auto& c : cases) {
    EXPECT_EQ(exportPngWidth("/maps/sector.png", c.text), c.width) << c.text;
    EXPECT_EQ(exportPngWidth("/maps/Sector.PNG", c.text), c.width) << c.text;
  }
}

TEST(ExportPngWidth, RefusesAnyOtherTextNamingTheFieldAndTheTextAsTyped) {
  // Digits only: "+5" and "1e3" are refused here, although readWholeNumber accepts such forms.
  for (const char* text : {"", "  ", "0", "32768", "99999999999", "-5", "+5", "1e3", "2000.0",
                           "2,000", "20 00", "abc", "0x10"}) {
    try {
      exportPngWidth("/maps/sector.png", text);
      ADD_FAILURE() << "accepted \"" << text << '"';
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), Error::Kind::kInvalidValue) << text;
      EXPECT_EQ(std::string(e.what()), std::string("PNG Width (pixels) must be a whole number "
                                                   "from 1 to 32767: \"") +
                                           text + '"');
    }
  }
}

TEST(ExportPngWidth, OtherFormatsLeaveTheFieldUnread) {
  // "abc" would throw if it were read. "/maps/png" has no extension, and in "a.png.csv" only the
  // last one counts.
  for (const char* path : {"/maps/sector.json", "/maps/sector.pdf", "/maps/png", "/maps/a.png.csv"})
    EXPECT_EQ(exportPngWidth(path, "abc"), kDefaultPngWidth) << path;
}

}  // namespace
}  // namespace corv
