/*
 * Finds a system font, turns texts into its glyph numbers, and embeds the part of it that was
 * used. Encoding records each glyph in used_, and writing the font reads that map for the widths,
 * the subset and the table back to text, so every text must be encoded before the font is written.
 * Characters the font lacks get numbers past its last glyph, which the page can name but the
 * subset leaves out.
 */
#include "render/pdf/pdf_font.h"

#include <fmt/format.h>
#include <fontconfig/fontconfig.h>
#include <hb-subset.h>
#include <hb.h>

#include <algorithm>
#include <cstdint>

#include "common/error.h"

namespace corv {
namespace {

// The file and face of the font fontconfig ranks first for `family` among those HarfBuzz can
// subset (TrueType or OpenType outlines, not the older Type 1 files); no file when there is none.
// The format is checked on the ranked list, not asked for in the pattern, where it would count
// for more than the family.
struct FontFace {
  std::string file;
  int index = 0;
};

FontFace fontFileFor(const char* family, bool bold) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  // Both substitutions must come before the sort: they add the configuration's aliases and fill in
  // the properties the pattern leaves open.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  // FcFalse keeps fonts whose characters are already covered by better ones; trimming them could
  // drop the first usable file.
  FcFontSet* ranked = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
  FontFace face;
  for (int i = 0; ranked != nullptr && i < ranked->nfont && face.file.empty(); ++i) {
    FcChar8* format = nullptr;
    FcChar8* file = nullptr;
    if (FcPatternGetString(ranked->fonts[i], FC_FONTFORMAT, 0, &format) != FcResultMatch ||
        FcPatternGetString(ranked->fonts[i], FC_FILE, 0, &file) != FcResultMatch) {
      continue;
    }
    const std::string kind = reinterpret_cast<const char*>(format);
    if (kind != "CFF" && kind != "TrueType") continue;
    // The string belongs to the ranked set, so it is copied before the set is destroyed.
    face.file = reinterpret_cast<const char*>(file);
    if (FcPatternGetInteger(ranked->fonts[i], FC_INDEX, 0, &face.index) != FcResultMatch)
      face.index = 0;
  }
  if (ranked != nullptr) FcFontSetDestroy(ranked);
  FcPatternDestroy(pattern);
  return face;
}

bool hasTable(hb_face_t* face, hb_tag_t tag) {
  // A missing table comes back as an empty blob, which is released like any other.
  hb_blob_t* table = hb_face_reference_table(face, tag);
  const bool present = hb_blob_get_length(table) > 0;
  hb_blob_destroy(table);
  return present;
}

std::string postScriptName(hb_face_t* face) {
  char name[128] = "Font";
  unsigned size = sizeof name;
  hb_ot_name_get_utf8(face, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &size, name);
  std::string out;
  // Leaves out blanks, control and non-ASCII characters, slashes and parentheses, so that My
  // Font(1) becomes MyFont1.
  for (const char* c = name; *c != '\0'; ++c)
    if (*c > 0x20 && *c < 0x7F && *c != '/' && *c != '(' && *c != ')') out += *c;
  return out.empty() ? std::string("Font") : out;
}

// The six capitals that mark a subset, the same for the same glyphs.
std::string subsetTag(const std::map<unsigned, char32_t>& used) {
  std::uint32_t hash = 2166136261u;
  // The map is in glyph order, so the order in which texts were encoded does not change the tag.
  // The product wraps at 32 bits.
  for (const auto& [glyph, point] : used)
    hash = (hash ^ glyph) * 16777619u;
  std::string tag;
  // Base 26 with the lowest digit first: a hash of 27 gives BBAAAA.
  for (int i = 0; i < 6; ++i, hash /= 26)
    tag += static_cast<char>('A' + hash % 26);
  return tag;
}

std::string toUnicodeMap(const std::map<unsigned, char32_t>& used) {
  std::string map =
      "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def /CMapType 2 def\n"
      "1 begincodespacerange <0000> <FFFF> endcodespacerange\n";
  auto at = used.begin();
  while (at != used.end()) {
    std::string block;
    int count = 0;
    // The format allows at most 100 entries in a block, and the count goes before them, so each
    // block is gathered first. 250 glyphs make blocks of 100, 100 and 50; none make no block.
    for (; at != used.end() && count < 100; ++at, ++count) {
      const char32_t point = at->second;
      std::string utf16;
      if (point < 0x10000) {
        utf16 = fmt::format("{:04X}", static_cast<unsigned>(point));
      } else {
        const char32_t v = point - 0x10000;
        utf16 = fmt::format("{:04X}{:04X}", 0xD800 + static_cast<unsigned>(v >> 10),
                            0xDC00 + static_cast<unsigned>(v & 0x3FF));
      }
      block += fmt::format("<{:04X}> <{}>\n", at->first, utf16);
    }
    map += fmt::format("{} beginbfchar\n{}endbfchar\n", count, block);
  }
  return map + "endcmap CMapName currentdict /CMap defineresource pop end end\n";
}

}  // namespace

PdfFont::PdfFont(const char* family, bool bold, const std::string& path) {
  const FontFace found = fontFileFor(family, bold);
  // No file, or one that cannot be read, gives an empty blob and so a face without glyphs; the
  // test below catches both.
  hb_blob_t* blob =
      found.file.empty() ? hb_blob_get_empty() : hb_blob_create_from_file(found.file.c_str());
  face_ = hb_face_create(blob, static_cast<unsigned>(std::max(found.index, 0)));
  // The face holds its own reference to the blob.
  hb_blob_destroy(blob);
  if (hb_face_get_glyph_count(face_) == 0) {
    // The destructor does not run when the constructor throws, so the face is released here.
    hb_face_destroy(face_);
    throw Error(Error::Kind::kCannotWrite, "no font to embed in the PDF document", {path, {}},
                family);
  }
  // A new font's scale is its units per em, so the advances HarfBuzz returns are in font units, as
  // width() and write() expect.
  font_ = hb_font_create(face_);
  unitsPerEm_ = hb_face_get_upem(face_);
  glyphCount_ = hb_face_get_glyph_count(face_);
}

PdfFont::~PdfFont() {
  hb_font_destroy(font_);
  hb_face_destroy(face_);
}

std::string PdfFont::encode(std::string_view text) {
  std::string hex;
  // Enough for any text, since each code point takes at least one byte and gives four digits.
  hex.reserve(4 * text.size());
  for (const char32_t point : codePointsOf(text)) {
    hb_codepoint_t glyph = 0;
    if (!hb_font_get_nominal_glyph(font_, point, &glyph)) glyph = missingGlyph(point);
    // emplace keeps the first character when several share a glyph, so the others are read back as
    // that one.
    used_.emplace(glyph, point);
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4)
      hex += kHex[(glyph >> shift) & 0xF];
  }
  return hex;
}

unsigned PdfFont::missingGlyph(char32_t point) {
  // A number past the font's glyphs, which readers show as nothing, so that each character the
  // font lacks keeps its own entry in the table from glyphs back to text.
  const auto [at, added] =
      missing_.emplace(point, static_cast<unsigned>(glyphCount_ + missing_.size()));
  // Two bytes can hold no larger number. The entry is taken out again and the character falls back
  // to glyph 0.
  if (at->second > 0xFFFF) {
    missing_.erase(at);
    return 0;
  }
  return at->second;
}

double PdfFont::width(std::string_view text) const {
  double advance = 0;
  for (const char32_t point : codePointsOf(text)) {
    hb_codepoint_t glyph = 0;
    hb_font_get_nominal_glyph(font_, point, &glyph);
    // A character the font lacks leaves glyph at 0 and is measured with that glyph's advance, the
    // same width write() records for its number. Unlike encode(), this remembers nothing.
    advance += hb_font_get_glyph_h_advance(font_, glyph);
  }
  return advance / unitsPerEm_;
}

void PdfFont::write(PdfFile& file, int id) const {
  // The numbers are reserved together because the dictionaries refer to objects written after
  // them.
  const int cidFont = file.reserve();
  const int descriptor = file.reserve();
  const int program = file.reserve();
  const int toUnicode = file.reserve();
  // The kind of outlines decides the descendant's subtype, the key the font program goes under and
  // the program's own entries; the three must agree.
  const bool cff = hasTable(face_, HB_TAG('C', 'F', 'F', ' '));
  const std::string name = subsetTag(used_) + "+" + postScriptName(face_);
  // PDF measures glyphs in thousandths of the em: with 2048 units per em, an advance of 1024
  // becomes 500.
  const double toThousandths = 1000.0 / unitsPerEm_;

  file.object(id, fmt::format("<< /Type /Font /Subtype /Type0 /BaseFont /{} /Encoding /Identity-H "
                              "/DescendantFonts [{} 0 R] /ToUnicode {} 0 R >>",
                              name, cidFont, toUnicode));
  std::string widths;
  for (const auto& [glyph, point] : used_) {
    // Numbers from missingGlyph() have no advance of their own and take glyph 0's. Without an
    // entry here they would get the default width of 0 and the text after them would shift.
    const hb_codepoint_t shown = glyph < glyphCount_ ? glyph : 0;
    const double advance = hb_font_get_glyph_h_advance(font_, shown) * toThousandths;
    widths += fmt::format("{} [{:.0f}] ", glyph, advance);
  }
  file.object(cidFont,
              fmt::format("<< /Type /Font /Subtype /{} /BaseFont /{} /CIDSystemInfo << /Registry "
                          "(Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor {} 0 R "
                          "/DW 0 /W [{}]{} >>",
                          cff ? "CIDFontType0" : "CIDFontType2", name, descriptor, widths,
                          cff ? "" : " /CIDToGIDMap /Identity"));
  hb_font_extents_t extents{};
  hb_font_get_h_extents(font_, &extents);
  const double ascent = extents.ascender * toThousandths;
  // The descender lies below the baseline and is negative, as both /Descent and the box's lower
  // edge need it.
  const double descent = extents.descender * toThousandths;
  file.object(descriptor,
              fmt::format("<< /Type /FontDescriptor /FontName /{} /Flags 32 /FontBBox [-200 {:.0f} "
                          "1200 {:.0f}] /ItalicAngle 0 /Ascent {:.0f} /Descent {:.0f} /CapHeight "
                          "{:.0f} /StemV 80 /{} {} 0 R >>",
                          name, descent, ascent, ascent, descent, ascent * 0.9,
                          cff ? "FontFile3" : "FontFile2", program));

  // The glyphs keep their numbers, so that the texts written before the subset still name them.
  hb_subset_input_t* input = hb_subset_input_create_or_fail();
  hb_set_t* glyphs = hb_subset_input_glyph_set(input);
  for (const auto& [glyph, point] : used_)
    if (glyph < glyphCount_) hb_set_add(glyphs, glyph);
  hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS);
  hb_face_t* subset = hb_subset_or_fail(face_, input);
  hb_subset_input_destroy(input);
  // If the subset fails, the whole font is embedded: the file is larger, but the glyph numbers
  // still hold.
  hb_blob_t* bytes = hb_face_reference_blob(subset != nullptr ? subset : face_);
  unsigned length = 0;
  const char* data = hb_blob_get_data(bytes, &length);
  // /Length1 is the length of the font before compression, while stream() adds the compressed one.
  // The data belongs to the blob, which must outlive this call.
  file.stream(program, cff ? "/Subtype /OpenType" : fmt::format("/Length1 {}", length),
              std::string_view(data, length));
  hb_blob_destroy(bytes);
  if (subset != nullptr) hb_face_destroy(subset);
  file.stream(toUnicode, "", toUnicodeMap(used_));
}

}  // namespace corv
