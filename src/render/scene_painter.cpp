/*
 * Composes one frame of the map, either straight in the target image's pixels or in a spare image
 * that is then copied over. Two writers share that image: the raster, which sets pixel words
 * itself, and a cairo context. Cairo is therefore flushed before raster work and told that the
 * surface is dirty after it. What to look up in the index, which texts fit and whether stars are
 * dots is settled before the star layer is drawn.
 */
#include "render/scene_painter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "common/error.h"
#include "render/factions/territory_paint.h"
#include "render/paint_layers.h"
#include "render/route_paint.h"

namespace corv {
namespace {

// Says whether the frame can go straight into the target's pixels. It asks for the group target,
// which inside a pushed group is the group's own surface. The image may be larger than the view
// but not smaller, because the raster covers size.width by size.height pixels.
bool drawsStraightOnto(cairo_t* cr, ViewSize size) {
  cairo_surface_t* target = cairo_get_group_target(cr);
  if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return false;
  const cairo_format_t format = cairo_image_surface_get_format(target);
  if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return false;
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  double dx = 0;
  double dy = 0;
  // A device offset moves drawing without showing in the matrix, so it is tested apart.
  cairo_surface_get_device_offset(target, &dx, &dy);
  const bool plain = m.xx == 1 && m.yy == 1 && m.xy == 0 && m.yx == 0 && m.x0 == 0 && m.y0 == 0 &&
                     dx == 0 && dy == 0;
  return plain && cairo_image_surface_get_width(target) >= size.width &&
         cairo_image_surface_get_height(target) >= size.height;
}

// Rectangles that do not meet give an inverted result, with left beyond right or top beyond
// bottom.
LayoutRect intersection(const LayoutRect& a, const LayoutRect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

// The pixels of the map's frame (what the file's picture shows) within the view.
PixelRect framePixels(const ViewTransform& view, const MapFrame& frame, ViewSize size) {
  const Point topLeft = view.toView({0, 0});
  const Point bottomRight = view.toView({frame.width, frame.height});
  const auto at = [](double value, int limit) {
    // Clamping happens while the value is still a double, since an edge far outside the view may
    // not fit an int. In a view 800 wide, edges at -120.4 and 1300.6 become 0 and 800; a frame
    // wholly to the right gives 800 and 800, which paintImage takes as empty.
    return static_cast<int>(std::clamp(std::round(value), 0.0, static_cast<double>(limit)));
  };
  return {at(topLeft.x, size.width), at(topLeft.y, size.height), at(bottomRight.x, size.width),
          at(bottomRight.y, size.height)};
}

}  // namespace

void ScenePainter::paint(cairo_t* cr, const Scene& scene, const SceneIndex& index,
                         const PaintRequest& request) {
  const ViewTransform& view = request.view;
  if (request.size.empty() || !(view.scale > 0) || !std::isfinite(view.scale) ||
      !std::isfinite(view.origin.x) || !std::isfinite(view.origin.y)) {
    return;
  }
  if (scene.maxX < 1 || scene.maxY < 1) return;  // no map frame: nothing to paint
  if (drawsStraightOnto(cr, request.size)) {
    paintImage(cairo_get_group_target(cr), scene, index, request);
    return;
  }
  const ViewSize size = request.size;
  if (!spare_ || cairo_image_surface_get_width(spare_.get()) != size.width ||
      cairo_image_surface_get_height(spare_.get()) != size.height) {
    // RGB24 has no alpha, so painting the spare onto cr covers what was there.
    spare_.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.width, size.height));
    if (cairo_surface_status(spare_.get()) != CAIRO_STATUS_SUCCESS) {
      // Dropping the failed surface leaves spare_ null, so the next frame tries again.
      spare_.reset();
      throw Error(Error::Kind::kTooLarge, "cannot make an image for the map view", {},
                  std::to_string(size.width) + " x " + std::to_string(size.height));
    }
  }
  paintImage(spare_.get(), scene, index, request);
  cairo_save(cr);
  cairo_set_source_surface(cr, spare_.get(), 0, 0);
  cairo_rectangle(cr, 0, 0, size.width, size.height);
  cairo_fill(cr);
  cairo_restore(cr);
}

void ScenePainter::paintImage(cairo_surface_t* image, const Scene& scene, const SceneIndex& index,
                              const PaintRequest& request) {
  const ViewTransform& view = request.view;
  const ViewSize size = request.size;
  // Reset first, so that a frame that ends early reports zeros.
  stats_ = {};
  cairo_surface_flush(image);
  Raster raster(reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(image)), size.width,
                size.height, cairo_image_surface_get_stride(image) / 4);
  // Filled before the clip is set, so that the part of the view outside the map's frame turns
  // black too.
  raster.fill({0, 0, 0});
  const MapFrame mapFrame = mapFrameOf(scene);
  const PixelRect clip = framePixels(view, mapFrame, size);
  const LayoutRect visible =
      intersection(visibleRect(view, size), {0, 0, mapFrame.width, mapFrame.height});
  if (clip.left >= clip.right || clip.top >= clip.bottom || scene.empty()) {
    cairo_surface_mark_dirty(image);
    return;
  }
  // The raster and the cairo context get the same clip, or one of them could draw beyond the map's
  // frame.
  raster.setClip(clip);
  const std::unique_ptr<cairo_t, void (*)(cairo_t*)> context(cairo_create(image), &cairo_destroy);
  cairo_t* cr = context.get();
  cairo_rectangle(cr, clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
  cairo_clip(cr);
  PaintPoll poll(request.poll);
  // The factor can only shrink text: with a limit of 20, names 50 pixels tall get 0.4, while names
  // 15 pixels tall keep 1.
  const double namePixels = kNameFont * scene.scale * view.scale;
  const double textFactor = request.maxTextPixels > 0 && namePixels > request.maxTextPixels
                                ? request.maxTextPixels / namePixels
                                : 1.0;
  const Frame frame{
      scene, index, view, size, visible, raster, cr, request.poll ? &poll : nullptr, textFactor};
  const PaintLayers& layers = request.layers;

  if (layers.grid) paintGrid(frame);
  const bool factions =
      layers.factions && request.factions != nullptr && !request.factions->empty();
  if (factions)
    territories_.paint(raster, view, *request.factions, request.poll ? &request.poll : nullptr);
  cairo_surface_mark_dirty(image);
  const bool labels =
      layers.jumps && layers.distances && legible(frame, kJumpLabelFont * scene.scale);
  const bool names = layers.names && legible(frame, kNameFont * scene.scale);
  // With hairlines only and no legible labels the list stays empty, which saves the lookup;
  // stats_.jumps is then 0.
  jumps_.clear();
  if (labels || (layers.jumps && !onlyHairlines(frame))) index.jumpsIn(visible, jumps_);
  // Only texts that are drawn need their systems found: zoomed out, that would be every system.
  const bool zLabels = layers.zLabels && scene.printZ && legible(frame, kZLabelFont);
  if (names || labels || zLabels) {
    // Texts sit around their anchors: look as far as the longest name could reach.
    const double reach =
        std::min(visible.right - visible.left,
                 static_cast<double>(index.longestName()) * kNameFont * scene.scale);
    index.systemsNear(visible, index.maxSymbolRadius() + reach, named_);
  } else {
    named_.clear();
  }
  // Names and distance labels are placed together, although the labels are drawn below the stars
  // and the names above them, because neither may cover the other.
  SceneLabels placed = placeFrameLabels(
      frame,
      {named_, labels ? std::span<const std::uint32_t>(jumps_) : std::span<const std::uint32_t>(),
       request.nameRanks, names, labels, zLabels, request.selected});
  const bool dots = onlyDots(frame);
  stats_.density = dots && request.density != nullptr && request.density->shows(view.scale);
  if (stats_.density) {
    cairo_surface_flush(image);
    request.density->paint(raster, view, layers.jumps);
    cairo_surface_mark_dirty(image);
  }
  if (layers.jumps) {
    stats_.jumps = jumps_.size();
    // The density picture already holds the lines, so over it only the labels are still drawn.
    if (!stats_.density) paintJumpLines(frame, jumps_);
    cairo_surface_mark_dirty(image);
    if (labels) paintJumpLabels(frame, placed.jumps);
  }
  // Where the stars are symbols the route goes under them, so that its stops show; where they
  // are dots (zoomed out, a dense map) a carpet of them would hide it, and it goes over them.
  const auto paintRoute = [&] {
    if (request.route != nullptr)
      paintRouteInView(cr, *request.route, view, size, request.routeMinWidth);
  };
  if (!dots) paintRoute();

  // A route drawn through cairo must be in the pixels before the raster puts stars over it.
  cairo_surface_flush(image);
  if (stats_.density) {
    paintRoute();
  } else if (dots) {
    stats_.dots = paintDots(frame, sprites_);
    cairo_surface_mark_dirty(image);
    paintRoute();
    cairo_surface_flush(image);
  } else {
    // The margin brings in stars centred outside the view whose halos reach into it. named_ cannot
    // serve here: its margin is wider, and it is empty when no text is legible.
    index.systemsNear(visible, index.maxSymbolRadius(), systems_);
    stats_.systems = systems_.size();
    paintStars(frame, systems_, sprites_);
  }
  cairo_surface_mark_dirty(image);

  if (zLabels) paintZLabels(frame, named_);
  if (names) paintNames(frame, placed.names);
  // Moved only now, because paintJumpLabels and paintNames read from it above.
  stats_.placed = std::move(placed);
  if (request.selected && *request.selected < scene.size())
    paintSelection(frame, *request.selected);
  if (factions) paintFactionLegend(cr, size, *request.factions);
  stats_.texts = names || zLabels || labels;
  stats_.sprites = sprites_.spriteCount();
  cairo_surface_flush(image);
}

}  // namespace corv
