/*
 * Turns a preference text into ranges sorted by quality, then walks them and returns the first
 * available code that fits. Codes come back in the spelling the caller gave; the normalised forms
 * serve for comparison only. Where several codes share a primary language, the order of
 * `available` decides.
 */
#include "web/site/language_negotiation.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace tovik::web {

namespace {

std::string trim(const std::string& text) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::string normalised(const std::string& tag) {
  std::string out;
  for (char c : tag) out += c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string primary(const std::string& normalisedTag) {
  return normalisedTag.substr(0, normalisedTag.find('-'));
}

struct Range {
  std::string tag;
  double quality = 1;
};

std::vector<Range> rangesOf(const std::string& preference) {
  std::vector<Range> ranges;
  std::size_t start = 0;
  while (start <= preference.size()) {
    std::size_t comma = preference.find(',', start);
    if (comma == std::string::npos) comma = preference.size();
    std::string item = preference.substr(start, comma - start);
    start = comma + 1;
    Range range;
    std::size_t semicolon = item.find(';');
    range.tag = normalised(trim(item.substr(0, semicolon)));
    if (semicolon != std::string::npos) {
      std::string parameter = trim(item.substr(semicolon + 1));
      if (parameter.size() > 2 && (parameter[0] == 'q' || parameter[0] == 'Q') && parameter[1] == '=') {
        char* end = nullptr;
        double quality = std::strtod(parameter.c_str() + 2, &end);
        // A quality with text left over after the number counts as 0, and the test below then
        // drops the range just as it drops "q=0".
        range.quality = end && *end == '\0' ? quality : 0;
      }
    }
    if (!range.tag.empty() && range.quality > 0) ranges.push_back(range);
  }
  // Stable, so that ranges of equal quality keep the order in which they were written.
  std::stable_sort(ranges.begin(), ranges.end(),
                   [](const Range& a, const Range& b) { return a.quality > b.quality; });
  return ranges;
}

}  // namespace

std::optional<std::string> negotiateLanguage(const std::optional<std::string>& preference,
                                             const std::vector<std::string>& available,
                                             const std::optional<std::string>& wildcard) {
  if (!preference) return std::nullopt;
  for (const Range& range : rangesOf(*preference)) {
    // Ends the walk even when `wildcard` holds nothing; ranges sorted after "*" are not tried.
    if (range.tag == "*") return wildcard;
    for (const auto& code : available) {
      if (normalised(code) == range.tag) return code;
    }
    // With "de-AT" wanted and only "de_CH" available, both reduce to "de" and "de_CH" is returned.
    for (const auto& code : available) {
      if (primary(normalised(code)) == primary(range.tag)) return code;
    }
  }
  return std::nullopt;
}

}  // namespace tovik::web
