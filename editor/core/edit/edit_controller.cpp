/*
 * Turns an edit command into a new file text and either writes and records it, or shows it as a
 * passing preview. Committed runs and history steps queue through the chain of futures in
 * lastWrite_; previews skip that queue. A committed run reads its text from the panel only after
 * its turn has come, so it builds on the write before it. Undo and redo swap whole texts, and only
 * where the file still holds the text their record expects.
 */
#include "editor/core/edit/edit_controller.h"

#include <utility>

#include "base/async/exception_text.h"
#include "editor/core/edit/edit_command.h"
#include "editor/core/edit/edit_file_path.h"
#include "editor/core/edit/preview_panel_callbacks.h"
#include "editor/core/edit/structural_edit_error.h"
#include "quillon/foundation/debug_print.h"

namespace tovik::editor {

namespace {

// Completes a turn however the run that holds it ends.
struct EditTurnRelease {
  base::Promise<void>& finished;
  ~EditTurnRelease() { finished.setValue(); }
};

}  // namespace

base::Future<void> EditController::takeTurn(base::Promise<void>& finished) {
  // With runs A, B and C started in that order, B gets A's future and C gets B's, so waiting for
  // the tail covers all before it. The first caller finds no valid future and goes ahead at once.
  base::Future<void> previous = std::exchange(lastWrite_, finished.future());
  return previous.isValid() ? previous : base::makeReadyFuture();
}

base::Future<std::optional<std::string>> EditController::run(std::shared_ptr<const EditCommand> command,
                                                              bool commit) {
  if (commit) return applyInTurn(std::move(command));
  return apply(std::move(command), false);
}

base::Future<std::optional<std::string>> EditController::applyInTurn(std::shared_ptr<const EditCommand> command) {
  base::Promise<void> finished;
  // Declared after the promise, so it is destroyed first and completes a promise that still
  // exists. Without it an early exit would leave the next run waiting.
  EditTurnRelease release{finished};
  co_await takeTurn(finished);
  co_return co_await apply(std::move(command), true);
}

base::Future<std::optional<std::string>> EditController::apply(std::shared_ptr<const EditCommand> command,
                                                                bool commit) {
  const std::string file = command->file();
  auto failed = [&](const std::string& text) { quillon::debugPrint("[edit] " + command->label() + " failed: " + text); };
  if (!resolveEditFile(panel_.projectFolder(), file)) {
    std::string message = "the file lies outside the open project: " + file;
    failed(message);
    co_return message;
  }
  std::optional<std::string> base = co_await panel_.baseContent(file);
  if (!base) co_return std::nullopt;
  std::string next;
  try {
    next = command->apply(*base);
  } catch (const StructuralEditError& error) {
    failed(error.what());
    co_return error.message();
  } catch (...) {
    std::string text = base::exceptionText(std::current_exception());
    failed(text);
    co_return text;
  }
  // An unchanged text is neither written nor recorded, but a preview left from an earlier step of
  // the gesture has to go, since it no longer matches.
  if (next == *base) {
    if (!commit) panel_.clearTransient(command->artboardId());
    co_return std::nullopt;
  }
  if (!commit) {
    panel_.previewTransient(command->artboardId(), file, next);
    co_return std::nullopt;
  }
  if (std::optional<std::string> error = co_await panel_.writeFile(file, next)) {
    failed(*error);
    co_return error;
  }
  // Comes after the write, so a failed write leaves no undo step.
  history_.record(EditRecord{file, *base, next, command->artboardId()});
  panel_.refreshAfterWrite(command->artboardId(), file, false, next);
  co_return std::nullopt;
}

base::Future<void> EditController::undo() { return step(HistoryStep::undo); }

base::Future<void> EditController::redo() { return step(HistoryStep::redo); }

base::Future<void> EditController::step(HistoryStep direction) {
  base::Promise<void> finished;
  EditTurnRelease release{finished};
  co_await takeTurn(finished);
  co_await stepNow(direction);
}

base::Future<void> EditController::stepNow(HistoryStep direction) {
  bool undoing = direction == HistoryStep::undo;
  std::optional<EditRecord> record = undoing ? history_.popUndo() : history_.popRedo();
  if (!record) co_return;
  // For an edit from A to B, undo demands B and writes A back; redo demands A and writes B.
  const std::string& expected = undoing ? record->after : record->before;
  const std::string& restored = undoing ? record->before : record->after;
  const char* name = undoing ? "undo" : "redo";
  std::optional<std::string> current = co_await panel_.baseContent(record->file);
  if (!current || *current != expected) {
    quillon::debugPrint(std::string("[edit] ") + name + " refused: " + record->file + " changed since the edit");
    // The pop has already moved this record to the opposite list, so both lists must be purged of
    // the file to drop it.
    history_.forgetFile(record->file);
    co_return;
  }
  if (std::optional<std::string> error = co_await panel_.writeFile(record->file, restored)) {
    quillon::debugPrint(std::string("[edit] ") + name + " failed: " + *error);
    history_.forgetFile(record->file);
    co_return;
  }
  panel_.refreshAfterWrite(record->artboardId, record->file, true, restored);
}

}  // namespace tovik::editor
