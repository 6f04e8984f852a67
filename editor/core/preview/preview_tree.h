#pragma once

#include <optional>
#include <vector>

#include "editor/core/preview/guest_variable_row.h"
#include "editor/core/preview/preview_node_records.h"

namespace tovik::editor {

struct PreviewSize {
  double width = 0;
  double height = 0;
  bool operator==(const PreviewSize&) const = default;
};

// What a back end reports of the rendered screen.
struct PreviewTree {
  std::vector<InspectorTreeNode> nodes;
  std::vector<InspectorVarRow> variables;
  std::optional<PreviewSize> rootSize;

  bool operator==(const PreviewTree&) const = default;
};

}  // namespace tovik::editor
