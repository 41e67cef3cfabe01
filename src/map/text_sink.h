// Where the map writer's text goes.
//
// The writers hand their text over in pieces, in file order; a sink keeps them in that order. The
// map file itself is written through OutputFileSink; tests collect the text in a StringSink.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/output_file.h"

namespace corv {

class TextSink {
 public:
  virtual ~TextSink() = default;
  virtual void write(std::string_view text) = 0;
};

class StringSink final : public TextSink {
 public:
  void write(std::string_view text) override { text_.append(text); }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// Passes the text to an OutputFile, which buffers it; committing stays with the file's owner.
class OutputFileSink final : public TextSink {
 public:
  explicit OutputFileSink(OutputFile& file) : file_(file) {}
  void write(std::string_view text) override { file_.write(text); }

 private:
  OutputFile& file_;
};

// An OutputFileSink that tells `progress` the bytes written so far, with a total of 0, whenever
// another `step` bytes have passed.
class CountingSink final : public TextSink {
 public:
  CountingSink(OutputFile& file, const std::function<void(std::uint64_t, std::uint64_t)>& progress,
               std::uint64_t step)
      : file_(file), progress_(progress), step_(step) {}
  void write(std::string_view text) override {
    file_.write(text);
    written_ += text.size();
    if (progress_ && written_ - reported_ >= step_) {
      reported_ = written_;
      progress_(written_, 0);
    }
  }

 private:
  OutputFile& file_;
  const std::function<void(std::uint64_t, std::uint64_t)>& progress_;
  std::uint64_t step_;
  std::uint64_t written_ = 0;
  std::uint64_t reported_ = 0;
};

}  // namespace corv
