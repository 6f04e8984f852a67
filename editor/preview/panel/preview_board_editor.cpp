/*
 * Runs editing on the preview board: it turns operations on the overlay into edit commands, writes
 * the results to project files and shows them before the host has delivered the new text. Previews
 * go straight to the edit controller, while commits, undo, redo and translation writes wait for
 * one another in a queue. This object is also the controller's host, giving it base text, writing
 * files and holding the temporary text on screen. For the entry file three texts can exist at
 * once: the panel's content, a written text the panel has not yet delivered, and a transient one.
 * Work that spans an await keeps the object alive and tests the host again where it needs it.
 */
#include "editor/preview/panel/preview_board_editor.h"

#include <utility>

#include "base/async/exception_text.h"
#include "base/files/file_error.h"
#include "base/files/root_path.h"
#include "editor/core/edit/edit_commands.h"
#include "editor/core/edit/edit_controller.h"
#include "editor/core/edit/edit_file_path.h"
#include "editor/core/edit/edit_selection_controller.h"
#include "editor/core/edit/line_col.h"
#include "editor/core/edit/tovik_structural_edit.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/project_service.h"
#include "editor/preview/panel/arb_value.h"
#include "editor/preview/panel/preview_panel_widget.h"
#include "editor_ui/l10n/editor_status_texts.h"
#include "project/manifest/project_manifest.h"
#include "quillon/foundation/debug_print.h"
#include "quillon/keys/key_event.h"

namespace tovik::editor {

namespace preview_board_editor_detail {

// Ends a committed run's turn however the run ends, so the next one never waits forever.
struct CommitTurn {
  std::shared_ptr<base::Promise<void>> done;
  ~CommitTurn() {
    // The test keeps a promise from being completed twice. Since this runs in a destructor, an
    // early co_return and an exception release the next run just as a normal end does.
    if (done && !done->isCompleted()) done->setValue();
  }
};

std::string fileNameOf(const std::string& path) {
  // Just '/' separates: "pages/home" gives "home", and a path without a slash is returned whole.
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void boardEditLog(const std::string& line) { quillon::debugPrint("[edit] " + line); }

}  // namespace preview_board_editor_detail


PreviewBoardEditor::PreviewBoardEditor(PreviewBoardEditorHost& host) : host_(&host) {}
// Defined where EditController is a complete type, which destroying the owning pointer needs.
PreviewBoardEditor::~PreviewBoardEditor() = default;

EditController& PreviewBoardEditor::editController() {
  // Created on first use. The controller holds a reference to this object, so it must not outlive
  // it; owning it here ensures that.
  if (!editController_) editController_ = std::make_unique<EditController>(*this);
  return *editController_;
}

void PreviewBoardEditor::change(const std::function<void()>& apply) {
  // State that the panel draws is changed inside the host's callback. Without a host the change is
  // still applied, so the fields stay consistent.
  if (host_) {
    host_->changePanel(apply);
  } else {
    apply();
  }
}

std::optional<std::string> PreviewBoardEditor::entryPath() const {
  if (!host_) return std::nullopt;
  return host_->panelInputs().filePath;
}

bool PreviewBoardEditor::isEntryFile(const std::string& file) const {
  const std::optional<std::string> entry = entryPath();
  // An exact string comparison: the same file spelled in another way counts as a different file
  // and is then read from disk. No entry or an empty one matches nothing.
  return entry && !entry->empty() && *entry == file;
}

std::string PreviewBoardEditor::entryText() const {
  // A text just written is newer than the panel's content until `onEntryTextChanged` runs. Without
  // this preference a second quick edit would start from the old text and lose the first.
  if (pendingWriteText_) return *pendingWriteText_;
  return host_ ? *host_->panelInputs().content : std::string();
}

std::optional<std::string> PreviewBoardEditor::projectFolder() const {
  if (!host_) return std::nullopt;
  const EditorProjectState* state = host_->panelInputs().projectState;
  // An empty root counts as no project, so callers have one case to test.
  if (!state || !state->projectRoot || state->projectRoot->empty()) return std::nullopt;
  return state->projectRoot;
}

// Mode and board.

void PreviewBoardEditor::setEditMode(bool editMode) {
  // Without this test, setting the same mode again would restart polling and rebuild the board.
  if (!host_ || editMode == editMode_) return;
  change([&] {
    editMode_ = editMode;
    // With no specs, transient edits take the live preview's path again, and a build still under
    // way is discarded when it sees the mode is off.
    if (!editMode) boardSpecs_.reset();
  });
  if (EditSelectionController* selection = host_->panelInputs().editSelection) {
    selection->setEditMode(editMode);
    if (!editMode) selection->reset();
  }
  if (editMode) {
    host_->startInspectPolling();
    (void)buildBoardSpecs();
    return;
  }
  host_->renderPreview(RenderForce::yes);
  // The inspector uses the same polling, so leaving edit mode stops it just when the inspector is
  // closed.
  if (!host_->panelInputs().inspectorOpen) host_->stopInspectPolling();
}

base::Future<std::optional<std::string>> PreviewBoardEditor::resolveBoardEntryPath() {
  // Kept in the coroutine's frame, so the object outlives the awaits even if its owner lets go.
  // The host is a raw pointer with its own lifetime, hence the fresh tests of `host_` after awaits
  // in methods such as `buildBoardSpecs`.
  auto self = shared_from_this();
  if (!host_) co_return std::nullopt;
  ProjectService* service = host_->panelInputs().projectService;
  // A copy, because the manifest or the selection may change while the entry point is being
  // resolved.
  std::optional<project::BuildConfiguration> configuration;
  if (service) {
    const std::optional<std::string> source = host_->chosenPreviewSource();
    const auto& manifest = service->manifest.value();
    // A chosen source that the manifest does not contain leaves the configuration empty and leads
    // to the panel's own file, not to the selected configuration. The selected one is used when no
    // source is chosen or no manifest is loaded.
    if (source && manifest) {
      if (const project::BuildConfiguration* named = manifest->configurationByName(*source)) configuration = *named;
    } else if (const project::BuildConfiguration* selected = service->selectedConfiguration()) {
      configuration = *selected;
    }
  }
  if (configuration) {
    std::optional<std::string> entry = co_await service->resolveEntryPointPath(*configuration);
    if (entry) co_return entry;
  }
  co_return entryPath();
}

base::Future<std::optional<std::string>> PreviewBoardEditor::readInsideProject(std::string path) {
  auto self = shared_from_this();
  const std::optional<std::string> folder = projectFolder();
  // A path outside the project is refused before any disk access. The caller gets the same empty
  // result as for a failed read and cannot tell the two apart.
  if (!host_ || !folder || !base::isInsideRoot(*folder, path)) co_return std::nullopt;
  std::shared_ptr<LocalEditorFileSystem> files = host_->panelInputs().fileSystem;
  if (!files) files = LocalEditorFileSystem::shared();
  try {
    co_return co_await files->readFile(path);
  } catch (const std::exception&) {
    co_return std::nullopt;
  }
}

BoardFileReader PreviewBoardEditor::boardReader() {
  // A weak pointer, so a reader still held by a board build does not keep the editor alive. Once
  // the editor is gone it answers with an empty result.
  std::weak_ptr<PreviewBoardEditor> weak = weak_from_this();
  return [weak](const std::string& path) -> base::Future<std::optional<std::string>> {
    auto self = weak.lock();
    if (!self || !self->host_) return base::makeReadyFuture(std::optional<std::string>());
    // The entry file is answered from memory, newest first: transient text, then pending write,
    // then the panel's content. Other files come from disk.
    if (self->isEntryFile(path)) {
      return base::makeReadyFuture(
          std::optional<std::string>(self->transientEntryText_ ? *self->transientEntryText_ : self->entryText()));
    }
    return self->readInsideProject(path);
  };
}

base::Future<void> PreviewBoardEditor::buildBoardSpecs(std::optional<std::set<std::string>> changedPaths) {
  auto self = shared_from_this();
  const std::optional<std::string> entry = co_await resolveBoardEntryPath();
  if (!host_ || !entry || entry->empty()) co_return;
  // The filter applies when a board already exists; without one a build is needed whatever
  // changed.
  if (changedPaths && boardSpecs_) {
    // Compares bare file names, so differently written paths to one file still match. The price is
    // a spare rebuild: a change to "a/home" also concerns a board that uses "b/home".
    std::set<std::string> names{preview_board_editor_detail::fileNameOf(*entry)};
    for (const ArtboardSpec& spec : *boardSpecs_) names.insert(preview_board_editor_detail::fileNameOf(spec.path));
    bool concerned = false;
    for (const std::string& path : *changedPaths)
      concerned = concerned || names.count(preview_board_editor_detail::fileNameOf(path)) != 0;
    if (!concerned) co_return;
  }
  std::optional<std::string> text;
  // The board's entry comes from the configuration and may be another file than the one open in
  // the panel; that one has to be read from disk.
  if (isEntryFile(*entry)) {
    text = entryText();
  } else {
    text = co_await readInsideProject(*entry);
  }
  // An unreadable entry leaves the previous board in place.
  if (!host_ || !text) co_return;
  std::vector<ArtboardSpec> specs =
      co_await buildRouteBoard(*text, *entry, boardReader(), projectFolder().value_or(""));
  // A build that finishes after edit mode was left is thrown away.
  if (!shown() || !editMode_) co_return;
  // Specs and overlay text are swapped in one change. Clearing the overlay earlier would bring the
  // old artboard back for a moment.
  change([&] {
    boardSpecs_ = std::move(specs);
    boardTransientId_.reset();
    boardTransientText_.reset();
  });
}

void PreviewBoardEditor::onEntryTextChanged() {
  // The panel now has the new content, so both in-memory texts are dropped. This comes before the
  // build, which would otherwise read the outdated copy through `entryText`.
  transientEntryText_.reset();
  pendingWriteText_.reset();
  if (editMode_) (void)buildBoardSpecs();
}

// Overlay operations.

PreviewBoardEditor::Outcome PreviewBoardEditor::applyReorder(InspectorNodeSource parent, std::int64_t from,
                                                             std::int64_t to, EditCommit commit,
                                                             std::optional<std::string> artboardId) {
  return run(std::make_shared<ReorderCommand>(std::move(parent), from, to, std::move(artboardId)), commit);
}

PreviewBoardEditor::Outcome PreviewBoardEditor::applyReparent(InspectorNodeSource element,
                                                              InspectorNodeSource newParent, std::int64_t index,
                                                              EditCommit commit, std::optional<std::string> artboardId) {
  // Moving between documents is not a structural edit of one text.
  if (element.file != newParent.file) return base::makeReadyFuture(std::optional<std::string>());
  return run(std::make_shared<ReparentCommand>(std::move(element), std::move(newParent), index, std::move(artboardId)),
             commit);
}

PreviewBoardEditor::Outcome PreviewBoardEditor::applyDuplicateInto(InspectorNodeSource element,
                                                                   InspectorNodeSource newParent, std::int64_t index,
                                                                   std::optional<std::string> artboardId,
                                                                   EditCommit commit) {
  // The ready empty result is the same value that stands for success: no command runs, no undo
  // step is made and no failure is reported.
  if (element.file != newParent.file) return base::makeReadyFuture(std::optional<std::string>());
  return run(
      std::make_shared<DuplicateIntoCommand>(std::move(element), std::move(newParent), index, std::move(artboardId)),
      commit);
}

PreviewBoardEditor::Outcome PreviewBoardEditor::applyStackMove(InspectorNodeSource element, double x, double y,
                                                               EditCommit commit, std::optional<std::string> artboardId) {
  return run(std::make_shared<StackMoveCommand>(std::move(element), x, y, std::move(artboardId)), commit);
}

PreviewBoardEditor::Outcome PreviewBoardEditor::applySetPadding(InspectorNodeSource element, PaddingInsets delta,
                                                                EditCommit commit,
                                                                std::optional<std::string> artboardId) {
  return run(std::make_shared<SetPaddingCommand>(std::move(element), delta, std::move(artboardId)), commit);
}

PreviewBoardEditor::Outcome PreviewBoardEditor::applyDelete(InspectorNodeSource element,
                                                            std::optional<std::string> artboardId) {
  // Deleting has no preview form, so it goes straight into the commit queue.
  return run(std::make_shared<DeleteCommand>(std::move(element), std::move(artboardId)), EditCommit::commit);
}

PreviewBoardEditor::Outcome PreviewBoardEditor::applyDuplicate(InspectorNodeSource element,
                                                               std::optional<std::string> artboardId) {
  return run(std::make_shared<DuplicateCommand>(std::move(element), std::move(artboardId)), EditCommit::commit);
}

PreviewBoardEditor::Outcome PreviewBoardEditor::run(std::shared_ptr<const EditCommand> command, EditCommit commit) {
  // Previews skip the queue and the step lists: a drag stays responsive while a write is running,
  // and its intermediate states cannot be undone one by one.
  if (commit == EditCommit::preview) return editController().run(std::move(command), false);
  return runCommitted(std::move(command));
}

base::Future<void> PreviewBoardEditor::takeTurn(std::shared_ptr<base::Promise<void>> done) {
  // Puts this run's future at the tail and returns the one that was there. If A, B and C call in
  // that order, B waits for A's promise and C for B's, so runs follow the order of these calls.
  base::Future<void> previous = std::exchange(commitTail_, done->future());
  return previous;
}

base::Future<std::optional<std::string>> PreviewBoardEditor::runCommitted(std::shared_ptr<const EditCommand> command) {
  auto self = shared_from_this();
  // Must be declared before the await and live until the coroutine ends, because its destructor is
  // what lets the next run start.
  preview_board_editor_detail::CommitTurn turn{std::make_shared<base::Promise<void>>()};
  co_await takeTurn(turn.done);
  std::optional<std::string> failure = co_await editController().run(std::move(command), true);
  // An empty step marks one edit that the edit controller can undo itself. A new edit invalidates
  // the redo list, while a failed one leaves both lists untouched.
  if (!failure) {
    undoSteps_.push_back(BoardStep{});
    redoSteps_.clear();
  }
  co_return failure;
}

base::Future<void> PreviewBoardEditor::undo() { return stepHistory(true); }

base::Future<void> PreviewBoardEditor::redo() { return stepHistory(false); }

base::Future<void> PreviewBoardEditor::stepHistory(bool undoing) {
  auto self = shared_from_this();
  preview_board_editor_detail::CommitTurn turn{std::make_shared<base::Promise<void>>()};
  co_await takeTurn(turn.done);
  // The two lists give edits and translations one common order. After an edit, a translation and
  // another edit, the first undo goes to the controller, the second writes the old translation
  // file, and the third goes to the controller again.
  std::vector<BoardStep>& from = undoing ? undoSteps_ : redoSteps_;
  std::vector<BoardStep>& to = undoing ? redoSteps_ : undoSteps_;
  // Steps made before this list existed are the edit controller's alone.
  const BoardStep step = from.empty() ? BoardStep{} : from.back();
  // `step` is a copy, so it survives the pop and is still there to be put on the other list after
  // the awaits.
  if (!from.empty()) from.pop_back();
  if (step.translation) {
    co_await writeTranslation(step.translation->file, undoing ? step.translation->before : step.translation->after);
  } else if (undoing) {
    co_await editController().undo();
  } else {
    co_await editController().redo();
  }
  to.push_back(step);
}

quillon::KeyEventResult PreviewBoardEditor::onBoardKey(const quillon::KeyEvent& event,
                                                       const quillon::HardwareKeyboard& keyboard) {
  // Reacts to the press alone; a release of the key must not undo a second time.
  if (event.kind != quillon::KeyEventKind::down || event.logicalKey != quillon::keys::letter('z'))
    return quillon::KeyEventResult::ignored;
  if (!keyboard.isControlPressed() && !keyboard.isMetaPressed()) return quillon::KeyEventResult::ignored;
  // Both calls run on by themselves and the key is reported as handled at once. Quick repeated
  // presses line up in the commit queue.
  if (keyboard.isShiftPressed()) {
    (void)redo();
  } else {
    (void)undo();
  }
  return quillon::KeyEventResult::handled;
}

// Inline text.

PreviewBoardEditor::ArbTarget PreviewBoardEditor::arbTarget() const {
  // "en" stands in when the host names no locale or an empty one.
  ArbTarget target{std::nullopt, "en"};
  if (host_) {
    if (std::optional<std::string> locale = host_->previewedLocale(); locale && !locale->empty()) target.locale = *locale;
  }
  if (const std::optional<std::string> folder = projectFolder()) {
    try {
      // For locale "ru" this is data/strings/ru.arb under the project root. The locale becomes
      // part of a path, so a result that leaves the root throws, and the target then has a locale
      // but no file.
      target.file = base::resolveInsideRoot(*folder, "data/strings/" + target.locale + ".arb");
    } catch (const base::FileError&) {
      target.file.reset();
    }
  }
  return target;
}

base::Future<std::optional<EditTarget>> PreviewBoardEditor::beginEdit(InspectorNodeSource source) {
  auto self = shared_from_this();
  const std::optional<std::string> base = co_await baseContent(source.file);
  if (!base) co_return std::nullopt;
  try {
    // Line and column become an offset into exactly this text; it must not be used with a text
    // read at another time.
    const std::int64_t offset = offsetFromLineCol(*base, source.line, source.column);
    if (std::optional<std::string> literal = TovikStructuralEdit::readTextLiteral(*base, offset))
      co_return EditTarget{*literal, std::nullopt};
    // A literal comes first and is edited in place. Otherwise the text may come from a translation
    // key; with neither, there is nothing to edit.
    const std::optional<std::string> key = TovikStructuralEdit::readTextTranslationKey(*base, offset);
    if (!key) co_return std::nullopt;
    const ArbTarget target = arbTarget();
    std::optional<std::string> value;
    if (target.file) {
      if (std::optional<std::string> arb = co_await readInsideProject(*target.file)) value = readArbValue(*arb, *key);
    }
    // A missing file or key opens an empty field instead of refusing the edit. For key "title" and
    // locale "en" the label ends in "title · en".
    co_return EditTarget{value.value_or(""),
                         editor_ui::editorStatusTexts().translationOf + *key + " · " + target.locale};
  } catch (const std::exception&) {
    co_return std::nullopt;
  }
}

base::Future<void> PreviewBoardEditor::commitText(InspectorNodeSource source, std::string text,
                                                  std::optional<std::string> artboardId) {
  auto self = shared_from_this();
  // Read again instead of reusing what `beginEdit` saw, since other edits may have been written
  // while the user was typing.
  const std::optional<std::string> base = co_await baseContent(source.file);
  if (!base) co_return;
  std::optional<std::string> failure;
  try {
    const std::int64_t offset = offsetFromLineCol(*base, source.line, source.column);
    if (TovikStructuralEdit::readTextLiteral(*base, offset)) {
      // No turn is taken in this method, because `run` and `commitTranslation` each take their
      // own. Holding one here would make them wait for a turn that ends after they return, which
      // is never.
      failure = co_await run(std::make_shared<SetTextLiteralCommand>(source, text, artboardId), EditCommit::commit);
    } else if (std::optional<std::string> key = TovikStructuralEdit::readTextTranslationKey(*base, offset)) {
      co_await commitTranslation(*key, text);
    }
  } catch (...) {
    // Exceptions and returned failures end as one log line; the caller's future completes
    // normally.
    failure = base::exceptionText(std::current_exception());
  }
  if (failure) preview_board_editor_detail::boardEditLog("commitText failed: " + *failure);
}

base::Future<void> PreviewBoardEditor::commitTranslation(std::string key, std::string text) {
  auto self = shared_from_this();
  preview_board_editor_detail::CommitTurn turn{std::make_shared<base::Promise<void>>()};
  co_await takeTurn(turn.done);
  const ArbTarget target = arbTarget();
  if (!target.file || !host_) co_return;
  // Read after the turn has come, so the text includes the translation written just before. Read
  // earlier, this write would undo that one.
  const std::optional<std::string> arb = co_await readInsideProject(*target.file);
  if (!arb || !host_) co_return;
  const std::string written = setArbValue(*arb, key, text);
  // Unchanged text makes no undo step and no write.
  if (written == *arb) co_return;
  // The step keeps the complete file before and after, so undo and redo write a text back without
  // looking up the key again.
  undoSteps_.push_back(BoardStep{TranslationWrite{*target.file, *arb, written}});
  redoSteps_.clear();
  co_await writeTranslation(*target.file, written);
}

base::Future<void> PreviewBoardEditor::writeTranslation(std::string file, std::string text) {
  auto self = shared_from_this();
  if (!host_) co_return;
  std::shared_ptr<LocalEditorFileSystem> files = host_->panelInputs().fileSystem;
  if (!files) files = LocalEditorFileSystem::shared();
  // No catch here: a failed write throws to the caller, and `commitText` turns it into its log
  // line.
  co_await files->writeFile(file, text);
  if (!host_) co_return;
  // The board is rebuilt after the locale sources are refreshed, so that the build does not start
  // while they still hold the old strings.
  co_await host_->refreshLocaleSources();
  if (host_ && editMode_) (void)buildBoardSpecs();
}

// Host operations.

base::Future<std::optional<std::string>> PreviewBoardEditor::baseContent(const std::string& file) {
  auto self = shared_from_this();
  // Served from memory, pending write included, so a commit that follows closely builds on the one
  // before it.
  if (isEntryFile(file)) co_return entryText();
  const std::optional<std::string> path = resolveEditFile(projectFolder(), file);
  if (!path || !host_) {
    preview_board_editor_detail::boardEditLog("cannot read " + file + ": the file lies outside the open project");
    co_return std::nullopt;
  }
  std::shared_ptr<LocalEditorFileSystem> files = host_->panelInputs().fileSystem;
  if (!files) files = LocalEditorFileSystem::shared();
  try {
    co_return co_await files->readFile(*path);
  } catch (...) {
    preview_board_editor_detail::boardEditLog("cannot read " + *path + ": " + base::exceptionText(std::current_exception()));
    co_return std::nullopt;
  }
}

base::Future<std::optional<std::string>> PreviewBoardEditor::writeFile(const std::string& fileGiven,
                                                                       const std::string& textGiven) {
  // Copies, because the coroutine still needs both after it suspends, when the caller's strings
  // behind the references may be gone.
  const std::string file = fileGiven;
  const std::string text = textGiven;
  auto self = shared_from_this();
  std::optional<std::string> failure;
  const std::optional<std::string> path = resolveEditFile(projectFolder(), file);
  if (!path || !host_) {
    failure = file + " lies outside the open project";
  } else {
    std::shared_ptr<LocalEditorFileSystem> files = host_->panelInputs().fileSystem;
    if (!files) files = LocalEditorFileSystem::shared();
    try {
      co_await files->writeFile(*path, text);
    } catch (...) {
      failure = base::exceptionText(std::current_exception());
    }
  }
  // An empty result means success; a text is the reason for the failure.
  if (!failure) co_return std::nullopt;
  preview_board_editor_detail::boardEditLog("write failed: " + *failure);
  // The preview must not keep showing an edit that is not in the file.
  if (shown()) {
    clearBoardTransient();
    // The live overlay shows the entry file alone, so a failed write to another file leaves it in
    // place.
    if (isEntryFile(file)) clearLiveTransient();
  }
  co_return failure;
}

void PreviewBoardEditor::previewTransient(const std::optional<std::string>& artboardId, const std::string& file,
                                          const std::string& text) {
  if (!shown()) return;
  // Without an artboard or a board the edit is shown by the live preview, which can stand in for
  // the entry file alone; edits to other files show nothing until written.
  if (!artboardId || !boardSpecs_) {
    if (!isEntryFile(file)) return;
    change([&] { transientEntryText_ = text; });
    host_->renderPreview(RenderForce::no);
    return;
  }
  // There is one id and one text, so a preview on another artboard replaces the previous one.
  change([&] {
    boardTransientId_ = artboardId;
    boardTransientText_ = text;
  });
}

void PreviewBoardEditor::clearTransient(const std::optional<std::string>& artboardId) {
  // The same condition as in `previewTransient`, so the overlay is cleared in the place where it
  // was set.
  if (!artboardId || !boardSpecs_) {
    clearLiveTransient();
  } else {
    clearBoardTransient();
  }
}

void PreviewBoardEditor::clearLiveTransient() {
  // Without an overlay there is nothing to take back, and the preview is spared a render.
  if (!transientEntryText_) return;
  if (shown()) {
    change([&] { transientEntryText_.reset(); });
    host_->renderPreview(RenderForce::no);
  } else {
    transientEntryText_.reset();
  }
}

void PreviewBoardEditor::clearBoardTransient() {
  // A leftover of either field is enough to clear both; when the panel is not shown they are left
  // as they are.
  if ((!boardTransientId_ && !boardTransientText_) || !shown()) return;
  change([&] {
    boardTransientId_.reset();
    boardTransientText_.reset();
  });
}

void PreviewBoardEditor::refreshAfterWrite(const std::optional<std::string>& artboardId, const std::string& file,
                                           bool fromHistory, const std::string& text) {
  if (!shown()) return;
  // Undo and redo take this path even with an artboard: the restored text is shown live and the
  // whole board is rebuilt, instead of laying text over a single artboard.
  if (!artboardId || !boardSpecs_ || fromHistory) {
    if (isEntryFile(file)) {
      // From here on `entryText` returns the written text, until the panel delivers its own.
      pendingWriteText_ = text;
      change([&] { transientEntryText_ = text; });
      host_->renderPreview(RenderForce::no);
    } else {
      // Another file was written, so an overlay of the entry text no longer belongs to the latest
      // edit.
      clearLiveTransient();
    }
    if (boardSpecs_) {
      clearBoardTransient();
      (void)buildBoardSpecs();
    }
    return;
  }
  // A direct commit on an artboard starts no rebuild here: the written text stays as that
  // artboard's overlay until a later build replaces it. The pending text is still needed so that
  // the next edit of the entry file starts from it.
  if (isEntryFile(file)) pendingWriteText_ = text;
  change([&] {
    boardTransientId_ = artboardId;
    boardTransientText_ = text;
  });
}

}  // namespace tovik::editor
