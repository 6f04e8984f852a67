#pragma once

#include <memory>
#include <string_view>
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
  struct Nesting;

 public:
  explicit IndentGuideRailIndex(const LineList& lines);
  // The lines of an edit that kept another index's nesting.
  IndentGuideRailIndex(const LineList& lines, std::shared_ptr<const Nesting> nesting);
  // The index of `lines`, an edit of the lines `previous` read: the nesting is kept when the edit
  // changed no line's blankness or depth (a letter typed), and read again otherwise.
  static std::shared_ptr<const IndentGuideRailIndex> following(
      const std::shared_ptr<const IndentGuideRailIndex>& previous, const LineList& lines);

  int lineCount() const { return static_cast<int>(nesting_->parent.size()); }
  // The line's rails, nearest owner first; none outside the document. A blank line keeps the
  // rails its two neighbours share.
  std::vector<IndentRail> railsOf(int line) const;

 private:
  std::vector<IndentRail> filledLineRails(int line) const;
  int levelOf(int line) const;

  struct Nesting {
    // Per line: the line it nests under (-1: none, and for blank lines), and whether two or more
    // lines nest directly under it.
    std::vector<int> parent;
    std::vector<bool> manyChildren;
    // The runs of blank lines, as [first, end) in line order.
    std::vector<std::pair<int, int>> blankRuns;
  };
  // Whether `line` reads as blank or at one depth in both lists.
  static bool sameNesting(std::string_view before, std::string_view after);

  LineList lines_;
  // Shared by the indexes of edits that kept it.
  std::shared_ptr<const Nesting> nesting_;
};

// One list of rails per line, nearest owner first; linear in lines plus rails.
std::vector<std::vector<IndentRail>> indentGuideRails(const LineList& lines);

}  // namespace tovik::editor
