#pragma once

#include <utility>
#include <vector>

#include "editor/widgets/code_editor/line_list.h"

namespace tovik::editor {

// A vertical guide at an indentation depth, joining the children of `ownerLine`.
struct IndentRail {
  int depth = 0;
  int ownerLine = 0;
  bool operator==(const IndentRail&) const = default;
};

// The nesting of a document's lines, read once; the rails of a line are made when it is asked
// for, so that a build pays for the rows it shows rather than for every line. Per line only the
// line it nests under is kept: depths are read from the lines themselves, which the index shares.
class IndentGuideRailIndex {
 public:
  explicit IndentGuideRailIndex(const LineList& lines);

  int lineCount() const { return static_cast<int>(parent_.size()); }
  // The line's rails, nearest owner first; none outside the document. A blank line keeps the
  // rails its two neighbours share.
  std::vector<IndentRail> railsOf(int line) const;

 private:
  std::vector<IndentRail> filledLineRails(int line) const;
  int levelOf(int line) const;

  LineList lines_;
  // Per line: the line it nests under (-1: none, and for blank lines), and whether two or more
  // lines nest directly under it.
  std::vector<int> parent_;
  std::vector<bool> manyChildren_;
  // The runs of blank lines, as [first, end) in line order.
  std::vector<std::pair<int, int>> blankRuns_;
};

// One list of rails per line, nearest owner first; linear in lines plus rails.
std::vector<std::vector<IndentRail>> indentGuideRails(const LineList& lines);

}  // namespace tovik::editor
