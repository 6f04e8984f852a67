#pragma once

#include <functional>

#include "editor/core/preview/preview_node_records.h"
#include "project/design/tovik_colors.h"
#include "quillon/views/stateless_view.h"

namespace tovik::editor {

// One element of the layers list: a dot, the crossed-out eye of a non-visual element and the
// name, inset by depth; the selected row is tinted and its name semi-bold in the primary colour.
class LayerRow : public quillon::StatelessView {
 public:
  static constexpr double kDotSize = 6;

  LayerRow(InspectorTreeNode node, bool selected, project::TovikColors colors, std::function<void()> onTap,
           quillon::KeyRef key = nullptr)
      : StatelessView(std::move(key)),
        node(std::move(node)),
        selected(selected),
        colors(colors),
        onTap(std::move(onTap)) {}

  InspectorTreeNode node;
  bool selected;
  project::TovikColors colors;
  std::function<void()> onTap;

  quillon::ViewRef build(quillon::BuildContext& context) const override;
  std::string typeName() const override { return "LayerRow"; }
};

}  // namespace tovik::editor
