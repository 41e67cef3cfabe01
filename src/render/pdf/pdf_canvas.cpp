#include "render/pdf/pdf_canvas.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

#include "render/paint_layers.h"
#include "render/pdf/pdf_file.h"

namespace corv {
namespace {

// `value` in tenths, 0 for what is not a number or too large to write.
long long toTenths(double value) {
  return std::isfinite(value) && std::abs(value) < 1e14 ? std::llround(value * 10) : 0;
}

// Rows of this many text sizes each: a few lines of extracted text per row of the map's cells.
constexpr double kRowHeightInSizes = 16.0;

}  // namespace

PdfFonts::PdfFonts(const std::string& path)
    : names(kNameFamily, false, path),
      labels(kLabelFamily, false, path),
      boldLabels(kLabelFamily, true, path) {}

PdfFont& PdfFonts::operator[](PdfFontRole role) {
  switch (role) {
    case PdfFontRole::kName:
      return names;
    case PdfFontRole::kLabel:
      return labels;
    case PdfFontRole::kBoldLabel:
      break;
  }
  return boldLabels;
}

const char* pdfFontResource(PdfFontRole role) {
  switch (role) {
    case PdfFontRole::kName:
      return "/FN";
    case PdfFontRole::kLabel:
      return "/FL";
    case PdfFontRole::kBoldLabel:
      break;
  }
  return "/FB";
}

PdfCanvas::PdfCanvas(PdfFonts& fonts) : fonts_(fonts) {}

void PdfCanvas::beginPage(double height) {
  content_ += "1 0 0 -1 0 ";
  number(height);
  content_ += "cm\n";
  pageStart_ = content_.size();
}

std::string PdfCanvas::takeContent() {
  std::string page;
  page.swap(content_);
  return page;
}

std::vector<PdfCanvas::Form> PdfCanvas::takeForms() {
  std::vector<Form> forms;
  forms.swap(forms_);
  return forms;
}

void PdfCanvas::beginForm() {
  pageContent_.swap(content_);
  content_.clear();
}

std::string PdfCanvas::endForm(const LayoutRect& bounds) {
  forms_.push_back({fmt::format("/P{}", forms_.size()), {}, bounds});
  forms_.back().content.swap(content_);
  content_.swap(pageContent_);
  return forms_.back().name;
}

void PdfCanvas::paintForm(const std::string& name) {
  content_ += name;
  content_ += " Do\n";
}

void PdfCanvas::number(double value) {
  // Tenths of a unit (at most a tenth of a point on any page) are below what a page shows; fewer
  // digits, fewer bytes. Written by hand: a large page holds millions of numbers.
  tenths(toTenths(value));
}

void PdfCanvas::tenths(long long value) {
  char digits[32];
  char* end = digits;
  if (value < 0) {
    *end++ = '-';
    value = -value;
  }
  end = std::to_chars(end, digits + sizeof digits, value / 10).ptr;
  if (value % 10 != 0) {
    *end++ = '.';
    *end++ = static_cast<char>('0' + value % 10);
  }
  *end++ = ' ';
  content_.append(digits, end);
}

void PdfCanvas::point(Point p) {
  number(p.x);
  number(p.y);
}

void PdfCanvas::save() {
  content_ += "q\n";
  scales_.push_back(scales_.back());
}

void PdfCanvas::restore() {
  content_ += "Q\n";
  if (scales_.size() > 1) scales_.pop_back();
}

void PdfCanvas::translate(double x, double y) {
  content_ += "1 0 0 1 ";
  number(x);
  number(y);
  content_ += "cm\n";
}

void PdfCanvas::scale(double factor) {
  fmt::format_to(std::back_inserter(content_), "{:.6g} 0 0 {:.6g} 0 0 cm\n", factor, factor);
  scales_.back() *= factor;
}

void PdfCanvas::colour(double r, double g, double b, const char* op) {
  // Five decimals tell apart every level of eight bits.
  for (const double channel : {r, g, b}) {
    const std::size_t start = content_.size();
    fmt::format_to(std::back_inserter(content_), "{:.5f}", std::clamp(channel, 0.0, 1.0));
    while (content_.back() == '0')
      content_.pop_back();
    if (content_.back() == '.') content_.pop_back();
    if (content_.size() == start) content_ += '0';
    content_ += ' ';
  }
  content_ += op;
  content_ += '\n';
}

void PdfCanvas::fillColour(double r, double g, double b) {
  colour(r, g, b, "rg");
}

void PdfCanvas::strokeColour(double r, double g, double b) {
  colour(r, g, b, "RG");
}

void PdfCanvas::lineWidth(double width) {
  fmt::format_to(std::back_inserter(content_), "{:.6g} w\n", width);
}

void PdfCanvas::roundCaps(bool round) {
  content_ += round ? "1 J\n" : "0 J\n";
}

void PdfCanvas::roundJoins(bool round) {
  content_ += round ? "1 j\n" : "0 j\n";
}

void PdfCanvas::moveTo(Point p) {
  point(p);
  content_ += "m ";
}

void PdfCanvas::lineTo(Point p) {
  point(p);
  content_ += "l\n";
}

void PdfCanvas::curveTo(Point c1, Point c2, Point to) {
  point(c1);
  point(c2);
  point(to);
  content_ += "c\n";
}

void PdfCanvas::closePath() {
  content_ += "h\n";
}

void PdfCanvas::rectangle(double x, double y, double width, double height) {
  number(x);
  number(y);
  number(width);
  number(height);
  content_ += "re\n";
}

void PdfCanvas::circle(Point c, double r) {
  // Four cubic arcs, within 0.03 % of the circle.
  const double k = 0.5522847498 * r;
  moveTo({c.x + r, c.y});
  curveTo({c.x + r, c.y + k}, {c.x + k, c.y + r}, {c.x, c.y + r});
  curveTo({c.x - k, c.y + r}, {c.x - r, c.y + k}, {c.x - r, c.y});
  curveTo({c.x - r, c.y - k}, {c.x - k, c.y - r}, {c.x, c.y - r});
  curveTo({c.x + k, c.y - r}, {c.x + r, c.y - k}, {c.x + r, c.y});
  closePath();
}

void PdfCanvas::dot(Point p) {
  // A point alone (m h) is a disc to PDF readers, but Inkscape drops a path of no length: a line
  // one tenth long (the least a page writes) is a disc to every reader, and no wider to the eye.
  const long long x = toTenths(p.x);
  const long long y = toTenths(p.y);
  tenths(x);
  tenths(y);
  content_ += "m ";
  tenths(x + 1);
  tenths(y);
  content_ += "l\n";
}

void PdfCanvas::stroke() {
  content_ += "S\n";
}

void PdfCanvas::fill() {
  content_ += "f\n";
}

void PdfCanvas::clip() {
  content_ += "W n\n";
}

void PdfCanvas::text(PdfFontRole role, double size, Point at, std::string_view text) {
  fmt::format_to(std::back_inserter(content_), "BT {} 1 Tf ", pdfFontResource(role));
  number(size);
  content_ += "0 0 ";
  number(-size);
  point(at);
  fmt::format_to(std::back_inserter(content_), "Tm <{}> Tj ET\n", fonts_[role].encode(text));
}

double PdfCanvas::textWidth(PdfFontRole role, double size, std::string_view text) const {
  return fonts_[role].width(text) * size;
}

void PdfCanvas::beginTexts(PdfFontRole role, double size) {
  layerRole_ = role;
  layerSize_ = size;
  layer_.clear();
}

void PdfCanvas::text(Point at, std::string_view text) {
  layer_.push_back({at, std::string(text)});
}

void PdfCanvas::writeTexts(const std::vector<std::size_t>& order, std::size_t from,
                           std::size_t to) {
  // Each text moved to from the last, in tenths as the numbers are, so that rounding never adds
  // up: short numbers for texts close together.
  content_ += "BT ";
  content_ += pdfFontResource(layerRole_);
  content_ += ' ';
  number(layerSize_);
  content_ += "Tf 1 0 0 -1 0 0 Tm\n";
  PdfFont& font = fonts_[layerRole_];
  long long x = 0;
  long long y = 0;
  for (std::size_t i = from; i < to; ++i) {
    const PendingText& text = layer_[order[i]];
    const long long nextX = toTenths(text.at.x);
    const long long nextY = toTenths(text.at.y);
    tenths(nextX - x);
    tenths(y - nextY);  // text space has y upwards
    x = nextX;
    y = nextY;
    content_ += "Td <";
    content_ += font.encode(text.text);
    content_ += "> Tj\n";
  }
  content_ += "ET\n";
}

void PdfCanvas::endTexts() {
  std::vector<std::size_t> order(layer_.size());
  for (std::size_t i = 0; i < order.size(); ++i)
    order[i] = i;
  if (layer_.size() <= kTextsInPlainOrder) {
    if (!layer_.empty()) writeTexts(order, 0, order.size());
    layer_.clear();
    return;
  }
  // In whole tenths, as the texts are placed: every position compares, whatever it holds.
  const long long rowHeight = std::max(1LL, toTenths(kRowHeightInSizes * layerSize_));
  std::vector<long long> rows(layer_.size());
  std::vector<long long> columns(layer_.size());
  for (std::size_t i = 0; i < layer_.size(); ++i) {
    const long long y = toTenths(layer_[i].at.y);
    rows[i] = y >= 0 ? y / rowHeight : -((-y + rowHeight - 1) / rowHeight);
    columns[i] = toTenths(layer_[i].at.x);
  }
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return rows[a] != rows[b] ? rows[a] < rows[b] : columns[a] < columns[b];
  });
  std::size_t row = 0;
  while (row < order.size()) {
    std::size_t end = row;
    std::string replacement;
    while (end < order.size() && rows[order[end]] == rows[order[row]]) {
      if (!replacement.empty()) replacement += ' ';
      replacement += layer_[order[end]].text;
      ++end;
    }
    content_ += "/Span << /ActualText ";
    content_ += pdfTextString(replacement);
    content_ += " >> BDC\n";
    writeTexts(order, row, end);
    content_ += "EMC\n";
    row = end;
  }
  layer_.clear();
}

}  // namespace corv
