#include "editor/widgets/code_editor/indent_guide_rails.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "editor/widgets/code_editor/fold_state.h"
#include "editor/widgets/code_editor/line_list.h"

namespace tovik::editor {

namespace {

// A line still open for children while the lines below are read.
struct OpenOwner {
  int line = 0;
  int level = 0;
  int children = 0;
};

}  // namespace

IndentGuideRailIndex::IndentGuideRailIndex(const LineList& lines) : lines_(lines) {
  const int count = static_cast<int>(lines.size());
  const auto at = [](int line) { return static_cast<std::size_t>(line); };
  parent_.assign(at(count), -1);
  manyChildren_.assign(at(count), false);
  std::vector<OpenOwner> stack;
  const auto close = [&] {
    manyChildren_[at(stack.back().line)] = stack.back().children >= 2;
    stack.pop_back();
  };
  for (int line = 0; line < count; ++line) {
    const std::string_view text = lines.at(at(line));
    if (foldLineIsBlank(text)) {
      if (blankRuns_.empty() || blankRuns_.back().second != line) blankRuns_.emplace_back(line, line);
      ++blankRuns_.back().second;
      continue;
    }
    const int own = foldIndentOf(text) / 2;
    while (!stack.empty() && stack.back().level >= own) close();
    if (!stack.empty()) {
      parent_[at(line)] = stack.back().line;
      ++stack.back().children;
    }
    stack.push_back({line, own, 0});
  }
  while (!stack.empty()) close();
  blankRuns_.shrink_to_fit();
}

int IndentGuideRailIndex::levelOf(int line) const {
  return foldIndentOf(lines_.at(static_cast<std::size_t>(line))) / 2;
}

std::vector<IndentRail> IndentGuideRailIndex::filledLineRails(int line) const {
  const auto at = [](int index) { return static_cast<std::size_t>(index); };
  std::vector<IndentRail> rails;
  const int direct = parent_[at(line)];
  for (int owner = direct < 0 ? -1 : parent_[at(direct)]; owner >= 0; owner = parent_[at(owner)]) {
    if (manyChildren_[at(owner)]) rails.push_back({levelOf(owner) + 1, owner});
  }
  return rails;
}

std::vector<IndentRail> IndentGuideRailIndex::railsOf(int line) const {
  if (line < 0 || line >= lineCount()) return {};
  const auto run = std::upper_bound(blankRuns_.begin(), blankRuns_.end(), line,
                                    [](int at, const std::pair<int, int>& blanks) { return at < blanks.first; });
  if (run == blankRuns_.begin() || std::prev(run)->second <= line) return filledLineRails(line);
  const int above = std::prev(run)->first - 1;
  const int below = std::prev(run)->second;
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
