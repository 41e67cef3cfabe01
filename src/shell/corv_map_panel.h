// The map view: shows one SVG picture, fitted to its area on a black background.
//
// It starts with the banner picture "BannerMap.svg" from the working directory, or the copy
// built into the program when that file is missing or cannot be parsed; setMap replaces it. At
// every paint it shrinks itself to the largest rectangle of the picture's proportions that its
// current size holds and paints the picture there with librsvg on the cairo context of a
// wxGraphicsContext. The painted image is kept and painted again as long as the picture and the
// view's size stay, so that repaints after an expose cost no rendering.
#pragma once

#include <wx/panel.h>

#include <string>

#include "render/cached_picture.h"

class wxPaintDC;

class CorvMapPanel : public wxPanel {
 public:
  // A view in `parent` whose minimum size is 400 * w / h by 400 pixels (the width cut to a
  // whole number).
  explicit CorvMapPanel(wxWindow* parent, double w = 20, double h = 20);

  // Parses the SVG file `file` and shows it from the next paint on (this does not repaint).
  // Throws corv::Error naming the file when it cannot be parsed; the view then keeps its picture.
  void setMap(const std::string& file);

  // Takes the scale that fits the picture into the view's current size and shrinks the view to
  // the picture's proportions at that scale, keeping its top-left corner.
  void computeScale();

  // Why the banner picture file was not shown; empty when it was, or when there was none.
  const std::string& bannerProblem() const { return bannerProblem_; }

 private:
  void onPaint(wxPaintEvent& event);
  void paintPicture(wxPaintDC& dc);

  std::string mapFile;
  std::string bannerProblem_;
  corv::CachedPicture img;
  double scale = 0;
  wxSize fitted_;  // the view's size as computeScale last set it
};
