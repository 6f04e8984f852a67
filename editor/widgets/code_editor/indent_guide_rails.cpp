#include "editor/widgets/code_editor/indent_guide_rails.h"

#include <algorithm>
#include <cstddef>

#include "editor/widgets/code_editor/fold_state.h"
#include "editor/widgets/code_editor/line_list.h"

namespace tovik::editor {

IndentGuideRailIndex::IndentGuideRailIndex(const LineList& lines) {
  const int count = static_cast<int>(lines.size());
  const auto at = [](int line) { return static_cast<std::size_t>(line); };
  level_.assign(at(count), -1);
  parent_.assign(at(count), -1);
  children_.assign(at(count), 0);
  filledAbove_.assign(at(count), -1);
  filledBelow_.assign(at(count), count);
  std::vector<int> stack;
  int above = -1;
  for (int line = 0; line < count; ++line) {
    filledAbove_[at(line)] = above;
    const std::string_view text = lines.at(at(line));
    if (foldLineIsBlank(text)) continue;
    const int own = foldIndentOf(text) / 2;
    level_[at(line)] = own;
    while (!stack.empty() && level_[at(stack.back())] >= own) stack.pop_back();
    if (!stack.empty()) {
      parent_[at(line)] = stack.back();
      ++children_[at(stack.back())];
    }
    stack.push_back(line);
    above = line;
  }
  int below = count;
  for (int line = count - 1; line >= 0; --line) {
    filledBelow_[at(line)] = below;
    if (level_[at(line)] >= 0) below = line;
  }
}

std::vector<IndentRail> IndentGuideRailIndex::filledLineRails(int line) const {
  const auto at = [](int index) { return static_cast<std::size_t>(index); };
  std::vector<IndentRail> rails;
  const int direct = parent_[at(line)];
  for (int owner = direct < 0 ? -1 : parent_[at(direct)]; owner >= 0; owner = parent_[at(owner)]) {
    if (children_[at(owner)] >= 2) rails.push_back({level_[at(owner)] + 1, owner});
  }
  return rails;
}

std::vector<IndentRail> IndentGuideRailIndex::railsOf(int line) const {
  if (line < 0 || line >= lineCount()) return {};
  const auto at = [](int index) { return static_cast<std::size_t>(index); };
  if (level_[at(line)] >= 0) return filledLineRails(line);
  const int above = filledAbove_[at(line)];
  const int below = filledBelow_[at(line)];
  if (above < 0 || below >= lineCount()) return {};
  const std::vector<IndentRail> upper = filledLineRails(above);
  const std::vector<IndentRail> lower = filledLineRails(below);
  std::vector<IndentRail> shared;
  for (const IndentRail& rail : upper)
    if (std::find(lower.begin(), lower.end(), rail) != lower.end()) shared.push_back(rail);
  return shared;
}

std::vector<std::vector<IndentRail>> indentGuideRails(const LineList& lines) {
  const IndentGuideRailIndex index(lines);
  std::vector<std::vector<IndentRail>> rails(static_cast<std::size_t>(index.lineCount()));
  for (int line = 0; line < index.lineCount(); ++line) rails[static_cast<std::size_t>(line)] = index.railsOf(line);
  return rails;
}

}  // namespace tovik::editor
