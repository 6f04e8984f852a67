#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "editor/widgets/code_editor/visible_lines.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::editor {

class LineList;

// Leading spaces of a line (tabs do not count).
int foldIndentOf(std::string_view line);
// Empty or white space only.
bool foldLineIsBlank(std::string_view line);

// Which indented blocks are collapsed. Marks are plain line indexes: they do not follow
// lines inserted or removed above them.
class FoldState : public quillon::ChangeNotifier {
 public:
  bool canFold(int line, const LineList& lines) const;
  int foldEndLine(int line, const LineList& lines) const;
  void toggleFold(int line, const LineList& lines);
  bool isCollapsed(int line) const { return collapsedLines_.contains(line); }
  VisibleLines computeVisibleLines(const LineList& lines) const;
  const std::set<int>& collapsedLines() const { return collapsedLines_; }

 private:
  std::set<int> collapsedLines_;
};

}  // namespace tovik::editor
