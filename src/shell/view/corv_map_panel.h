// The map view: shows one SVG picture, fitted to its area on a black background.
//
// It starts with the banner picture "BannerMap.svg" from the working directory, or the copy
// built into the program when that file is missing or cannot be parsed; setMap and showPicture
// replace it. At every paint it shrinks itself to the largest rectangle of the picture's
// proportions that its area holds and paints there the image it holds of the picture.
//
// A run that kept its scene is shown from that scene instead (showScene): the view then fills its
// whole area and paints each frame itself with the scene painter, which is fast enough for the
// window's thread (SceneView). The first frame of a scene is fitted to the view; a resize keeps
// the centre and the zoom, or the fit. A picture shown later (setMap, showPicture) replaces the
// scene.
//
// Pictures are painted with librsvg on a thread of the view's own (BackgroundPainter), since the
// largest maps take minutes: the window's thread only ever copies an image. When the view's size
// changes, it shows the image it holds stretched to the new size until the one painted for that
// size arrives; a picture it holds no image of yet leaves it black until then.
#pragma once

#include <wx/panel.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "render/cached_picture.h"
#include "shell/run/window_run.h"
#include "shell/view/background_painter.h"
#include "shell/view/map_controls.h"
#include "shell/view/scene_view.h"

class wxPaintDC;
typedef struct _cairo cairo_t;

class CorvMapPanel : public wxPanel {
 public:
  // A view in `parent` whose minimum size is 400 * w / h by 400 pixels (the width cut to a
  // whole number).
  explicit CorvMapPanel(wxWindow* parent, double w = 20, double h = 20);

  // Parses the SVG file `file` and shows it from the next paint on (this does not repaint).
  // Throws corv::Error naming the file when it cannot be parsed; the view then keeps its picture.
  void setMap(const std::string& file);

  // Shows `picture` from the next paint on, with `image`, painted from it for `key`, if there is
  // one. The picture is the view's from now on: no other thread may use it.
  void showPicture(std::shared_ptr<const corv::SvgPicture> picture, corv::SurfacePtr image,
                   corv::CachedPicture::Key key);

  // Shows the run's scene, fitted to the view, from the next paint on (this does not repaint).
  void showScene(std::shared_ptr<const corv::ShownScene> scene);

  // Shows `scene`, a renamed copy of the scene shown, at once, keeping the part shown, the zoom
  // and the selection, and repaints.
  void showRenamed(std::shared_ptr<const corv::ShownScene> scene);

  // Shows `scene`, the scene shown laid out again after an edit of its structure, at once,
  // keeping the part shown and the zoom, with `system` selected (its indexes may name other
  // systems now, so the selection listener hears it even when the index is the same), and
  // repaints. The route drawn goes.
  void showEdited(std::shared_ptr<const corv::ShownScene> scene, std::optional<std::size_t> system);

  // The scene shown, and where; empty while a picture is shown.
  const corv::SceneView& sceneView() const { return sceneView_; }

  // The system of the scene drawn with a highlight ring, if any. select() repaints and tells
  // the selection listener; a new scene or picture clears the selection without telling.
  std::optional<std::size_t> selected() const { return selected_; }
  void select(std::optional<std::size_t> system);
  // Selects `system` and puts it at the view's centre, zoomed in far enough to read its name.
  void selectAndCentre(std::size_t system);
  void setSelectionListener(std::function<void(std::optional<std::size_t>)> listener) {
    selectionListener_ = std::move(listener);
  }
  // Told the selected system when the user asks to open it: a double click on it, or Enter in
  // the view while it is selected.
  void setOpenListener(std::function<void(std::size_t)> listener) {
    openListener_ = std::move(listener);
  }

  // Asked first about every click on the scene (the system under it, or none for a click beside
  // the systems or Escape): true takes the click, which then selects nothing.
  void setClickFilter(std::function<bool(std::optional<std::size_t>)> filter) {
    clickFilter_ = std::move(filter);
  }
  // Told the selected system when the user presses Delete in the view.
  void setDeleteListener(std::function<void(std::size_t)> listener) {
    deleteListener_ = std::move(listener);
  }

  // The route drawn over the map's jump lines, through these points in layout units, or none
  // (null); setRoute repaints. A new scene or picture removes it.
  void setRoute(const std::vector<corv::Point>* points);

  // The factions' areas painted over the scene (when the layers show them), or none; repaints.
  // A later scene keeps them until they are set again.
  void setFactions(std::shared_ptr<const corv::FactionAreas> areas);
  const std::shared_ptr<const corv::FactionAreas>& factions() const { return factions_; }
  // Hears the systems a Shift drag selected (map_controls.h).
  void setBoxListener(MapControls::BoxFn listener) {
    controls_.setBoxListener(std::move(listener));
  }

  // The view's layer switches; setLayers repaints.
  const corv::PaintLayers& layers() const { return layers_; }
  void setLayers(const corv::PaintLayers& layers);

  // Zoom In / Zoom Out about the cursor (or the centre) and Fit, as the menu commands do them.
  void zoomStep(bool in) { controls_.zoomStep(in); }
  void fit() { controls_.fit(); }

  // Takes the scale that fits the picture into the view's area and shrinks the view to the
  // picture's proportions at that scale, keeping its top-left corner.
  void computeScale();

  // The area the window's layout gives the view, before the view shrinks itself to the picture.
  corv::ViewArea area() const;

  // Why the banner picture file was not shown; empty when it was, or when there was none.
  const std::string& bannerProblem() const { return bannerProblem_; }

  // Tab reaches the view, whose keys pan and zoom it, though it has no child to focus.
  bool AcceptsFocus() const override { return true; }
  bool AcceptsFocusFromKeyboard() const override { return true; }

 private:
  void onPaint(wxPaintEvent& event);
  void onSize(wxSizeEvent& event);
  void paintPicture(wxPaintDC& dc);
  void paintScene(wxPaintDC& dc);
  // The rectangle of a Shift drag, over the map.
  void paintBand(cairo_t* cr);
  void painted(const corv::BackgroundPainter::Request& request, corv::SurfacePtr image,
               const std::string& error);

  std::string mapFile;
  std::string bannerProblem_;
  corv::CachedPicture img;
  double scale = 0;
  wxSize fitted_;  // the view's size as computeScale last set it
  wxSize area_;    // the size the layout last gave the view
  corv::SceneView sceneView_;
  corv::PaintLayers layers_;
  std::optional<std::size_t> selected_;
  std::optional<std::vector<corv::Point>> route_;
  std::shared_ptr<const corv::FactionAreas> factions_;
  std::function<void(std::optional<std::size_t>)> selectionListener_;
  std::function<void(std::size_t)> openListener_;
  std::function<bool(std::optional<std::size_t>)> clickFilter_;
  std::function<void(std::size_t)> deleteListener_;
  MapControls controls_;
  // Last: its thread is stopped and joined before anything it hands back to is gone.
  corv::BackgroundPainter painter_;
};
