/*
 * Runs a drawing callback over a canvas and writes each finished page to the output at once. A
 * page turn takes the canvas's content and forms, and writes the forms and the content before the
 * page that refers to them. Fonts come after the last page, since only then are the glyphs their
 * subsets need known. The objects share one numbering, and each number reserved here is written
 * before the file is finished.
 */
#include "render/pdf/pdf_document.h"

#include <fmt/format.h>

#include <cstdlib>
#include <ctime>
#include <vector>

#include "render/pdf/pdf_file.h"

namespace corv {

std::string pdfSourceDate() {
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  // An empty value would parse as 0 with nothing left over, and so give a date in 1970.
  if (epoch == nullptr || *epoch == '\0') return {};
  char* end = nullptr;
  const long long seconds = std::strtoll(epoch, &end, 10);
  if (*end != '\0' || seconds < 0) return {};
  const auto time = static_cast<std::time_t>(seconds);
  std::tm utc{};
  // Null when the year does not fit in a tm, as with a huge number of seconds.
  if (gmtime_r(&time, &utc) == nullptr) return {};
  char text[32];
  // For 86400 the text is D:19700102000000Z.
  if (std::strftime(text, sizeof text, "D:%Y%m%d%H%M%SZ", &utc) == 0) return {};
  return text;
}

namespace {

// finish() pairs fontIds_[i] with kRoles[i], so the numbers must be reserved in this order.
constexpr PdfFontRole kRoles[] = {PdfFontRole::kName, PdfFontRole::kLabel, PdfFontRole::kBoldLabel};

// The document's objects as its pages come: the pages' tree and the fonts are numbered first, so
// that every page can name them, and written last.
class DocumentObjects {
 public:
  DocumentObjects(PdfFile& file, double width, double height)
      : file_(file), width_(width), height_(height), pagesId_(file.reserve()) {
    // On a new file the pages' tree is object 1 and the fonts are 2, 3 and 4.
    for (const PdfFontRole role : kRoles) {
      fontIds_.push_back(file.reserve());
      fontResources_ += fmt::format("{} {} 0 R ", pdfFontResource(role), fontIds_.back());
    }
  }

  // Writes a page of `content` painting `forms`.
  void page(const std::string& content, const std::vector<PdfCanvas::Form>& forms) {
    std::string formResources;
    for (const PdfCanvas::Form& form : forms) {
      const int id = file_.reserve();
      const LayoutRect& b = form.bounds;
      file_.stream(
          id,
          fmt::format("/Type /XObject /Subtype /Form /BBox [{} {} {} {}]", pdfNumber(b.left),
                      pdfNumber(b.top), pdfNumber(b.right), pdfNumber(b.bottom)),
          form.content);
      formResources += fmt::format("{} {} 0 R ", form.name, id);
    }
    const int contents = file_.reserve();
    file_.stream(contents, "", content);
    pages_.push_back(file_.reserve());
    file_.object(pages_.back(),
                 fmt::format("<< /Type /Page /Parent {} 0 R /MediaBox [0 0 {} {}] "
                             "/Resources << /Font << {}>> /XObject << {}>> >> /Contents {} 0 R >>",
                             pagesId_, pdfNumber(width_), pdfNumber(height_), fontResources_,
                             formResources, contents));
  }

  // Writes the fonts, the pages' tree, the catalog and the dates, and ends the file.
  void finish(PdfFonts& fonts) {
    // All three fonts are written whether or not a text used them, because every page's resources
    // name them.
    for (std::size_t i = 0; i < fontIds_.size(); ++i)
      fonts[kRoles[i]].write(file_, fontIds_[i]);
    std::string kids;
    for (const int page : pages_)
      kids += fmt::format("{} 0 R ", page);
    file_.object(pagesId_,
                 fmt::format("<< /Type /Pages /Kids [{}] /Count {} >>", kids, pages_.size()));
    const int catalog = file_.reserve();
    file_.object(catalog, fmt::format("<< /Type /Catalog /Pages {} 0 R >>", pagesId_));
    const std::string date = pdfSourceDate();
    int info = 0;
    // Without a date info stays 0, which makes PdfFile::finish() leave the entry out of the
    // trailer, and no number is reserved that would stay unwritten.
    if (!date.empty()) {
      info = file_.reserve();
      file_.object(info, fmt::format("<< /Producer (Corvantis) /CreationDate ({}) >>", date));
    }
    file_.finish(catalog, info);
  }

 private:
  PdfFile& file_;
  double width_;
  double height_;
  int pagesId_;
  std::vector<int> fontIds_;
  std::string fontResources_;
  std::vector<int> pages_;
};

}  // namespace

void writePdfDocument(OutputFile& out, const ProgressFn& progress, double width, double height,
                      const std::function<void(PdfCanvas&, const PdfPageTurn&)>& draw) {
  PdfFile file(out, progress);
  PdfFonts fonts(out.path());
  DocumentObjects objects(file, width, height);
  PdfCanvas canvas(fonts);
  const PdfPageTurn turnPage = [&](PdfCanvas& drawn) {
    const std::vector<PdfCanvas::Form> forms = drawn.takeForms();
    objects.page(drawn.takeContent(), forms);
    drawn.beginPage(height);
  };
  canvas.beginPage(height);
  draw(canvas, turnPage);
  // A drawing that ended with a turn leaves a blank canvas and gets no extra page; otherwise its
  // last page is still on the canvas and is turned here.
  if (!canvas.pageIsBlank()) turnPage(canvas);
  objects.finish(fonts);
}

}  // namespace corv
