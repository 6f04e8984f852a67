#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "quillon/painting/text_style.h"
#include "quillon/views/view.h"

namespace tovik::agent_chat {

// Code cut into its lines once: where each starts and ends, and the widest in columns (a tab to
// the next multiple of eight, a wide letter two).
struct CodeLines {
  std::shared_ptr<const std::string> code;
  std::vector<std::pair<std::size_t, std::size_t>> lines;
  std::size_t widestColumns = 0;
  std::string_view line(std::size_t index) const;
};
CodeLines splitCodeLines(std::string code);

// Code of more lines than this scrolls in a box of its own, its lines built as they come into view.
inline constexpr std::size_t kWholeCodeLines = 60;
inline constexpr std::size_t kCodeBoxLines = 30;

// The box: `style` gives the font and the line height, every line one height.
quillon::ViewRef codeLinesView(CodeLines lines, const quillon::TextStyle& style);

}  // namespace tovik::agent_chat
