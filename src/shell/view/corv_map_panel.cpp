/*
 * Shows either one cached picture or a live scene in a wx panel; whether sceneView_ is empty
 * decides which. Each paint first runs computeScale, whose fitted_ and scale the picture path
 * depends on. paintPicture then copies the image that img holds and requests a new one from
 * painter_ when that image does not suit, whereas paintScene draws the frame directly. A finished
 * image returns through painted, which asks for another paint. Showing a different picture or
 * scene clears selected_ and route_, since both refer to the scene they were set for.
 */
#include "shell/view/corv_map_panel.h"

#include <cairo.h>
#include <wx/dcclient.h>
#include <wx/graphics.h>

#include <exception>
#include <iostream>
#include <memory>
#include <utility>

#include "common/terminal_text.h"
#include "shell/factions/territory_label.h"
#include "shell/view/banner.h"
#include "shell/view/view_fit.h"

namespace {

constexpr int kMinSide = 400;

std::shared_ptr<const corv::SvgPicture> bannerFrom(const std::string& path, std::string& problem) {
  corv::Banner banner = corv::loadBanner(path);
  problem = std::move(banner.problem);
  return std::make_shared<const corv::SvgPicture>(std::move(banner.picture));
}

}  // namespace

// Members are built in the header's declaration order, not the order written here: bannerProblem_
// must already exist when bannerFrom writes to it while img is being initialised, and sceneView_
// must exist before controls_ is handed it.
CorvMapPanel::CorvMapPanel(wxWindow* parent, double w, double h)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS),
      mapFile("BannerMap.svg"),
      img(bannerFrom(mapFile, bannerProblem_)),
      controls_(
          *this, sceneView_,
          [this](std::optional<std::size_t> system) {
            if (!clickFilter_ || !clickFilter_(system)) select(system);
          },
          [this] {
            if (selected_ && openListener_) openListener_(*selected_);
          }),
      painter_([this](std::function<void()> fn) { CallAfter(std::move(fn)); },
               [this](const corv::BackgroundPainter::Request& request, corv::SurfacePtr image,
                      const std::string& error) { painted(request, std::move(image), error); }) {
  const double ratio = w / h;
  SetMinSize(wxSize(static_cast<int>(kMinSide * ratio), kMinSide));
  // A large map's density picture is made after the map is shown: paint again once it is.
  sceneView_.onPictureReady([this] {
    // CallAfter queues the repaint for the window's event loop, so the callback itself touches no
    // widget, whichever thread it runs on.
    CallAfter([this] {
      std::cerr << "view: density picture ready\n";
      Refresh(false);
    });
  });
  controls_.setDeleteListener([this] {
    if (selected_ && deleteListener_) deleteListener_(*selected_);
  });
  // Where no system is, the view names the territory under the cursor.
  controls_.setDescriber([this](corv::Point at) {
    if (!factions_ || !layers_.factions || sceneView_.empty()) return std::string();
    return corv::territoryLabel(*factions_, sceneView_.state().transform.toLayout(at));
  });
  Bind(wxEVT_PAINT, &CorvMapPanel::onPaint, this);
  Bind(wxEVT_SIZE, &CorvMapPanel::onSize, this);
}

void CorvMapPanel::setMap(const std::string& file) {
  // The file is parsed before any member changes, so an exception from fromFile leaves the
  // picture, scene, selection and route as they were.
  img.setPicture(std::make_shared<const corv::SvgPicture>(corv::SvgPicture::fromFile(file)));
  sceneView_.show(nullptr, {});
  selected_.reset();
  route_.reset();
  computeScale();
}

void CorvMapPanel::showScene(std::shared_ptr<const corv::ShownScene> scene) {
  // The layout's area is used rather than GetSize, because the view may still be shrunk to the
  // proportions of the picture shown before.
  const corv::ViewArea space = area();
  sceneView_.show(std::move(scene), {space.width, space.height});
  selected_.reset();
  route_.reset();
  computeScale();
}

void CorvMapPanel::showRenamed(std::shared_ptr<const corv::ShownScene> scene) {
  sceneView_.replace(std::move(scene));
  Refresh(false);
  // Update paints at once instead of waiting for the event loop to reach the refreshed region.
  Update();
}

void CorvMapPanel::showEdited(std::shared_ptr<const corv::ShownScene> scene,
                              std::optional<std::size_t> system) {
  sceneView_.replace(std::move(scene));
  route_.reset();
  // Checked against the new scene, which replace has just put in place: with 12 systems, index 12
  // or above becomes no selection.
  if (system && *system >= sceneView_.scene()->scene->size()) system.reset();
  // Assigned directly, not through select, which returns early on an equal index and would then
  // skip the listener.
  selected_ = system;
  controls_.hoverAgain();
  Refresh(false);
  Update();
  if (selectionListener_) selectionListener_(selected_);
}

void CorvMapPanel::select(std::optional<std::size_t> system) {
  if (sceneView_.empty() || (system && *system >= sceneView_.scene()->scene->size())) {
    system.reset();
  }
  if (system == selected_) return;
  selected_ = system;
  Refresh(false);
  if (selectionListener_) selectionListener_(selected_);
}

void CorvMapPanel::selectAndCentre(std::size_t system) {
  // A name is legible from about 8 cells across the view; closer zooms are kept.
  sceneView_.centreOn(system, corv::maxScale(sceneView_.scene()->frame, sceneView_.size()) / 4);
  // select does nothing when this system is already selected, so the Refresh after it is what
  // shows the moved centre in that case.
  select(system);
  Refresh(false);
}

void CorvMapPanel::setRoute(const std::vector<corv::Point>* points) {
  if (points == nullptr) {
    route_.reset();
  } else {
    // The points are copied, so the caller's vector need not outlive this call.
    route_ = *points;
  }
  Refresh(false);
}

void CorvMapPanel::setFactions(std::shared_ptr<const corv::FactionAreas> areas) {
  factions_ = std::move(areas);
  Refresh(false);
}

void CorvMapPanel::setLayers(const corv::PaintLayers& layers) {
  layers_ = layers;
  Refresh(false);
}

void CorvMapPanel::showPicture(std::shared_ptr<const corv::SvgPicture> picture,
                               corv::SurfacePtr image, corv::CachedPicture::Key key) {
  img.setPicture(std::move(picture), std::move(image), key);
  sceneView_.show(nullptr, {});
  selected_.reset();
  route_.reset();
  computeScale();
}

corv::ViewArea CorvMapPanel::area() const {
  // Until onSize has recorded an area with two positive sides, the view's current size stands in
  // for it.
  const wxSize size = area_.x > 0 && area_.y > 0 ? area_ : GetSize();
  return {size.x, size.y};
}

void CorvMapPanel::computeScale() {
  const corv::ViewArea space = area();
  if (!sceneView_.empty()) {
    // A scene fills the whole area: the painter frames the map inside it.
    fitted_ = wxSize(space.width, space.height);
    sceneView_.resize({space.width, space.height});
    // This runs at every paint, so the size is set only when it differs.
    if (space.width > 0 && space.height > 0 && GetSize() != fitted_) SetSize(fitted_);
    return;
  }
  const corv::ViewFit fit =
      corv::computeScale(img.picture().width(), img.picture().height(), space.width, space.height);
  scale = fit.scale;
  // Set before SetSize, so that onSize recognises the resulting event as the view's own and leaves
  // area_ alone. A square picture in an 800 by 600 area gives 600 by 600; the event carries that
  // same size, and the next fit still starts from 800 by 600.
  fitted_ = wxSize(fit.width, fit.height);
  if (fit.width > 0 && fit.height > 0) SetSize(fitted_);
}

void CorvMapPanel::onSize(wxSizeEvent& event) {
  // The view's own shrinking in computeScale is no new area; the layout's sizes are. Fitting to
  // the area, not to the shrunk size, keeps the fit (and the image painted for it) the same from
  // one paint to the next.
  if (event.GetSize() != fitted_) area_ = event.GetSize();
  event.Skip();
}

void CorvMapPanel::onPaint(wxPaintEvent&) {
  // A paint handler has to create a wxPaintDC even if it ends up drawing nothing, or the system
  // may keep sending paint events.
  wxPaintDC dc(this);
  dc.SetBackground(wxBrush(wxColour("black")));
  dc.Clear();
  computeScale();
  try {
    if (sceneView_.empty()) {
      paintPicture(dc);
    } else {
      paintScene(dc);
    }
  } catch (const std::exception& e) {
    // A picture that cannot be painted leaves the view black; the event loop must go on.
    std::cerr << "error: " << corv::terminalSafe(e.what()) << '\n';
  }
}

void CorvMapPanel::paintPicture(wxPaintDC& dc) {
  if (scale <= 0 || fitted_.x <= 0 || fitted_.y <= 0) return;
  const corv::CachedPicture::Key key{fitted_.x, fitted_.y, scale};
  // The request does not wait for its result: this paint goes on with the image already held, if
  // there is one.
  if (img.needsPaint(key)) painter_.request({img.sharedPicture(), key});
  cairo_surface_t* image = img.image();
  if (image == nullptr) return;
  wxGraphicsRenderer* renderer = wxGraphicsRenderer::GetCairoRenderer();
  if (renderer == nullptr) return;
  // The context must be gone before the paint DC is, or its drawing does not reach the view.
  std::unique_ptr<wxGraphicsContext> gc(renderer->CreateContext(dc));
  if (!gc) return;
  auto* cr = static_cast<cairo_t*>(gc->GetNativeContext());
  cairo_save(cr);
  const corv::CachedPicture::Key& held = img.imageKey();
  // The stretch is the ratio of the new size to the held one: an image 600 wide in a view 300 wide
  // is scaled by 0.5. Both axes are scaled separately, so the image exactly fills the view.
  if (held.width != fitted_.x || held.height != fitted_.y) {
    // An image for another size, until the one for this size is painted.
    cairo_scale(cr, static_cast<double>(fitted_.x) / held.width,
                static_cast<double>(fitted_.y) / held.height);
  }
  cairo_set_source_surface(cr, image, 0, 0);
  // The filter belongs to the source pattern, so it can only be set after the surface has become
  // the source.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
}

void CorvMapPanel::paintScene(wxPaintDC& dc) {
  wxGraphicsRenderer* renderer = wxGraphicsRenderer::GetCairoRenderer();
  if (renderer == nullptr) return;
  std::unique_ptr<wxGraphicsContext> gc(renderer->CreateContext(dc));
  if (!gc) return;
  auto* cr = static_cast<cairo_t*>(gc->GetNativeContext());
  cairo_save(cr);
  sceneView_.paint(cr, layers_, selected_, route_ ? &*route_ : nullptr, factions_.get());
  cairo_restore(cr);
  // Drawn after the scene so that it lies on top, and after cairo_restore so that it uses view
  // pixels.
  paintBand(cr);
}

void CorvMapPanel::paintBand(cairo_t* cr) {
  const std::optional<wxRect> band = controls_.band();
  if (!band) return;
  cairo_save(cr);
  // The half-pixel inset centres the one-pixel outline on whole pixels: for x 10 and width 5 the
  // path runs from 10.5 to 14.5, and the stroke covers pixels 10 to 14.
  cairo_rectangle(cr, band->x + 0.5, band->y + 0.5, band->width - 1, band->height - 1);
  cairo_set_source_rgba(cr, 0.4, 0.7, 1.0, 0.15);
  // Keeps the path, which the stroke below uses again for the outline.
  cairo_fill_preserve(cr);
  cairo_set_source_rgba(cr, 0.4, 0.7, 1.0, 0.9);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void CorvMapPanel::painted(const corv::BackgroundPainter::Request& request, corv::SurfacePtr image,
                           const std::string& error) {
  if (!error.empty()) std::cerr << "error: " << error << '\n';
  // Repaints only when img takes the image; one it turns down changes nothing on screen.
  if (img.accept(request.picture, request.key, std::move(image))) Refresh();
}
