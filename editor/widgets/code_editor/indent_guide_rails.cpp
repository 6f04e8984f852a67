#include "editor/widgets/code_editor/indent_guide_rails.h"

#include <algorithm>

#include "editor/widgets/code_editor/fold_state.h"
#include "editor/widgets/code_editor/line_list.h"

namespace tovik::editor {

std::vector<std::vector<IndentRail>> indentGuideRails(const LineList& lines) {
  const int count = static_cast<int>(lines.size());
  std::vector<std::vector<IndentRail>> rails(static_cast<std::size_t>(count));
  std::vector<int> level(static_cast<std::size_t>(count), -1);
  std::vector<int> parent(static_cast<std::size_t>(count), -1);
  std::vector<int> children(static_cast<std::size_t>(count), 0);
  std::vector<int> stack;
  for (int line = 0; line < count; ++line) {
    const std::string& text = lines.at(static_cast<std::size_t>(line));
    if (foldLineIsBlank(text)) continue;
    const int own = foldIndentOf(text) / 2;
    level[static_cast<std::size_t>(line)] = own;
    while (!stack.empty() && level[static_cast<std::size_t>(stack.back())] >= own) stack.pop_back();
    if (!stack.empty()) {
      parent[static_cast<std::size_t>(line)] = stack.back();
      ++children[static_cast<std::size_t>(stack.back())];
    }
    stack.push_back(line);
  }
  for (int line = 0; line < count; ++line) {
    if (level[static_cast<std::size_t>(line)] < 0) continue;
    const int direct = parent[static_cast<std::size_t>(line)];
    for (int owner = direct < 0 ? -1 : parent[static_cast<std::size_t>(direct)]; owner >= 0;
         owner = parent[static_cast<std::size_t>(owner)]) {
      if (children[static_cast<std::size_t>(owner)] >= 2) {
        rails[static_cast<std::size_t>(line)].push_back({level[static_cast<std::size_t>(owner)] + 1, owner});
      }
    }
  }
  // A blank line keeps the rails its two neighbours share.
  std::vector<int> nextFilled(static_cast<std::size_t>(count) + 1, count);
  for (int line = count - 1; line >= 0; --line) {
    nextFilled[static_cast<std::size_t>(line)] =
        level[static_cast<std::size_t>(line)] >= 0 ? line : nextFilled[static_cast<std::size_t>(line) + 1];
  }
  int above = -1;
  for (int line = 0; line < count; ++line) {
    if (level[static_cast<std::size_t>(line)] >= 0) {
      above = line;
      continue;
    }
    const int below = nextFilled[static_cast<std::size_t>(line)];
    if (above < 0 || below >= count) continue;
    const auto& upper = rails[static_cast<std::size_t>(above)];
    const auto& lower = rails[static_cast<std::size_t>(below)];
    for (const IndentRail& rail : upper) {
      if (std::find(lower.begin(), lower.end(), rail) != lower.end())
        rails[static_cast<std::size_t>(line)].push_back(rail);
    }
  }
  return rails;
}

}  // namespace tovik::editor
