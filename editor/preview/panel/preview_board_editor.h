#pragma once

// Edit mode of the preview panel: the board of artboards, the edit commands the overlays and the
// inspector run, the writes of their results, and the transient previews while a gesture lasts.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "editor/core/edit/padding_directive.h"
#include "editor/core/edit/preview_panel_callbacks.h"
#include "editor/core/preview/preview_node_records.h"
#include "editor/edit_canvas/artboard_entry.h"
#include "editor/edit_canvas/edit_target.h"
#include "editor/edit_canvas/route_board.h"

namespace quillon {
class HardwareKeyboard;
struct KeyEvent;
enum class KeyEventResult;
}  // namespace quillon

namespace tovik::editor {

class EditCommand;
class EditController;
class PreviewPanelWidget;

enum class RenderForce { no, yes };
enum class EditCommit { preview, commit };

// What edit mode needs of the panel that hosts it.
class PreviewBoardEditorHost {
 public:
  virtual ~PreviewBoardEditorHost() = default;
  // The panel's inputs: entry path and text, project, services.
  [[nodiscard]] virtual const PreviewPanelWidget& panelInputs() const = 0;
  [[nodiscard]] virtual bool panelShown() const = 0;
  // Runs the change and rebuilds the panel.
  virtual void changePanel(const std::function<void()>& change) = 0;
  virtual void renderPreview(RenderForce force) = 0;
  virtual void startInspectPolling() = 0;
  virtual void stopInspectPolling() = 0;
  // The build configuration chosen in the toolbar, if any.
  [[nodiscard]] virtual std::optional<std::string> chosenPreviewSource() const = 0;
  // The locale the preview shows, if the project has any.
  [[nodiscard]] virtual std::optional<std::string> previewedLocale() const = 0;
  // Rescans the project's strings after a translation was written.
  virtual base::Future<void> refreshLocaleSources() = 0;
};

class PreviewBoardEditor final : public PreviewPanelCallbacks, public std::enable_shared_from_this<PreviewBoardEditor> {
 public:
  explicit PreviewBoardEditor(PreviewBoardEditorHost& host);
  ~PreviewBoardEditor() override;

  // The panel is going: results that arrive later are dropped.
  void detachHost() { host_ = nullptr; }

  // Mode and board.
  void setEditMode(bool editMode);
  [[nodiscard]] bool editMode() const { return editMode_; }
  // Without changed paths a full rebuild; with them only when a file name of the board is among them.
  base::Future<void> buildBoardSpecs(std::optional<std::set<std::string>> changedPaths = std::nullopt);
  // The document the board is built from: the chosen or selected configuration's entry, else the panel's file.
  base::Future<std::optional<std::string>> resolveBoardEntryPath();
  // The editor's text of the entry changed: its transient and last written text no longer hold.
  void onEntryTextChanged();
  // Reads a board document: the panel's text for its own file, else the file inside the project.
  [[nodiscard]] BoardFileReader boardReader();

  [[nodiscard]] const std::optional<std::vector<ArtboardSpec>>& boardSpecs() const { return boardSpecs_; }
  [[nodiscard]] const std::optional<std::string>& boardTransientId() const { return boardTransientId_; }
  [[nodiscard]] const std::optional<std::string>& boardTransientText() const { return boardTransientText_; }
  [[nodiscard]] const std::optional<std::string>& transientEntryText() const { return transientEntryText_; }
  [[nodiscard]] const std::optional<std::string>& pendingWriteText() const { return pendingWriteText_; }

  // Operations of the overlays; each completes when its command has run (none or its error).
  using Outcome = base::Future<std::optional<std::string>>;
  Outcome applyReorder(InspectorNodeSource parent, std::int64_t from, std::int64_t to, EditCommit commit,
                       std::optional<std::string> artboardId = std::nullopt);
  Outcome applyReparent(InspectorNodeSource element, InspectorNodeSource newParent, std::int64_t index,
                        EditCommit commit, std::optional<std::string> artboardId = std::nullopt);
  Outcome applyDuplicateInto(InspectorNodeSource element, InspectorNodeSource newParent, std::int64_t index,
                             std::optional<std::string> artboardId, EditCommit commit);
  Outcome applyStackMove(InspectorNodeSource element, double x, double y, EditCommit commit,
                         std::optional<std::string> artboardId = std::nullopt);
  Outcome applySetPadding(InspectorNodeSource element, PaddingInsets delta, EditCommit commit,
                          std::optional<std::string> artboardId = std::nullopt);
  Outcome applyDelete(InspectorNodeSource element, std::optional<std::string> artboardId = std::nullopt);
  Outcome applyDuplicate(InspectorNodeSource element, std::optional<std::string> artboardId = std::nullopt);
  // Runs any command; committed runs (and undo and redo) take turns, so each starts from the
  // text the one before it wrote.
  Outcome run(std::shared_ptr<const EditCommand> command, EditCommit commit);

  // The inline editor's start: a literal's text, or a translation's value with its tag; none
  // when the element shows neither.
  base::Future<std::optional<EditTarget>> beginEdit(InspectorNodeSource source);
  // A literal is edited in the document (undoable); a translation key's value in the locale's ARB file.
  base::Future<void> commitText(InspectorNodeSource source, std::string text,
                                std::optional<std::string> artboardId = std::nullopt);

  base::Future<void> undo();
  base::Future<void> redo();
  // Ctrl/Cmd+Z undoes, with Shift it redoes.
  quillon::KeyEventResult onBoardKey(const quillon::KeyEvent& event, const quillon::HardwareKeyboard& keyboard);

  // Created on first use; lives as long as the panel.
  EditController& editController();

  // What the edit controller calls.
  [[nodiscard]] std::optional<std::string> projectFolder() const override;
  base::Future<std::optional<std::string>> baseContent(const std::string& file) override;
  base::Future<std::optional<std::string>> writeFile(const std::string& file, const std::string& text) override;
  void refreshAfterWrite(const std::optional<std::string>& artboardId, const std::string& file, bool fromHistory,
                         const std::string& text) override;
  void previewTransient(const std::optional<std::string>& artboardId, const std::string& file,
                        const std::string& text) override;
  void clearTransient(const std::optional<std::string>& artboardId) override;

  // The locale's ARB file (none without a project folder) and the locale.
  struct ArbTarget {
    std::optional<std::string> file;
    std::string locale;
  };
  [[nodiscard]] ArbTarget arbTarget() const;

 private:
  [[nodiscard]] bool shown() const { return host_ && host_->panelShown(); }
  [[nodiscard]] bool isEntryFile(const std::string& file) const;
  [[nodiscard]] std::string entryText() const;
  [[nodiscard]] std::optional<std::string> entryPath() const;
  void clearLiveTransient();
  void clearBoardTransient();
  void change(const std::function<void()>& apply);
  base::Future<std::optional<std::string>> readInsideProject(std::string path);
  // Queues a committed run: the future completes when every earlier one has finished.
  base::Future<void> takeTurn(std::shared_ptr<base::Promise<void>> done);
  base::Future<std::optional<std::string>> runCommitted(std::shared_ptr<const EditCommand> command);
  base::Future<void> stepHistory(bool undoing);
  base::Future<void> commitTranslation(std::string key, std::string text);
  // Writes one side of a translation step back and shows it.
  base::Future<void> writeTranslation(std::string file, std::string text);

  // One undoable step of the board: a document edit (in the edit controller's own history) or a
  // translation file's text before and after an inline edit.
  struct TranslationWrite {
    std::string file;
    std::string before;
    std::string after;
  };
  struct BoardStep {
    std::optional<TranslationWrite> translation;
  };

  PreviewBoardEditorHost* host_;
  bool editMode_ = false;
  std::optional<std::vector<ArtboardSpec>> boardSpecs_;
  std::optional<std::string> boardTransientId_;
  std::optional<std::string> boardTransientText_;
  std::optional<std::string> transientEntryText_;
  std::optional<std::string> pendingWriteText_;
  std::unique_ptr<EditController> editController_;
  // Completes when the last committed run queued so far has finished.
  base::Future<void> commitTail_ = base::makeReadyFuture();
  // The board's steps in the order they were made, so that Control+Z undoes the latest of
  // either kind.
  std::vector<BoardStep> undoSteps_;
  std::vector<BoardStep> redoSteps_;
};

}  // namespace tovik::editor
