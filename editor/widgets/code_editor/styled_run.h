#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quillon/painting/text_style.h"

namespace tovik::editor {

// A run of one line's text; a run without a style takes the style around it.
struct StyledRun {
  std::string text;
  std::optional<quillon::TextStyle> style;
  bool operator==(const StyledRun&) const = default;
};

// Run lists are shared: painters of one line that share a list share its layout.
using StyledRuns = std::shared_ptr<const std::vector<StyledRun>>;

}  // namespace tovik::editor
