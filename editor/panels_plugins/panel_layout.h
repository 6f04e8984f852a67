#pragma once

#include <functional>
#include <string>
#include <vector>

#include "editor/panels_plugins/panel_entry.h"
#include "quillon/rendering/box_constraints.h"
#include "quillon/views/stateful_view.h"

namespace tovik::editor {

// Resizable panes side by side (or stacked) from panel entries. Every change of its pane
// controller raises the process-wide resize flag until 100 ms after the last one.
class PanelLayout : public quillon::StatefulView {
 public:
  using ContentBuilder = std::function<quillon::ViewRef(const PanelEntry&)>;
  PanelLayout(quillon::Axis axis, std::vector<PanelEntry> entries, ContentBuilder buildContent,
              quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)),
        axis(axis),
        entries(std::move(entries)),
        buildContent(std::move(buildContent)) {}
  quillon::Axis axis;
  std::vector<PanelEntry> entries;
  // The view of an entry's content; an entry without content shows an empty box.
  ContentBuilder buildContent;
  std::unique_ptr<quillon::State> createState() const override;
};

}  // namespace tovik::editor
