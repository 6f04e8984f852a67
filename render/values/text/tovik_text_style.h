#pragma once

#include <optional>
#include <string>
#include <vector>

#include "quillon/painting/text_style.h"

namespace tovik::render {

enum class TovikTextWidthBasis { parent, longestLine };
enum class TovikTextLeadingDistribution { proportional, even };

// A text style as documents write it: the toolkit style plus what the toolkit style does not carry yet.
struct TovikTextStyle {
  bool inherit = true;
  quillon::TextStyle style;
  std::optional<quillon::TextOverflow> overflow;
  std::optional<std::string> package;
  bool operator==(const TovikTextStyle&) const = default;
};

struct TovikStrutStyle {
  std::optional<std::string> fontFamily;
  std::vector<std::string> fontFamilyFallback;
  std::optional<double> fontSize;
  std::optional<double> height;
  std::optional<TovikTextLeadingDistribution> leadingDistribution;
  std::optional<double> leading;
  std::optional<quillon::FontWeight> fontWeight;
  std::optional<quillon::FontStyle> fontStyle;
  std::optional<bool> forceStrutHeight;
  std::optional<std::string> debugLabel;
  std::optional<std::string> package;
  bool operator==(const TovikStrutStyle&) const = default;
};

}  // namespace tovik::render
