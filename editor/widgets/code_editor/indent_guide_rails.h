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

// One list of rails per line, nearest owner first; linear in lines plus rails.
std::vector<std::vector<IndentRail>> indentGuideRails(const LineList& lines);

}  // namespace tovik::editor
