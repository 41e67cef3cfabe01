// Where a turn of the mouse wheel over the side column goes: to the control under the pointer,
// when that control can itself scroll further the way the wheel turns, or else to the column.
//
// So a list or a note scrolls until its end and the column takes over from there, while the
// wheel over any other control (a field, a label, a choice) scrolls the column and changes
// nothing in the control.
#pragma once

namespace corv {

// How far a control has scrolled along one axis: `position` from 0 up to `end` (0 for a control
// that shows all it holds).
struct ScrollExtent {
  double position = 0;
  double end = 0;
};

enum class WheelGoesTo { kControl, kColumn };

// `rotation` as the toolkit gives it: positive towards the start (up, or left), negative towards
// the end. A control without an extent of its own (nullptr) never takes the wheel.
WheelGoesTo wheelTarget(const ScrollExtent* control, int rotation);

// Turns wheel rotations into whole scroll steps of the column, carrying the part of a notch that
// a smooth wheel gives until it adds up to one.
class WheelSteps {
 public:
  // The steps (positive: towards the end) for `rotation`, with `delta` a notch's rotation and
  // `linesPerNotch` the steps a notch takes.
  int add(int rotation, int delta, int linesPerNotch);

 private:
  int carried_ = 0;
};

}  // namespace corv
