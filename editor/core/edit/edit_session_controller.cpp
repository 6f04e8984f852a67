/*
 * Passes edits and reads to whichever callbacks are attached, and notifies listeners as the
 * session changes. With nothing attached, apply answers with a message, preview does nothing and
 * read gives none, so callers need not check first.
 */
#include "editor/core/edit/edit_session_controller.h"

#include "editor/core/edit/safe_notification.h"
#include "editor_ui/l10n/editor_check_texts.h"

namespace tovik::editor {

void EditSessionController::attach(Runner runner, Reader reader) {
  runner_ = std::move(runner);
  reader_ = std::move(reader);
  notifySafely();
}

void EditSessionController::detach() {
  // A second detach changes nothing and stays silent.
  if (!runner_ && !reader_) return;
  runner_ = nullptr;
  reader_ = nullptr;
  notifySafely();
}

base::Future<std::optional<std::string>> EditSessionController::apply(std::shared_ptr<const EditCommand> command) {
  if (!runner_) co_return editor_ui::editorCheckTexts().previewNotOpen;
  // The runner may be replaced while it runs; this call keeps the one it started with.
  Runner runner = runner_;
  std::optional<std::string> result = co_await runner(std::move(command), true);
  // Notifies after a failed edit too. The failure is only returned here; error_ changes through
  // reportError.
  notifyListeners();
  co_return result;
}

base::Future<void> EditSessionController::preview(std::shared_ptr<const EditCommand> command) {
  if (!runner_) co_return;
  Runner runner = runner_;
  co_await runner(std::move(command), false);
}

base::Future<std::optional<std::string>> EditSessionController::read(const std::string& file) {
  if (!reader_) return base::makeReadyFuture(std::optional<std::string>());
  return reader_(file);
}

void EditSessionController::reportError(const std::string& text) {
  if (text == error_) return;
  error_ = text;
  notifyListeners();
}

void EditSessionController::toggleGroup(const std::string& key) {
  // erase returns how many keys it removed: 0 means the group was closed, so it is opened now.
  if (!openGroups_.erase(key)) openGroups_.insert(key);
  notifyListeners();
}

void EditSessionController::notifySafely() {
  notifyAfterFrame(alive_.token(), [this] { notifyListeners(); });
}

}  // namespace tovik::editor
