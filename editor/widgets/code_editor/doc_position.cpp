/*
 * Orders places by line and looks at the column only within one line, so (1, 9) comes before (2,
 * 0).
 */
#include "editor/widgets/code_editor/doc_position.h"

namespace tovik::editor {

std::string DocPosition::toString() const {
  return "DocPosition(" + std::to_string(line) + ", " + std::to_string(column) + ")";
}

int comparePositions(const DocPosition& a, const DocPosition& b) {
  if (a.line != b.line) return a.line < b.line ? -1 : 1;
  if (a.column != b.column) return a.column < b.column ? -1 : 1;
  return 0;
}

}  // namespace tovik::editor
