#pragma once

#include <vector>

#include "editor/panels_plugins/panel_entry.h"
#include "quillon/rendering/box_constraints.h"
#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::editor {

// "PanelLayout": its children as resizable panes, left to right, or top to bottom with
// direction "vertical". When a child's parameters are bound to reactive variables the panes are
// computed again whenever one of them changes.
class TovikPanelLayoutBuilder : public render::TovikMultiWidgetBuilder {
 public:
  TovikPanelLayoutBuilder() : TovikMultiWidgetBuilder("PanelLayout") {}
  quillon::ViewRef build(const render::TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
};

// "vertical" stacks the panes; any other direction, or none, lays them side by side.
quillon::Axis panelLayoutAxisOf(const render::TovikParamsPtr& params);
// One entry per child, in order, from the child's parameters and content.
std::vector<PanelEntry> panelEntriesOf(const std::vector<language::TovikElementPtr>& children);

}  // namespace tovik::editor
