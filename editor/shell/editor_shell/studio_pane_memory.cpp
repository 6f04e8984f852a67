#include "editor/shell/editor_shell/studio_pane_memory.h"

#include "editor/core/project/editor_project_state.h"
#include "quillon/panes/pane_controller.h"

namespace tovik::editor {

StudioPaneMemory::StudioPaneMemory(EditorProjectState& projectState, std::string row)
    : projectState_(projectState), row_(std::move(row)) {}

std::vector<quillon::PaneEntry> StudioPaneMemory::restored(std::vector<quillon::PaneEntry> entries) const {
  const auto row = projectState_.paneSizes.find(row_);
  if (row == projectState_.paneSizes.end()) return entries;
  for (quillon::PaneEntry& entry : entries) {
    const auto size = row->second.find(entry.id);
    // A stored pixel size for a pane that now starts as a share (or the other way) came from
    // another build of the layout: the row starts afresh for that pane.
    if (size != row->second.end() && size->second.kind == entry.size.kind) entry.size = size->second;
  }
  return entries;
}

void StudioPaneMemory::follow(const std::shared_ptr<quillon::PaneController>& panes) {
  listener_.reset();
  panes_ = panes;
  wasDragging_ = panes && panes->isDragging();
  if (panes) listener_ = panes->addListener([this] { onPanesChanged(); });
}

void StudioPaneMemory::onPanesChanged() {
  std::shared_ptr<quillon::PaneController> panes = panes_.lock();
  if (!panes) return;
  const bool dragging = panes->isDragging();
  if (wasDragging_ && !dragging) remember(*panes);
  wasDragging_ = dragging;
}

void StudioPaneMemory::remember(const quillon::PaneController& panes) {
  std::map<std::string, quillon::PaneSize>& sizes = projectState_.paneSizes[row_];
  for (const quillon::PaneEntry& entry : panes.entries()) sizes[entry.id] = entry.size;
  projectState_.scheduleSave();
}

}  // namespace tovik::editor
