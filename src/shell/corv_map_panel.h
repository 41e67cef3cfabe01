// The map view: shows one SVG picture, fitted to its area on a black background.
//
// It starts with the banner picture "BannerMap.svg" from the working directory, or the copy
// built into the program when that file is missing or cannot be parsed; setMap and showPicture
// replace it. At every paint it shrinks itself to the largest rectangle of the picture's
// proportions that its area holds and paints there the image it holds of the picture.
//
// Images are painted with librsvg on a thread of the view's own (BackgroundPainter), since the
// largest maps take minutes: the window's thread only ever copies an image. When the view's size
// changes, it shows the image it holds stretched to the new size until the one painted for that
// size arrives; a picture it holds no image of yet leaves it black until then.
#pragma once

#include <wx/panel.h>

#include <memory>
#include <string>

#include "render/cached_picture.h"
#include "shell/background_painter.h"
#include "shell/window_run.h"

class wxPaintDC;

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

  // Takes the scale that fits the picture into the view's area and shrinks the view to the
  // picture's proportions at that scale, keeping its top-left corner.
  void computeScale();

  // The area the window's layout gives the view, before the view shrinks itself to the picture.
  corv::ViewArea area() const;

  // Why the banner picture file was not shown; empty when it was, or when there was none.
  const std::string& bannerProblem() const { return bannerProblem_; }

 private:
  void onPaint(wxPaintEvent& event);
  void onSize(wxSizeEvent& event);
  void paintPicture(wxPaintDC& dc);
  void painted(const corv::BackgroundPainter::Request& request, corv::SurfacePtr image,
               const std::string& error);

  std::string mapFile;
  std::string bannerProblem_;
  corv::CachedPicture img;
  double scale = 0;
  wxSize fitted_;  // the view's size as computeScale last set it
  wxSize area_;    // the size the layout last gave the view
  // Last: its thread is stopped and joined before anything it hands back to is gone.
  corv::BackgroundPainter painter_;
};
