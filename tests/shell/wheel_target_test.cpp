/*
 * Checks which of two takes a turn of the mouse wheel, the control under it or the column around
 * it, and how raw rotation becomes whole lines. The first test runs a table of scroll positions
 * through wheelTarget; the second feeds one WheelSteps object throughout, so its expected values
 * depend on the order of the calls.
 */
#include "shell/wheel_target.h"

#include <gtest/gtest.h>

#include <optional>

namespace corv {
namespace {

constexpr int kUp = 120;
// Negative rotation runs towards the end: at 0 of 200 it goes to the control, at 200 of 200 to the
// column.
constexpr int kDown = -120;

struct WheelCase {
  const char* what;
  // Empty for a control that does not scroll; the loop passes that on as a null pointer.
  std::optional<ScrollExtent> control;
  int rotation;
  WheelGoesTo expected;
};

TEST(WheelTarget, AControlScrollsUntilItsEndThenTheColumnTakesOver) {
  const WheelCase cases[] = {
      {"no scrolling of its own (a field, a label, a choice)", std::nullopt, kDown,
       WheelGoesTo::kColumn},
      {"a list at its top, turned down", ScrollExtent{0, 200}, kDown, WheelGoesTo::kControl},
      {"a list at its top, turned up", ScrollExtent{0, 200}, kUp, WheelGoesTo::kColumn},
      {"a list midway, turned up", ScrollExtent{90, 200}, kUp, WheelGoesTo::kControl},
      {"a list midway, turned down", ScrollExtent{90, 200}, kDown, WheelGoesTo::kControl},
      {"a list at its end, turned down", ScrollExtent{200, 200}, kDown, WheelGoesTo::kColumn},
      {"a list a fraction short of its end", ScrollExtent{199.7, 200}, kDown, WheelGoesTo::kColumn},
      {"a list at its end, turned up", ScrollExtent{200, 200}, kUp, WheelGoesTo::kControl},
      {"a list that shows all it holds", ScrollExtent{0, 0}, kDown, WheelGoesTo::kColumn},
  };
  for (const WheelCase& c : cases) {
    EXPECT_EQ(wheelTarget(c.control ? &*c.control : nullptr, c.rotation), c.expected) << c.what;
  }
}

TEST(WheelSteps, ANotchIsItsLinesAndSmoothTurnsAddUpToNotches) {
  WheelSteps steps;
  EXPECT_EQ(steps.add(kDown, 120, 3), 3);
  // Lines have the opposite sign to rotation: 240 / 120 is 2 notches of 3 lines, hence -6.
  EXPECT_EQ(steps.add(2 * kUp, 120, 3), -6);
  // A smooth wheel's quarter notches: nothing until a whole notch is turned.
  EXPECT_EQ(steps.add(-30, 120, 3), 0);
  EXPECT_EQ(steps.add(-30, 120, 3), 0);
  EXPECT_EQ(steps.add(-30, 120, 3), 0);
  // Four turns of -30 add up to -120, one notch, so the fourth returns its 3 lines.
  EXPECT_EQ(steps.add(-30, 120, 3), 3);
  // A toolkit that gives no notch size moves nothing.
  EXPECT_EQ(steps.add(kDown, 0, 3), 0);
}

}  // namespace
}  // namespace corv
