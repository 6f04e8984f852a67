#pragma once

// From one build-time and one probed value of a CSS property, how the property follows a
// parameter: the value text with "{}" where the parameter's value goes, and its unit.

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "language/values/tovik_value.h"

namespace tovik::web {

struct MovedStyle {
  bool colour = false;
  std::optional<std::string> templateText;
  std::optional<std::string> unit;
  // Colour is not part of the comparison.
  bool operator==(const MovedStyle& other) const {
    return templateText == other.templateText && unit == other.unit;
  }
};

std::vector<std::string> topLevelTokens(const std::string& text);
std::optional<std::pair<std::string, std::optional<std::string>>> substituteNumber(const std::string& base,
                                                                                   const std::string& probed);
bool looksLikeColour(const std::string& text, const std::set<std::string>& themeColours = {});
std::optional<MovedStyle> colourTemplate(const std::string& base, const std::string& probed,
                                         const std::set<std::string>& themeColours = {});
MovedStyle styleTemplate(const std::string& base, const std::string& probed, const language::TovikValue& sample,
                         const std::set<std::string>& themeColours = {});
MovedStyle templateFromProbe(const std::string& probed, const language::TovikValue& sample);

struct NamedSpan {
  std::size_t start = 0;
  std::size_t end = 0;
  std::string name;
};
std::optional<std::pair<std::size_t, std::size_t>> placeholderSpan(const std::string& value,
                                                                   const std::string& templateText);
std::string nameSpans(const std::string& value, std::vector<NamedSpan> spans);

}  // namespace tovik::web
