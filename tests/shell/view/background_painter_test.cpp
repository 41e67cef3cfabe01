/*
 * Checks that images painted in the background come back through a queue which the test runs
 * itself. Each test gives the painter the queue's poster and a callback that collects what is
 * delivered, makes its requests, then runs the queue and looks at the deliveries.
 */
#include "shell/view/background_painter.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "posted_queue.h"
#include "render_test_support.h"

namespace corv {
namespace {

using Request = BackgroundPainter::Request;

// A picture of `count` squares, each a drawing operation of its own.
std::shared_ptr<const SvgPicture> squares(int count) {
  std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>";
  for (int i = 0; i < count; ++i) {
    // Fifty squares a row, each 2 wide: number 75 goes to x 50, y 2. So 2500 squares fill the 100
    // x 100 picture exactly.
    svg += fmt::format("<rect x='{}' y='{}' width='2' height='2' fill='#{:06x}'/>", i % 50 * 2,
                       i / 50 % 50 * 2, 0x203040 + i);
  }
  return std::make_shared<const SvgPicture>(SvgPicture::fromMemory(svg + "</svg>", "squares"));
}

struct Delivery {
  Request request;
  SurfacePtr image;
  std::string error;
};

class BackgroundPainterTest : public ::testing::Test {
 protected:
  // Captures the fixture, which outlives the painter because each test makes its painter as a
  // local.
  BackgroundPainter::DoneFn done_ = [this](const Request& request, SurfacePtr image,
                                           const std::string& error) {
    delivered_.push_back({request, std::move(image), error});
  };
  testing::PostedQueue queue_;
  std::vector<Delivery> delivered_;
};

TEST_F(BackgroundPainterTest, HandsBackTheImageOfTheRequestAndItsErrors) {
  BackgroundPainter painter(queue_.poster(), done_);
  const auto picture = squares(100);
  painter.request({picture, {200, 200, 2.0}});
  ASSERT_TRUE(queue_.runUntil([&] { return delivered_.size() == 1; }));
  ASSERT_TRUE(delivered_[0].image);
  // The request comes back with its image, so the receiver can tell which picture and size it
  // belongs to. The pixels must equal those of a direct rendering at the same size and scale.
  EXPECT_EQ(delivered_[0].request.key, (CachedPicture::Key{200, 200, 2.0}));
  EXPECT_EQ(testing::pixelsOf(delivered_[0].image.get()),
            testing::pixelsOf(renderToImage(*picture, 200, 200, 2.0).get()));

  // A width of zero cannot be painted: the failure arrives through the same callback, with a null
  // image and the reason as text.
  painter.request({picture, {0, 200, 2.0}});
  ASSERT_TRUE(queue_.runUntil([&] { return delivered_.size() == 2; }));
  EXPECT_FALSE(delivered_[1].image);
  EXPECT_NE(delivered_[1].error.find("image size"), std::string::npos) << delivered_[1].error;
}

TEST_F(BackgroundPainterTest, OnlyTheLatestRequestIsPainted) {
  BackgroundPainter painter(queue_.poster(), done_);
  const auto slow = squares(2500);
  const auto fast = squares(10);
  painter.request({slow, {1000, 1000, 10.0}});
  painter.request({fast, {100, 100, 1.0}});  // the slow paint is dropped, under way or not
  // Paints are handed back in the order they end: the slow one would come first.
  ASSERT_TRUE(queue_.runUntil([&] { return !delivered_.empty(); }));
  EXPECT_EQ(delivered_[0].request.picture, fast);
}

TEST_F(BackgroundPainterTest, DestroyedDuringAPaintStopsItAndHandsNothingBack) {
  {
    // The inner scope destroys the painter before the queue is run, so anything still delivered
    // afterwards would show up below.
    BackgroundPainter painter(queue_.poster(), done_);
    painter.request({squares(2500), {1000, 1000, 10.0}});
  }
  queue_.runPosted();
  EXPECT_TRUE(delivered_.empty());
}

}  // namespace
}  // namespace corv
