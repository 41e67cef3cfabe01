// A PDF page's content written as the page's own operators: paths, colours, dots, and texts in
// the document's embedded fonts. User space starts as the page's points with y growing
// downwards, as in the map file (beginPage); save, restore and the transforms work as in cairo.
//
// Texts drawn as a layer (beginTexts .. endTexts) of more than kTextsInPlainOrder texts are
// grouped into rows, each marked with the row's texts as its replacement text: a reader that
// extracts text then takes each row as a line instead of laying out every scattered word against
// all the others, which takes it minutes on a page of many thousand names.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "render/pdf/pdf_font.h"
#include "render/view_transform.h"

namespace corv {

// The document's fonts: names, labels and notes, and the bold of the labels.
enum class PdfFontRole { kName, kLabel, kBoldLabel };

struct PdfFonts {
  explicit PdfFonts(const std::string& path);
  PdfFont& operator[](PdfFontRole role);

  PdfFont names;
  PdfFont labels;
  PdfFont boldLabels;
};

// The resource name of `role`'s font on every page.
const char* pdfFontResource(PdfFontRole role);

inline constexpr std::size_t kTextsInPlainOrder = 2000;

class PdfCanvas {
 public:
  // Refers to `fonts`, which must outlive it.
  explicit PdfCanvas(PdfFonts& fonts);

  // Starts a page `height` points tall: user space becomes the page's points, y downwards.
  void beginPage(double height);
  // Whether nothing has been drawn since the page began.
  bool pageIsBlank() const { return content_.size() == pageStart_ && forms_.empty(); }
  // The operators so far, handed over with the forms they use (their resource names and
  // operators); the canvas starts the next page's with the same state.
  std::string takeContent();
  struct Form {
    std::string name;
    std::string content;
    LayoutRect bounds;  // in the user space it is painted in
  };
  std::vector<Form> takeForms();

  // What is drawn from beginForm() to endForm() becomes a form of the page: drawn once in the
  // file, painted by paintForm() with the graphics state of the moment (so a path of dots can be
  // stroked in several widths and colours for the price of one).
  void beginForm();
  // Ends the form, which draws nothing outside `bounds`, and gives its name.
  std::string endForm(const LayoutRect& bounds);
  void paintForm(const std::string& name);

  void save();
  void restore();
  void translate(double x, double y);
  void scale(double factor);
  // How many units of user space make one point of the page.
  double unitsPerPoint() const { return 1.0 / scales_.back(); }

  void fillColour(double r, double g, double b);
  void strokeColour(double r, double g, double b);
  void lineWidth(double width);
  void roundCaps(bool round);
  void roundJoins(bool round);

  void moveTo(Point p);
  void lineTo(Point p);
  void curveTo(Point c1, Point c2, Point to);
  void closePath();
  void rectangle(double x, double y, double width, double height);
  void circle(Point centre, double radius);
  // A path of (nearly) one point: stroked with round caps, a disc as wide as the line.
  void dot(Point p);
  void stroke();
  void fill();
  // Intersects the clip with the path, which is then dropped.
  void clip();

  // Draws `text` (UTF-8) in the fill colour with its baseline starting at `at`, in `role`'s font
  // at `size` user units.
  void text(PdfFontRole role, double size, Point at, std::string_view text);
  double textWidth(PdfFontRole role, double size, std::string_view text) const;

  // Texts drawn together, in `role`'s font at `size`: text() adds one at `at`.
  void beginTexts(PdfFontRole role, double size);
  void text(Point at, std::string_view text);
  void endTexts();

 private:
  struct PendingText {
    Point at;
    std::string text;
  };
  void number(double value);
  void tenths(long long value);
  void point(Point p);
  void colour(double r, double g, double b, const char* op);
  // The pending texts order[from] to order[to - 1] in one text object.
  void writeTexts(const std::vector<std::size_t>& order, std::size_t from, std::size_t to);

  PdfFonts& fonts_;
  std::string content_;
  std::string pageContent_;  // while a form is drawn
  std::size_t pageStart_ = 0;
  std::vector<Form> forms_;
  std::vector<double> scales_{1.0};
  PdfFontRole layerRole_ = PdfFontRole::kName;
  double layerSize_ = 0.0;
  std::vector<PendingText> layer_;
};

}  // namespace corv
