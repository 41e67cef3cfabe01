/*
 * Plays back a fixed list of draws in place of a random source and checks that each request has
 * the range the script expects. A mismatch is recorded as a test failure and then thrown, because
 * ADD_FAILURE alone lets the code continue without a usable value.
 */
#include "support/scripted_random.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace corv::testing {

std::int64_t ScriptedRandom::draw(std::int64_t lo, std::int64_t hi) {
  // Counts from 1 in messages, while next_ counts from 0.
  const std::string where = "draw " + std::to_string(next_ + 1) + " (" + std::to_string(lo) + ".." +
                            std::to_string(hi) + ")";
  if (next_ >= script_.size()) {
    ADD_FAILURE() << where << " is past the end of the script";
    throw std::logic_error("scripted random source exhausted");
  }
  const ScriptedDraw& expected = script_[next_++];
  if (expected.lo != lo || expected.hi != hi) {
    ADD_FAILURE() << where << " was expected with range " << expected.lo << ".." << expected.hi;
    throw std::logic_error("draw out of order");
  }
  // Catches a mistake in the script itself, such as 21 for a range of 1 to 20.
  if (expected.value < lo || expected.value > hi) {
    ADD_FAILURE() << where << ": scripted value " << expected.value << " is out of range";
    throw std::logic_error("scripted value out of range");
  }
  return expected.value;
}

}  // namespace corv::testing
