#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "editor/core/edit/edit_history.h"

namespace tovik::editor {

class EditCommand;
class PreviewPanelCallbacks;

// Runs edit commands against the documents of one preview panel: committed (written and
// recorded for undo) or as a transient preview while a gesture lasts.
class EditController {
 public:
  explicit EditController(PreviewPanelCallbacks& panel) : panel_(panel) {}

  // None on success or when there was nothing to do, else the failure's message. A failed
  // write fails the edit and records nothing.
  base::Future<std::optional<std::string>> run(std::shared_ptr<const EditCommand> command, bool commit);
  // Write back only over the text the record left; a file changed meanwhile loses its records.
  base::Future<void> undo();
  base::Future<void> redo();

  [[nodiscard]] EditHistory& history() { return history_; }

 private:
  enum class HistoryStep { undo, redo };
  base::Future<void> step(HistoryStep direction);

  PreviewPanelCallbacks& panel_;
  EditHistory history_;
};

}  // namespace tovik::editor
