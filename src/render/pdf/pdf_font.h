// A font of the system (found by fontconfig) for the texts of a PDF: each text becomes the
// font's glyph numbers, and the document embeds only the glyphs its texts used, subset by
// HarfBuzz, with the table that lets readers turn the glyphs back into the text.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "render/pdf/pdf_file.h"

typedef struct hb_face_t hb_face_t;
typedef struct hb_font_t hb_font_t;

namespace corv {

class PdfFont {
 public:
  // The font fontconfig gives for `family` (regular or bold). Throws Error(kCannotWrite) naming
  // `path` (the document being written) when there is none that can be read.
  PdfFont(const char* family, bool bold, const std::string& path);
  ~PdfFont();
  PdfFont(const PdfFont&) = delete;
  PdfFont& operator=(const PdfFont&) = delete;

  // `text` (UTF-8) as a hex string of two-byte glyph numbers, to be shown with this font: each
  // character its glyph, one the font lacks a number of its own past the font's glyphs (shown as
  // nothing, read back as the character). Remembers the glyphs for the document.
  std::string encode(std::string_view text);
  // The advance of `text` at a size of 1.
  double width(std::string_view text) const;

  // Writes the font as object `id` (a composite font) and the objects it needs. Nothing but
  // that may be asked of it afterwards.
  void write(PdfFile& file, int id) const;

 private:
  hb_face_t* face_ = nullptr;
  hb_font_t* font_ = nullptr;
  unsigned unitsPerEm_ = 1000;
  unsigned missingGlyph(char32_t point);

  unsigned glyphCount_ = 0;
  std::map<unsigned, char32_t> used_;  // glyph -> the first character shown with it
  std::map<char32_t, unsigned> missing_;
};

}  // namespace corv
