/*
 * Accepts or refuses a name byte by byte against a fixed set of characters, after ruling out the
 * empty name and the dot names.
 */
#include "web/site/url_path_segment.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace tovik::web {

bool isUrlPathSegment(const std::string& name) {
  // The empty name needs its own test, since all_of is true for an empty range.
  if (name.empty() || name == "." || name == "..") return false;
  constexpr std::string_view kMarks = "-._~!$&'()*+,;=:@";
  return std::all_of(name.begin(), name.end(), [&](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 || std::isalnum(byte) || kMarks.find(c) != std::string_view::npos;
  });
}

}  // namespace tovik::web
