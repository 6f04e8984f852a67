#pragma once

#include <memory>
#include <string>
#include <vector>

#include "quillon/foundation/change_notifier.h"
#include "quillon/panes/pane_entry.h"

namespace quillon {
class PaneController;
}

namespace tovik::editor {

class EditorProjectState;

// Keeps the places the user dragged a row's dividers to in the project's editor state, so that
// the next start of the studio on that project lays the row out the same way.
class StudioPaneMemory {
 public:
  StudioPaneMemory(EditorProjectState& projectState, std::string row);
  StudioPaneMemory(const StudioPaneMemory&) = delete;
  StudioPaneMemory& operator=(const StudioPaneMemory&) = delete;

  // `entries` with the sizes the project remembers for this row.
  std::vector<quillon::PaneEntry> restored(std::vector<quillon::PaneEntry> entries) const;
  // Follows `panes`: when a drag of one of its dividers ends, its sizes are stored and saved.
  void follow(const std::shared_ptr<quillon::PaneController>& panes);

 private:
  void onPanesChanged();
  void remember(const quillon::PaneController& panes);

  EditorProjectState& projectState_;
  std::string row_;
  std::weak_ptr<quillon::PaneController> panes_;
  bool wasDragging_ = false;
  quillon::ListenerHandle listener_;
};

}  // namespace tovik::editor
