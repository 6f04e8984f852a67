/*
 * Writes CSS that shows one case of each switcher according to the width of the window. Every
 * switcher with cases gets a base rule pair for the widest class, followed by one pair inside each
 * band's media query. A pair hides all the cases and then shows the chosen one.
 */
#include "web/compile/media_switcher_css.h"

#include <algorithm>

#include "web/css_value_parser.h"

namespace tovik::web {

namespace {

// A case value inside a double-quoted selector string; it cannot end the string or the style element.
std::string cssString(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      // The trailing space ends the hex escape; without it a newline followed by "b" would read as
      // the one code point ab.
      out += "\\a ";
    } else if (c == '\r') {
      out += "\\d ";
    } else if (c == '<') {
      out += "\\3c ";
    } else {
      out += c;
    }
  }
  return out;
}

// Values and displays are matched by position; a missing display, or one that isSafeCssValue
// refuses, becomes block.
std::string displayOf(const MediaSwitcher& switcher, const std::string& value) {
  auto found = std::find(switcher.caseValues.begin(), switcher.caseValues.end(), value);
  auto position = static_cast<std::size_t>(found - switcher.caseValues.begin());
  if (found == switcher.caseValues.end() || position >= switcher.caseDisplays.size()) return "block";
  const std::string& display = switcher.caseDisplays[position];
  return isSafeCssValue(display) ? display : "block";
}

std::string rulePair(const MediaSwitcher& switcher, const std::string& value, const std::string& indent) {
  std::string group = "[data-tovik-switch=\"" + std::to_string(switcher.group) + "\"]";
  // Both selectors have equal specificity, so the showing rule must come after the hiding one to
  // win.
  return indent + group + " > [data-tovik-case] { display: none; }\n" + indent + group + " > [data-tovik-case=\"" +
         cssString(value) + "\"] { display: " + displayOf(switcher, value) + "; }\n";
}

// Falls back to the first case, so values must not be empty: with cases compact and expanded, the
// class medium shows compact.
std::string caseFor(const MediaSwitcher& switcher, const std::string& sizeClass) {
  const auto& values = switcher.caseValues;
  return std::find(values.begin(), values.end(), sizeClass) != values.end() ? sizeClass : values.front();
}

}  // namespace

std::string mediaSwitcherCss(const std::vector<MediaSwitcher>& switchers, const std::string& widestClass,
                             const std::vector<SizeClassBand>& bands) {
  std::string css;
  for (const MediaSwitcher& switcher : switchers) {
    if (switcher.caseValues.empty()) continue;
    // Media queries add no specificity, so this base pair has to precede the bands that override
    // it.
    css += rulePair(switcher, caseFor(switcher, widestClass), "");
    for (const auto& [sizeClass, query] : bands) {
      css += query + " {\n" + rulePair(switcher, caseFor(switcher, sizeClass), "  ") + "}\n";
    }
  }
  return css;
}

}  // namespace tovik::web
