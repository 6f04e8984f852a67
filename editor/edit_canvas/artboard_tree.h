#pragma once

// The inspector tree of what an artboard drew: one node per tagged element that has bounds.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/core/preview/preview_node_records.h"

namespace quillon {
class RenderObject;
}

namespace tovik::editor {

struct ArtboardLineCol {
  std::int64_t line = 1;
  std::int64_t column = 0;

  bool operator==(const ArtboardLineCol&) const = default;
};

// Lines and columns of many offsets in one text, which is scanned once.
class ArtboardLineIndex {
 public:
  explicit ArtboardLineIndex(std::string_view text);
  [[nodiscard]] ArtboardLineCol at(std::int64_t offset) const;

 private:
  std::string_view text_;
  std::size_t length_ = 0;
  // Where each line starts, as a code-point index and as a byte offset.
  std::vector<std::size_t> lineCodePoints_;
  std::vector<std::size_t> lineBytes_;
};

// Line from 1 and column from 0 of an element offset (a code-point index, clamped to the text);
// columns count UTF-16 units, as the code editor does.
ArtboardLineCol artboardLineColAt(std::string_view text, std::int64_t offset);

// To the nearest tenth, halves away from zero.
double artboardRoundToTenth(double value);

// The nodes below `boundary`, ids "e" + the screen node's index. Only elements of the file at
// `path` get a source range; `source` is that file's text.
std::vector<InspectorTreeNode> collectArtboardTree(quillon::RenderObject& boundary, std::string_view source,
                                                   const std::string& path);

// Changes when the box size or any node's name or bounds change.
std::size_t artboardTreeHash(const std::vector<InspectorTreeNode>& nodes, double width, double height);

}  // namespace tovik::editor
