// A whole PDF document: pages drawn on a PdfCanvas, then the fonts they used, subset and
// embedded, and the document's structure.
#pragma once

#include <functional>
#include <string>

#include "common/output_file.h"
#include "render/pdf/pdf_canvas.h"
#include "stars/sector.h"

namespace corv {

// The creation date SOURCE_DATE_EPOCH asks for, as a PDF date (D:YYYYMMDDHHmmSSZ); empty when
// it is not set or not a plain number of seconds. A document carries no date without it, so
// that the same map gives the same bytes.
std::string pdfSourceDate();

// Turns the page: what the canvas has drawn becomes a page of the document, and the canvas
// starts the next one.
using PdfPageTurn = std::function<void(PdfCanvas&)>;

// Writes a PDF document of pages `width` x `height` points into `out`: `draw` draws every page
// on the canvas it is given, turning the pages with the PdfPageTurn it is given (what is drawn
// after the last turn is the last page; nothing is no page), and the document is finished with
// the fonts its texts used, subset and embedded. The document carries pdfSourceDate().
// `progress`, when given, hears the bytes written (with a total of 0) as each page is written
// and as the document is finished; what it or `draw` throws stops the work and is passed on,
// `out` then incomplete. Throws Error(kCannotWrite) naming out.path() when no font can be found.
void writePdfDocument(OutputFile& out, const ProgressFn& progress, double width, double height,
                      const std::function<void(PdfCanvas&, const PdfPageTurn&)>& draw);

}  // namespace corv
