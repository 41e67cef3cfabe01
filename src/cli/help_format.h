// How --help (and so the manual page, which help2man makes from it) shows each option.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace corv {

// CLI11's layout, with the option column holding the option's value and default alone: the
// options it needs or excludes are left out there, since the descriptions say so in words ("with
// --route: ..."), and "Needs: --route" between an option and its description reads as one
// broken sentence.
class HelpFormat : public CLI::Formatter {
 public:
  // Wide enough for the longest option with its default, followed by two blanks at least.
  HelpFormat() { column_width(32); }

  std::string make_option_opts(const CLI::Option* option) const override;
};

}  // namespace corv
