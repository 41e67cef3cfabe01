// A random source that replays a script of expected draws.
//
// Each entry names the range the code must ask for and the value to give back. A draw whose
// range differs from the next entry's, a value outside its own range, or a draw past the end of
// the script fails the test at once; so does a script left unfinished (check with finished()).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "stars/random_source.h"

namespace corv::testing {

struct ScriptedDraw {
  std::int64_t lo;
  std::int64_t hi;
  std::int64_t value;
};

class ScriptedRandom final : public RandomSource {
 public:
  explicit ScriptedRandom(std::vector<ScriptedDraw> script = {}) : script_(std::move(script)) {}

  void add(std::int64_t lo, std::int64_t hi, std::int64_t value) {
    script_.push_back({lo, hi, value});
  }

  std::int64_t draw(std::int64_t lo, std::int64_t hi) override;

  bool finished() const { return next_ == script_.size(); }
  std::size_t remaining() const { return script_.size() - next_; }

 private:
  std::vector<ScriptedDraw> script_;
  std::size_t next_ = 0;
};

}  // namespace corv::testing
