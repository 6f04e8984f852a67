#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tovik::analysis {
class AnalysisResult;
}

namespace tovik::editor {

// What a named element is, by the first character of its name.
enum class OutlineKind { element, objectParameter, macroDefinition };

struct OutlineKindLook {
  std::string icon;
  std::uint32_t color = 0;
};

[[nodiscard]] OutlineKind outlineKindOf(const std::string& name);
[[nodiscard]] OutlineKindLook outlineKindLook(OutlineKind kind);

// One entry of the outline: a named element with its children in document order.
struct OutlineNode {
  std::string name;
  // The first positional value in straight double quotes, when it is a text.
  std::optional<std::string> detail;
  // 0-based; none when the analysis has no span for the element.
  std::optional<int> line;
  OutlineKind kind = OutlineKind::element;
  std::vector<OutlineNode> children;
  bool operator==(const OutlineNode&) const = default;
};

// One row: the node and how deep it sits (0 for a top-level element).
struct OutlineItem {
  const OutlineNode* node = nullptr;
  int depth = 0;
};

// The named top-level elements of the analysed document and, below each, its named children;
// an element without a name is left out with everything under it.
[[nodiscard]] std::vector<OutlineNode> outlineNodesOf(const analysis::AnalysisResult& result);
// Every node, each followed by the rows of its children one level deeper.
[[nodiscard]] std::vector<OutlineItem> outlineItemsOf(const std::vector<OutlineNode>& nodes);

}  // namespace tovik::editor
