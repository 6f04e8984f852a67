#pragma once

#include <optional>
#include <string>
#include <vector>

#include "quillon/foundation/color.h"

namespace tovik::render {

// The text facts of one tag: its first paragraph in full, the later ones as plain texts.
struct ScreenText {
  std::string resolvedText;
  // Later paragraphs that are neither icons nor empty, in order.
  std::vector<std::string> furtherTexts;
  bool icon = false;
  bool exceededMaxLines = false;
  std::optional<quillon::Color> color;
  // After the paragraph's text scaling.
  std::optional<double> fontSize;
  std::optional<int> fontWeight;
  std::optional<int> maxLines;
};

}  // namespace tovik::render
