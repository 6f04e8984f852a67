#pragma once

#include <vector>

namespace tovik::editor {

class LineList;

// A vertical guide at an indentation depth, joining the children of `ownerLine`.
struct IndentRail {
  int depth = 0;
  int ownerLine = 0;
  bool operator==(const IndentRail&) const = default;
};

// The nesting of a document's lines, read once; the rails of a line are made when it is asked
// for, so that a build pays for the rows it shows rather than for every line.
class IndentGuideRailIndex {
 public:
  explicit IndentGuideRailIndex(const LineList& lines);

  int lineCount() const { return static_cast<int>(level_.size()); }
  // The line's rails, nearest owner first; none outside the document. A blank line keeps the
  // rails its two neighbours share.
  std::vector<IndentRail> railsOf(int line) const;

 private:
  std::vector<IndentRail> filledLineRails(int line) const;

  // Per line: its depth (-1 when blank), the line it nests under (-1: none), how many lines
  // nest directly under it, and the nearest non-blank lines above and below (-1 and the line
  // count when there is none).
  std::vector<int> level_;
  std::vector<int> parent_;
  std::vector<int> children_;
  std::vector<int> filledAbove_;
  std::vector<int> filledBelow_;
};

// One list of rails per line, nearest owner first; linear in lines plus rails.
std::vector<std::vector<IndentRail>> indentGuideRails(const LineList& lines);

}  // namespace tovik::editor
