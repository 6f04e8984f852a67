#pragma once

// Parameter values to CSS text. Every operation is static; a value it cannot use gives none
// and the caller leaves the property out.

#include <optional>
#include <string>

#include "language/values/tovik_value.h"
#include "web/web_node.h"

namespace tovik::language {
class TovikElement;
}

namespace tovik::web {

struct EdgeSides {
  std::string top, right, bottom, left;
  std::optional<std::string> form;
  bool operator==(const EdgeSides&) const = default;
};

struct EdgeSideNumbers {
  double top = 0, right = 0, bottom = 0, left = 0;
  std::optional<std::string> form;
  bool operator==(const EdgeSideNumbers&) const = default;
};

struct DashedBorder {
  std::string color;
  double dashGap = 3;
  double dashLength = 4;
  double radius = 0;
  double width = 1;
  bool operator==(const DashedBorder&) const = default;
};

struct FlexAlignment {
  std::string vertical;
  std::string horizontal;
  bool operator==(const FlexAlignment&) const = default;
};

class CssValueParser {
 public:
  using Value = language::TovikValue;
  using Element = language::TovikElement;

  static std::optional<std::string> color(const Value& value);
  static std::optional<std::string> rgba(const Value& value, double alpha);
  static std::string px(std::optional<double> number);
  static std::string trimNumber(double number);
  static std::optional<std::string> sizeLength(const Value& value);
  static std::optional<std::string> length(const Value& value);
  static std::optional<std::string> gapLength(const Value& value);
  static std::optional<double> staticNum(const Value& value);
  static std::string themed(const std::string& token, const std::string& fallback);

  static std::optional<std::string> edgeInsets(const Element* insets);
  static std::optional<EdgeSides> edgeInsetsSides(const Element* insets);
  static std::optional<EdgeSideNumbers> edgeInsetsValues(const Element* insets);
  static std::optional<std::string> borderRadius(const Element* radius);
  static std::optional<std::string> border(const Element* border);
  static StyleMap borderStyles(const Element* border);
  static std::optional<DashedBorder> dashedBorder(const Element* decoration);
  static std::optional<std::string> boxShadowList(const Element* shadows);
  static std::string boxShadowForElevation(double elevation, const Value& shadowColor = {});
  static std::optional<std::string> gradient(const Element* gradient);
  static StyleMap decoration(const Element* decoration);
  static StyleMap constraints(const Element* constraints);
  static FlexAlignment flexAlignment(const Value& alignment);
  static std::optional<std::string> alignItems(const std::string& name);
  static std::optional<std::string> justifyContent(const std::string& name);
  static std::optional<std::string> lengthProblem(const Element& element);
  // "bold" 700, "normal" 400, "w500" 500; any other text as written.
  // The page address of an image parameter: an object's source or `path`, or a text.
  static std::optional<std::string> imageUrl(const Value& raw);
  static std::optional<std::string> fontWeight(const std::optional<std::string>& weight);
  static std::optional<std::string> gradientStopsProblem(const Element* gradient);

 private:
  static std::optional<std::string> side_(const Element* side);
};

// A font family as CSS: a generic family bare, any other in single quotes.
std::string cssFamilyName(const std::string& family);

// The image reference of an element: "src", else "url", else the first positional value.
std::optional<std::string> tovikImageSource(const language::TovikElement& element);
// The address a page uses for an asset reference, or none for an invalid one.
std::optional<std::string> tovikAssetUrl(const std::string& reference);
// An alignment name as a CSS position ("left top"), or none.
std::optional<std::string> tovikAlignmentToCss(const std::string& name);

// Whether a declaration value can stand in a style sheet or a style attribute without ending
// the declaration, the rule or the style element it is written into.
bool isSafeCssValue(const std::string& value);

}  // namespace tovik::web
