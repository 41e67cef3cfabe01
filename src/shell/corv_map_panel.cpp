/*
 * Fits one picture to the view and paints it through Cairo. Each paint clears the view to black,
 * has computeScale work out scale and fitted_ from the present size, and then lets paintPicture
 * draw an image of just that size, so the fit must come before the drawing.
 */
#include "shell/corv_map_panel.h"

#include <cairo.h>
#include <wx/dcclient.h>
#include <wx/graphics.h>

#include <exception>
#include <iostream>
#include <memory>

#include "common/terminal_text.h"
#include "shell/banner.h"
#include "shell/view_fit.h"

namespace {

constexpr int kMinSide = 400;

corv::CachedPicture bannerFrom(const std::string& path, std::string& problem) {
  corv::Banner banner = corv::loadBanner(path);
  problem = std::move(banner.problem);
  return corv::CachedPicture(std::move(banner.picture));
}

}  // namespace

// Making img writes to bannerProblem_ and reads mapFile, so both must stay declared before it in
// the class: members are built in that order.
CorvMapPanel::CorvMapPanel(wxWindow* parent, double w, double h)
    : wxPanel(parent), mapFile("BannerMap.svg"), img(bannerFrom(mapFile, bannerProblem_)) {
  // With w = 30 and h = 20 the ratio is 1.5 and the minimum size 600 by 400.
  const double ratio = w / h;
  SetMinSize(wxSize(static_cast<int>(kMinSide * ratio), kMinSide));
  Bind(wxEVT_PAINT, &CorvMapPanel::onPaint, this);
}

void CorvMapPanel::setMap(const std::string& file) {
  img.setPicture(corv::SvgPicture::fromFile(file));
  computeScale();
}

void CorvMapPanel::computeScale() {
  const wxSize size = GetSize();
  const corv::ViewFit fit =
      corv::computeScale(img.picture().width(), img.picture().height(), size.x, size.y);
  scale = fit.scale;
  fitted_ = wxSize(fit.width, fit.height);
  // An empty fit leaves the window's size alone, but fitted_ still takes it, which makes
  // paintPicture return before it asks for an image.
  if (fit.width > 0 && fit.height > 0) SetSize(fitted_);
}

void CorvMapPanel::onPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  dc.SetBackground(wxBrush(wxColour("black")));
  dc.Clear();
  computeScale();
  try {
    paintPicture(dc);
  } catch (const std::exception& e) {
    // A picture that cannot be painted leaves the view black; the event loop must go on.
    std::cerr << "error: " << corv::terminalSafe(e.what()) << '\n';
  }
}

void CorvMapPanel::paintPicture(wxPaintDC& dc) {
  if (scale <= 0 || fitted_.x <= 0 || fitted_.y <= 0) return;
  wxGraphicsRenderer* renderer = wxGraphicsRenderer::GetCairoRenderer();
  if (renderer == nullptr) return;
  cairo_surface_t* image = img.image(fitted_.x, fitted_.y, scale);
  // The context must be gone before the paint DC is, or its drawing does not reach the view.
  std::unique_ptr<wxGraphicsContext> gc(renderer->CreateContext(dc));
  if (!gc) return;
  auto* cr = static_cast<cairo_t*>(gc->GetNativeContext());
  cairo_save(cr);
  cairo_set_source_surface(cr, image, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
}
