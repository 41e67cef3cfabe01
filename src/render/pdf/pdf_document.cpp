#include "render/pdf/pdf_document.h"

#include <fmt/format.h>

#include <cstdlib>
#include <ctime>
#include <vector>

#include "render/pdf/pdf_file.h"

namespace corv {

std::string pdfSourceDate() {
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  if (epoch == nullptr || *epoch == '\0') return {};
  char* end = nullptr;
  const long long seconds = std::strtoll(epoch, &end, 10);
  if (*end != '\0' || seconds < 0) return {};
  const auto time = static_cast<std::time_t>(seconds);
  std::tm utc{};
  if (gmtime_r(&time, &utc) == nullptr) return {};
  char text[32];
  if (std::strftime(text, sizeof text, "D:%Y%m%d%H%M%SZ", &utc) == 0) return {};
  return text;
}

void writePdfDocument(OutputFile& out, const ProgressFn& progress, double width, double height,
                      const std::function<void(PdfCanvas&, const PdfPageTurn&)>& draw) {
  PdfFile file(out, progress);
  PdfFonts fonts(out.path());
  PdfCanvas canvas(fonts);
  const int pagesId = file.reserve();
  const int fontIds[] = {file.reserve(), file.reserve(), file.reserve()};
  const PdfFontRole roles[] = {PdfFontRole::kName, PdfFontRole::kLabel, PdfFontRole::kBoldLabel};
  std::string fontResources;
  for (int i = 0; i < 3; ++i)
    fontResources += fmt::format("{} {} 0 R ", pdfFontResource(roles[i]), fontIds[i]);
  std::vector<int> pages;
  const auto writePage = [&](const std::string& content,
                             const std::vector<PdfCanvas::Form>& forms) {
    std::string formResources;
    for (const PdfCanvas::Form& form : forms) {
      const int id = file.reserve();
      const LayoutRect& b = form.bounds;
      file.stream(
          id,
          fmt::format("/Type /XObject /Subtype /Form /BBox [{} {} {} {}]", pdfNumber(b.left),
                      pdfNumber(b.top), pdfNumber(b.right), pdfNumber(b.bottom)),
          form.content);
      formResources += fmt::format("{} {} 0 R ", form.name, id);
    }
    const int contents = file.reserve();
    file.stream(contents, "", content);
    pages.push_back(file.reserve());
    file.object(pages.back(),
                fmt::format("<< /Type /Page /Parent {} 0 R /MediaBox [0 0 {} {}] "
                            "/Resources << /Font << {}>> /XObject << {}>> >> /Contents {} 0 R >>",
                            pagesId, pdfNumber(width), pdfNumber(height), fontResources,
                            formResources, contents));
  };
  const PdfPageTurn turnPage = [&](PdfCanvas& drawn) {
    const std::vector<PdfCanvas::Form> forms = drawn.takeForms();
    writePage(drawn.takeContent(), forms);
    drawn.beginPage(height);
  };
  canvas.beginPage(height);
  draw(canvas, turnPage);
  std::vector<PdfCanvas::Form> forms = canvas.takeForms();
  const std::string last = canvas.takeContent();
  // A page turned last leaves only the next page's start.
  if (last.find('\n') + 1 < last.size() || !forms.empty()) writePage(last, forms);
  for (int i = 0; i < 3; ++i)
    fonts[roles[i]].write(file, fontIds[i]);
  std::string kids;
  for (const int page : pages)
    kids += fmt::format("{} 0 R ", page);
  file.object(pagesId, fmt::format("<< /Type /Pages /Kids [{}] /Count {} >>", kids, pages.size()));
  const int catalog = file.reserve();
  file.object(catalog, fmt::format("<< /Type /Catalog /Pages {} 0 R >>", pagesId));
  const std::string date = pdfSourceDate();
  int info = 0;
  if (!date.empty()) {
    info = file.reserve();
    file.object(info, fmt::format("<< /Producer (Corvantis) /CreationDate ({}) >>", date));
  }
  file.finish(catalog, info);
}

}  // namespace corv
