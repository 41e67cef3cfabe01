/*
 * Joins spectral types into one line and splits such a line again; non-empty types that hold no
 * separator survive the round trip.
 */
#include "shell/edit/star_list_text.h"

#include <algorithm>

namespace corv {
namespace {

constexpr std::string_view kSeparators = " \t\r\n\v\f,";

}  // namespace

std::string starListText(const std::vector<std::string>& stars) {
  std::string text;
  for (const std::string& type : stars) {
    if (!text.empty()) text += ' ';
    text += type;
  }
  return text;
}

std::vector<std::string> readStarList(std::string_view text) {
  std::vector<std::string> stars;
  for (std::size_t start = text.find_first_not_of(kSeparators); start != std::string_view::npos;
       start = text.find_first_not_of(kSeparators, start)) {
    // No separator follows the last type, so the npos found is cut to the text's size: "G2, M0III"
    // yields 0 to 2, then 4 to 9.
    const std::size_t end = std::min(text.find_first_of(kSeparators, start), text.size());
    stars.emplace_back(text.substr(start, end - start));
    start = end;
  }
  return stars;
}

}  // namespace corv
