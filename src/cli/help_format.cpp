/*
 * Builds the text beside an option's name: the option's own text if it has one, otherwise its
 * type, default, repetition and required mark.
 */
#include "cli/help_format.h"

namespace corv {

std::string HelpFormat::make_option_opts(const CLI::Option* option) const {
  if (!option->get_option_text().empty()) return " " + option->get_option_text();
  std::string text;
  // A type size of 0 marks a flag, which takes no value.
  if (option->get_type_size() != 0) {
    if (!option->get_type_name().empty()) text += " " + get_label(option->get_type_name());
    if (!option->get_default_str().empty()) text += "=" + option->get_default_str();
    if (option->get_expected_max() == CLI::detail::expected_max_vector_size) {
      text += " ...";
    } else if (option->get_expected_min() > 1) {
      text += " x " + std::to_string(option->get_expected());
    }
    if (option->get_required()) text += " " + get_label("REQUIRED");
  }
  return text;
}

}  // namespace corv
