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
  auto nesting = std::make_shared<Nesting>();
  std::vector<int>& parent = nesting->parent;
  std::vector<bool>& manyChildren = nesting->manyChildren;
  std::vector<std::pair<int, int>>& blankRuns = nesting->blankRuns;
  const int count = static_cast<int>(lines.size());
  const auto at = [](int line) { return static_cast<std::size_t>(line); };
  parent.assign(at(count), -1);
  manyChildren.assign(at(count), false);
  std::vector<OpenOwner> stack;
  const auto close = [&] {
    manyChildren[at(stack.back().line)] = stack.back().children >= 2;
    stack.pop_back();
  };
  for (int line = 0; line < count; ++line) {
    const std::string_view text = lines.at(at(line));
    if (foldLineIsBlank(text)) {
      if (blankRuns.empty() || blankRuns.back().second != line) blankRuns.emplace_back(line, line);
      ++blankRuns.back().second;
      continue;
    }
    const int own = foldIndentOf(text) / 2;
    while (!stack.empty() && stack.back().level >= own) close();
    if (!stack.empty()) {
      parent[at(line)] = stack.back().line;
      ++stack.back().children;
    }
    stack.push_back({line, own, 0});
  }
  while (!stack.empty()) close();
  blankRuns.shrink_to_fit();
  nesting_ = std::move(nesting);
}

IndentGuideRailIndex::IndentGuideRailIndex(const LineList& lines, std::shared_ptr<const Nesting> nesting)
    : lines_(lines), nesting_(std::move(nesting)) {}

bool IndentGuideRailIndex::sameNesting(std::string_view before, std::string_view after) {
  const bool blank = foldLineIsBlank(before);
  if (blank != foldLineIsBlank(after)) return false;
  return blank || foldIndentOf(before) / 2 == foldIndentOf(after) / 2;
}

std::shared_ptr<const IndentGuideRailIndex> IndentGuideRailIndex::following(
    const std::shared_ptr<const IndentGuideRailIndex>& previous, const LineList& lines) {
  if (!previous) return std::make_shared<const IndentGuideRailIndex>(lines);
  const auto changed = lines.linesChangedSince(previous->lines_);
  if (!changed) return std::make_shared<const IndentGuideRailIndex>(lines);
  for (const auto& [first, end] : *changed) {
    for (std::size_t line = first; line < end; ++line) {
      if (!sameNesting(previous->lines_.at(line), lines.at(line)))
        return std::make_shared<const IndentGuideRailIndex>(lines);
    }
  }
  return std::make_shared<const IndentGuideRailIndex>(lines, previous->nesting_);
}

int IndentGuideRailIndex::levelOf(int line) const {
  return foldIndentOf(lines_.at(static_cast<std::size_t>(line))) / 2;
}

std::vector<IndentRail> IndentGuideRailIndex::filledLineRails(int line) const {
  const auto at = [](int index) { return static_cast<std::size_t>(index); };
  std::vector<IndentRail> rails;
  const std::vector<int>& parent = nesting_->parent;
  const int direct = parent[at(line)];
  for (int owner = direct < 0 ? -1 : parent[at(direct)]; owner >= 0; owner = parent[at(owner)]) {
    if (nesting_->manyChildren[at(owner)]) rails.push_back({levelOf(owner) + 1, owner});
  }
  return rails;
}

std::vector<IndentRail> IndentGuideRailIndex::railsOf(int line) const {
  if (line < 0 || line >= lineCount()) return {};
  const std::vector<std::pair<int, int>>& blankRuns = nesting_->blankRuns;
  const auto run =
      std::upper_bound(blankRuns.begin(), blankRuns.end(), line,
                       [](int at, const std::pair<int, int>& blanks) { return at < blanks.first; });
  if (run == blankRuns.begin() || std::prev(run)->second <= line) return filledLineRails(line);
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
