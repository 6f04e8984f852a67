#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "base/async/lifetime.h"
#include "base/async/owner_bound_promise.h"
#include "editor/core/edit/edit_history.h"

namespace tovik::editor {

class EditCommand;
class PreviewPanelCallbacks;

// Runs edit commands against the documents of one preview panel: committed (written and
// recorded for undo) or as a transient preview while a gesture lasts. Its panel owns it and may
// go while a run reads or writes: the runs are bound to it and end, unresumed, with it.
class EditController {
 public:
  explicit EditController(PreviewPanelCallbacks& panel) : panel_(panel) {}

  // None on success or when there was nothing to do, else the failure's message. A failed
  // write fails the edit and records nothing. Committed runs, undo and redo take turns: each
  // starts from the text the one before it wrote, so quick edits never drop one another.
  base::Future<std::optional<std::string>> run(std::shared_ptr<const EditCommand> command, bool commit);
  // Write back only over the text the record left; a file changed meanwhile loses its records.
  base::Future<void> undo();
  base::Future<void> redo();

  [[nodiscard]] EditHistory& history() { return history_; }
  [[nodiscard]] base::LifetimeToken waitToken() const { return alive_.token(); }

 private:
  enum class HistoryStep { undo, redo };
  base::Future<std::optional<std::string>> apply(std::shared_ptr<const EditCommand> command, bool commit);
  base::Future<std::optional<std::string>> applyInTurn(std::shared_ptr<const EditCommand> command);
  base::Future<void> step(HistoryStep direction);
  base::Future<void> stepNow(HistoryStep direction);
  // Done when every committed run and history step started so far has finished.
  [[nodiscard]] base::Future<void> takeTurn(base::Promise<void>& finished);

  PreviewPanelCallbacks& panel_;
  EditHistory history_;
  base::Future<void> lastWrite_;
  base::Lifetime alive_;
};

}  // namespace tovik::editor

template <class T, class... Args>
struct std::coroutine_traits<base::Future<T>, tovik::editor::EditController&, Args...> {
  using promise_type = base::OwnerBoundPromise<T, tovik::editor::EditController>;
};
