#include "shell/wheel_target.h"

namespace corv {

namespace {

// Less than this from its end a control counts as being there: toolkits stop a pixel short.
constexpr double kAtEnd = 0.5;

}  // namespace

WheelGoesTo wheelTarget(const ScrollExtent* control, int rotation) {
  if (control == nullptr || rotation == 0) return WheelGoesTo::kColumn;
  const bool towardsStart = rotation > 0;
  const bool canGo =
      towardsStart ? control->position > kAtEnd : control->position < control->end - kAtEnd;
  return canGo ? WheelGoesTo::kControl : WheelGoesTo::kColumn;
}

int WheelSteps::add(int rotation, int delta, int linesPerNotch) {
  if (delta <= 0) return 0;
  carried_ += rotation;
  const int notches = carried_ / delta;
  carried_ -= notches * delta;
  return -notches * linesPerNotch;
}

}  // namespace corv
