/*
 * Builds the editor pane and joins its parts: initState fills the context through which the
 * editing state calls back, and creates documents and tabs where the host supplies none. Key
 * events go to the editing state, and committed text is turned into the same kind of events;
 * pointer positions are mapped from pixels to lines and columns here. Listeners call setState on
 * changes, and build lays out bars, rows and overlays from the active file. Scroll offsets, folds
 * and highlighting belong to the file, not to the view. Callbacks that may come late check a
 * lifetime token, which dispose ends.
 */
#include "editor/widgets/code_editor/code_editor_widget.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "agents/interface/agent_interface.h"
#include "app/plugins/plugin_manager.h"
#include "base/async/exception_text.h"
#include "base/files/file_error.h"
#include "base/files/path.h"
#include "base/json/json.h"
#include "base/text/utf8.h"
#include "base/text/whitespace.h"
#include "editor/core/diagnostics/diagnostics_hub.h"
#include "editor/core/editor_state/editor_state_controller.h"
#include "editor/core/editor_state/editor_state_provider.h"
#include "editor/core/parts/studio_parts.h"
#include "editor/services/editor_save_status.h"
#include "editor/widgets/code_editor/affordances/hover_tooltip.h"
#include "editor/widgets/code_editor/analysis_semantic_tokens_service.h"
#include "editor/widgets/code_editor/code_editor_content_provider.h"
#include "editor/widgets/code_editor/code_editor_dialog_presenter.h"
#include "editor/widgets/code_editor/controllers/code_editor_lifecycle.h"
#include "editor/widgets/code_editor/cursor_blink.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/editor_measurer.h"
#include "editor/widgets/code_editor/editor_text_input_bridge.h"
#include "editor/widgets/code_editor/editor_text_utilities.h"
#include "editor/widgets/code_editor/fold_state.h"
#include "editor/widgets/code_editor/open_documents.h"
#include "editor/widgets/code_editor/open_file_state.h"
#include "editor/widgets/code_editor/syntax_highlighter.h"
#include "editor/widgets/code_editor/view/axis_lock_scroll_physics.h"
#include "editor/widgets/code_editor/view/code_editor_chrome.h"
#include "editor/widgets/code_editor/view/editor_line.h"
#include "editor/widgets/code_editor/view/line_decorations.h"
#include "editor/widgets/code_editor/view/shown_rows.h"
#include "editor/widgets/tabs/editor_tabs_controller.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/save_failure_texts.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/focus/focus_node.h"
#include "quillon/foundation/debug_print.h"
#include "quillon/gestures/pointer_pan_zoom_event.h"
#include "quillon/keys/key_event.h"
#include "quillon/keys/text_input_event.h"
#include "quillon/scrolling/scroll_controller.h"
#include "quillon/scrolling/scroll_view.h"
#include "quillon/views/binding.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_builder.h"
#include "quillon/views/listener.h"
#include "quillon/views/mouse_region.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stack_views.h"
#include "quillon/widgets/focus/focus.h"

namespace tovik::editor {

quillon::TextStyle codeEditorTextStyle(double fontSize, const std::string& fontFamily) {
  quillon::TextStyle style;
  style.fontFamily = fontFamily;
  style.fontSize = fontSize;
  style.color = quillon::Color(kPlainEditorTextColor);
  style.letterSpacing = 0.8;
  style.wordSpacing = 2.0;
  style.height = 1.5;
  return style;
}

std::unique_ptr<quillon::State> CodeEditorWidget::createState() const { return std::make_unique<CodeEditorView>(); }

CodeEditorView::CodeEditorView() = default;
CodeEditorView::~CodeEditorView() = default;

// The order matters. The context must be complete before it moves into editor_, editor_ must exist
// before lifecycle_ takes its pointer, and both must exist before loadFile, because activating a
// file calls lifecycle_->seedScrollOffset. Lambdas may name members created later, as they read
// them only when called.
void CodeEditorView::initState() {
  const CodeEditorWidgetConfig& config = view().config;
  measurer_ = std::make_unique<EditorMeasurer>(config.baseStyle);
  shownRows_ = std::make_unique<ShownRows>();
  scroll_ = std::make_shared<quillon::ScrollController>();
  focusNode_ = std::make_unique<quillon::FocusNode>("CodeEditor");
  blink_ = std::make_shared<CaretBlinkTimer>();

  // A copy of the host's context: some fields keep what the host set, and the view's own hooks are
  // written over the others. The config itself stays unchanged.
  CodeEditorWidgetContext context = config.context;
  open_ = context.openDocuments;
  tabs_ = context.tabs;
  // Documents are owned here only if the host shares none and there is a file system. open_ can
  // stay null; activeFile then wraps a single document.
  if (!open_ && config.fileSystem) {
    OpenDocuments::Options options;
    options.tokens = config.tokens ? config.tokens : std::make_shared<AnalysisSemanticTokensService>();
    ownedOpen_ = std::make_unique<OpenDocuments>([this] { return newDocument(); }, std::move(options));
    open_ = ownedOpen_.get();
    if (config.onDocumentsReady) config.onDocumentsReady(*open_, alive_.token());
  }
  if (!tabs_ && open_) {
    ownedTabs_ = std::make_unique<EditorTabsController>();
    tabs_ = ownedTabs_.get();
  }
  context.openDocuments = open_;
  context.tabs = tabs_;
  textInput_ = std::make_unique<EditorTextInputBridge>([this] { return activeFile()->document; },
                                                       [this](const std::string& text) { typeText(text); });
  context.openInputConnection = [this] { textInput_->attach(*focusNode_); };
  context.closeInputConnection = [this] { textInput_->detach(); };
  context.onFileActivated = [this](OpenFileState& entry, bool wasOpen) { onFileActivated(entry, wasOpen); };
  context.pendingSwitch = [this] { return lifecycle_->pendingSwitch(); };
  if (!context.closeCurrentTab) {
    // With a state controller the request goes through it. The closeTabRequest set in
    // installHostOperations ends in handleCloseTabRequest and not here, so the two do not call
    // each other in a circle.
    context.closeCurrentTab = [this] {
      if (stateController_) stateController_->closeCurrentTab();
      else editor_->handleCloseTabRequest();
    };
  }
  if (!context.keyboard) context.keyboard = &quillon::WidgetsQuillonBinding::instance()->focusManager().keyboard();
  if (!context.activeDocument) {
    context.activeDocument = [this] { return activeFile()->document; };
  }
  context.rebuild = [this] {
    if (mounted()) setState();
  };
  context.ensureCursorVisible = [this] { ensureCursorVisible(); };
  // Whole rows only: a viewport 610 high with rows of 20 gives 30. The 0 before layout makes the
  // page keys use their fallback count.
  context.pageLines = [this] {
    const double lineHeight = measurer_->lineHeight();
    if (!scroll_->hasClients() || lineHeight <= 0) return 0;
    return static_cast<int>(scroll_->position()->metrics().viewportDimension / lineHeight);
  };
  context.requestFocus = [this] { focusNode_->requestFocus(); };
  context.editorHasPrimaryFocus = [this] { return focusNode_->hasPrimaryFocus(); };
  context.applyHorizontalScroll = [this](double dx) { applyHorizontalScroll(dx); };
  if (!context.now) context.now = [] { return std::chrono::steady_clock::now(); };
  context.restartCaretBlink = [this] { resetCursorBlink(); };
  context.resetViewState = [this] { resetPointerState(); };
  if (!context.themeCatalog) context.themeCatalog = config.analysis.themeCatalog;
  if (!context.showDialog) {
    context.showDialog = [this](CodeEditorDialog dialog) -> base::Future<std::optional<std::string>> {
      // An unmounted view has no place for a dialog, so the question is answered at once with
      // nothing and the caller can go on.
      if (!mounted()) return base::makeReadyFuture(std::optional<std::string>());
      // The answer can arrive after dispose; it is then passed on, and no member of the view is
      // touched.
      const base::LifetimeToken alive = alive_.token();
      shownDialogTitle_ = dialog.title;
      // The dialog takes the keyboard; once it is answered the keyboard is the editor's, whatever
      // had it before (quick open, which opened the file, has closed by then).
      return showCodeEditorDialog(this->context(), std::move(dialog))
          .then([this, alive](const std::optional<std::string>& answer) {
            if (alive.ended()) return answer;
            shownDialogTitle_.reset();
            if (mounted()) focusNode_->requestFocus();
            return answer;
          });
    };
  }
  // context must not be read after this move, so the code below uses config and the members.
  editor_ = std::make_unique<CodeEditorWidgetState>(std::move(context));

  // The predicate reads live members: it holds during a pan locked to the horizontal, and after a
  // press with a mouse, whose drag selects text.
  axisLockPhysics_ = std::make_shared<const AxisLockScrollPhysics>(
      [this] { return editor_->panAxisLock().lockedHorizontal() || mouseSelecting_; },
      std::make_shared<const quillon::ClampingScrollPhysics>());

  CodeEditorLifecycleContext cycle;
  cycle.tabs = tabs_;
  cycle.openDocuments = open_;
  cycle.editor = editor_.get();
  cycle.projectState = config.projectState;
  cycle.fileSystem = config.fileSystem ? config.fileSystem.get() : config.context.fileSystem;
  // The token is tested after forward, because the host may dispose of the view while it handles
  // the change.
  cycle.onActiveFileChanged = [this, alive = alive_.token(),
                               forward = config.onActiveFileChanged](const std::string& path) {
    if (forward) forward(path);
    if (alive.alive()) reportSaveState();
  };
  cycle.notifyEditorChanged = config.context.notifyEditorChanged;
  // Without an attached list, for example while the welcome page shows, the last offset noted by
  // the scroll listener is used, so a position can still be saved.
  cycle.scrollOffset = [this]() -> std::optional<double> {
    if (!scroll_->hasClients()) return lastScrollOffset_;
    return scroll_->offset();
  };
  cycle.lineHeight = [this] { return measurer_->lineHeight(); };
  cycle.rebuild = [this] {
    if (mounted()) setState();
  };
  lifecycle_ = std::make_unique<CodeEditorLifecycle>(std::move(cycle));

  const auto rebuildOnChange = [this] {
    if (mounted()) setState();
  };
  if (tabs_ && !open_) listeners_.push_back(tabs_->addListener(rebuildOnChange));
  if (config.context.diagnosticsHub) listeners_.push_back(config.context.diagnosticsHub->addListener(rebuildOnChange));
  listeners_.push_back(scroll_->addListener([this] {
    if (scroll_->hasClients()) lastScrollOffset_ = scroll_->offset();
  }));
  listeners_.push_back(editor_->autocomplete().addListener(rebuildOnChange));
  listeners_.push_back(editor_->hover().addListener(rebuildOnChange));
  // Done before loadFile, so that a view without a path also has a document to draw and listen to.
  editor_->listenTo(activeFile()->document);
  recomputeLongestLine();
  resetCursorBlink();
  if (config.filePath && !config.filePath->empty()) (void)editor_->loadFile(*config.filePath);
  registerSession();
  lifecycle_->start();
  if (ownedOpen_) {
    // Quitting writes what is typed and where it is scrolled, even when this view is never
    // disposed (a signal ends the process).
    exitSaver_ = UnsavedWorkSavers::shared().add([this] {
      // dispose clears exitSaver_ before it releases ownedOpen_, which this callback uses
      // unchecked.
      lifecycle_->saveScrollPosition();
      return ownedOpen_->saveForExit();
    });
  }
  if (config.onViewCreated) config.onViewCreated(*this);
}

void CodeEditorView::registerSession() {
  StudioParts* parts = view().config.parts;
  sessionRegistration_ = parts ? parts->codeEditors().enroll(*editor_) : agent_tools::CodeEditorSessionRegistration();
}

void CodeEditorView::didUpdateView(const quillon::View& oldView) {
  const CodeEditorWidgetConfig& before = static_cast<const CodeEditorWidget&>(oldView).config;
  const CodeEditorWidgetConfig& now = view().config;
  if (before.parts != now.parts) registerSession();
  if (!(before.baseStyle == now.baseStyle)) {
    // Rows already built hold a plain pointer to the measurer (see buildRow), so the old one is
    // kept in replacedMeasurer_ instead of being destroyed at once.
    replacedMeasurer_ = std::exchange(measurer_, std::make_unique<EditorMeasurer>(now.baseStyle));
    recomputeLongestLine();
  }
  // Only a changed path loads a file: a host rebuild with the same path must not pull the user
  // back from another tab.
  if (before.filePath == now.filePath) return;
  std::fprintf(stderr, "[CodeEditor] didUpdateWidget: filePath changed \"%s\" → \"%s\"\n",
               before.filePath.value_or("").c_str(), now.filePath.value_or("").c_str());
  if (now.filePath && !now.filePath->empty() && *now.filePath != activeFile()->path)
    (void)editor_->loadFile(*now.filePath);
}

void CodeEditorView::didChangeDependencies() {
  EditorStateController* controller = EditorStateProvider::of(context());
  // This method can run many times; without the comparison each run would clear and install the
  // same operations again.
  if (controller != stateController_) installHostOperations(controller);
  connectAgentContentProvider_();
}

// Connects at most once per view. The provider can outlive the view, so it holds no direct pointer
// to it: it goes through providerView_, whose content dispose sets to null, and also gets null
// once that holder is gone.
void CodeEditorView::connectAgentContentProvider_() {
  const CodeEditorWidgetConfig& config = view().config;
  if (agentProviderConnected_ || !config.onContentProviderReady) return;
  const std::shared_ptr<agents::AgentInterface> agent = app::PluginManager::instance().getFirst<agents::AgentInterface>();
  // Without a back end the next change of dependencies tries again.
  if (!agent) return;
  auto provider = std::make_shared<CodeEditorContentProvider>(
      [handle = std::weak_ptr<CodeEditorView*>(providerView_)]() -> CodeEditorView* {
        const std::shared_ptr<CodeEditorView*> view = handle.lock();
        return view ? *view : nullptr;
      },
      config.context.projectRoot);
  agent->setContentProvider(provider);
  config.onContentProviderReady(provider);
  agentProviderConnected_ = true;
}

// The old controller loses the operations before the new one gets them, since they capture this
// view; dispose passes null to do only the first half.
void CodeEditorView::installHostOperations(EditorStateController* controller) {
  if (stateController_) stateController_->clearEditorOperations();
  stateController_ = controller;
  if (!controller) return;
  controller->closeTabRequest = [this] { editor_->handleCloseTabRequest(); };
  controller->onFileDeleted = [this](const std::string& path) { lifecycle_->handleFileDeleted(path); };
  controller->onFileRenamed = [this](const std::string& from, const std::string& to) {
    lifecycle_->handleFileRenamed(from, to);
  };
  controller->openFileAtLine = [this](const std::string& path, int line) { (void)editor_->openFileAtLine(path, line); };
  controller->revealInFile = [this](const std::string& path, const std::string& search) {
    (void)revealInFile(path, search);
  };
  controller->goToLine = [this](int line) { editor_->handleGoToLine(line); };
  controller->executeCommand = [this](const std::string& command) { editor_->handleExecuteCommand(command); };
}

base::Future<void> CodeEditorView::revealInFile(std::string path, std::string search) {
  const base::LifetimeToken alive = alive_.token();
  co_await editor_->loadFile(path);
  // The view can be disposed while the file loads, so this test precedes any further use of a
  // member.
  if (alive.ended() || !mounted()) co_return;
  const std::string wanted(base::trim(search));
  const std::shared_ptr<EditorDocument>& document = activeFile()->document;
  int target = 0;
  if (!wanted.empty()) {
    for (int line = 0; line < document->lineCount(); ++line) {
      if (document->lineAt(line).find(wanted) != std::string::npos) {
        target = line;
        break;
      }
    }
  }
  document->setCursor({target, 0});
  // Centering needs the metrics of the laid out file, so it waits for the end of a frame;
  // scheduleFrame below asks for one even if nothing else does.
  quillon::WidgetsQuillonBinding::instance()->scheduler().addPostFrameCallback([this, alive, target](auto) {
    if (alive.alive() && mounted()) centerLineVertically(target);
  });
  quillon::WidgetsQuillonBinding::instance()->scheduler().scheduleFrame();
}

void CodeEditorView::centerLineVertically(int line) {
  if (!scroll_->hasClients()) return;
  const double lineHeight = measurer_->lineHeight();
  const quillon::ScrollMetrics metrics = scroll_->position()->metrics();
  const double target = line * lineHeight - metrics.viewportDimension / 2 + lineHeight / 2;
  scroll_->jumpTo(std::clamp(target, 0.0, std::max(0.0, metrics.maxScrollExtent)));
}

// The steps depend on each other: hooks held by others are taken back first, the token ends before
// the documents go, and editor_, which many lambdas use, is destroyed last.
void CodeEditorView::dispose() {
  // Scroll position first, then every listener and handler, then the documents (saved in the
  // background).
  exitSaver_ = {};
  *providerView_ = nullptr;
  sessionRegistration_.reset();
  lifecycle_->stop();
  installHostOperations(nullptr);
  listeners_.clear();
  editor_->listenTo(nullptr);
  editor_->dismissCompletion();
  editor_->dismissHover();
  // From here on callbacks that hold a token return before touching the view, even if a document
  // calls them while it is saved in the background.
  alive_.end();
  if (ownedOpen_) {
    ownedTabs_.reset();
    tabs_ = nullptr;
    // Shared so that the continuation can hold it: the store has to live until its writes are
    // done, which may be after the view is gone.
    std::shared_ptr<OpenDocuments> closing(ownedOpen_.release());
    // An exit under way waits for these writes.
    UnsavedWorkSavers::shared().track(closing->disposeAll().then([closing] {}));
  }
  blink_->stop();
  textInput_->detach();
  editor_.reset();
}

// A document can outlive this view, so its callbacks test the token. They hold the document
// weakly, because a document owning a shared pointer to itself through a callback would never be
// freed.
std::shared_ptr<EditorDocument> CodeEditorView::newDocument() {
  const CodeEditorWidgetConfig& config = view().config;
  EditorDocumentContext documentContext;
  documentContext.fileSystem = config.fileSystem.get();
  documentContext.analysis = config.analysis;
  if (!documentContext.analysis.registry) documentContext.analysis.registry = config.context.registry;
  documentContext.projectFolder = config.context.projectRoot;
  std::shared_ptr<EditorDocument> document = EditorDocument::create(std::move(documentContext));
  std::weak_ptr<EditorDocument> weak = document;
  const base::LifetimeToken alive = alive_.token();
  document->onExternalChange = [this, weak, alive] {
    if (alive.ended()) return;
    if (auto changed = weak.lock()) (void)editor_->onExternalFileChange(changed);
  };
  document->onSaveError = [this, weak, alive](std::exception_ptr error) {
    quillon::debugPrint("[Autosave] write failed: " + base::exceptionText(error) + "\n");
    if (alive.ended()) return;
    failedSave_ = weak;
    reportSaveState();
    sayFailedSave(weak.lock(), error);
  };
  return document;
}

// One listener member is reused, so the save status follows the active file only. The scroll
// offset is seeded before the restore, which reads it from the file.
void CodeEditorView::onFileActivated(OpenFileState& entry, bool wasOpen) {
  if (view().config.saveStatus && entry.document) {
    std::weak_ptr<EditorDocument> weak = entry.document;
    const base::LifetimeToken alive = alive_.token();
    saveStateListener_ = entry.document->addListener([this, weak, alive] {
      if (alive.ended()) return;
      const std::shared_ptr<EditorDocument> document = weak.lock();
      // A document that is no longer dirty ends the failure noted for it; a failure of another
      // document stays noted.
      if (document && !document->dirty() && failedSave_.lock() == document) failedSave_.reset();
      reportSaveState();
    });
  }
  reportSaveState();
  if (view().config.onFileActivated) view().config.onFileActivated();
  lifecycle_->seedScrollOffset(entry, wasOpen);
  recomputeLongestLine();
  restoreScrollAfterFrame(open_ ? open_->active() : nullptr, kScrollRestoreFrames);
}

// Tries again on later frames until the content is tall enough. With an offset of 900 and an
// extent of 0 it waits; at 1500 it jumps to 900; if the extent is still 700 when framesLeft is 0,
// the clamp gives 700.
void CodeEditorView::restoreScrollAfterFrame(std::weak_ptr<OpenFileState> target, int framesLeft) {
  const base::LifetimeToken alive = alive_.token();
  quillon::WidgetsQuillonBinding::instance()->scheduler().addPostFrameCallback(
      [this, alive, target, framesLeft](auto) {
        if (alive.ended() || !mounted()) return;
        const std::shared_ptr<OpenFileState> file = target.lock();
        // Another file may have become active while waiting, and its position must not be
        // overwritten.
        if (!file || file != activeFile()) return;
        // A file shown at start-up is laid out a few frames later: until its lines are there, the
        // remembered offset would be cut to nothing.
        const bool laidOut =
            scroll_->hasClients() && scroll_->position()->metrics().maxScrollExtent >= file->scrollOffset;
        if (!laidOut && framesLeft > 0) {
          restoreScrollAfterFrame(target, framesLeft - 1);
          return;
        }
        if (!scroll_->hasClients()) return;
        const quillon::ScrollMetrics metrics = scroll_->position()->metrics();
        scroll_->jumpTo(std::clamp(file->scrollOffset, 0.0, std::max(0.0, metrics.maxScrollExtent)));
      });
  quillon::WidgetsQuillonBinding::instance()->scheduler().scheduleFrame();
}

// One key press can arrive twice, as a key event and as committed text. The key handler in build
// notes the character already handled, and an equal commit is dropped here. The exchange clears
// the note, so it swallows one commit only and a later commit of the same letter is typed.
void CodeEditorView::handleTextInput(const quillon::TextInputEvent& event) {
  if (event.kind != quillon::TextInputEventKind::commit) return;
  const std::optional<std::string> typedByKey = std::exchange(keyTypedCharacter_, std::nullopt);
  if (typedByKey && *typedByKey == event.text) return;
  typeText(event.text);
}

// Feeds text through handleKeyEvent one code point at a time, so that it follows the same pairing,
// completion and read-only rules as keys. decodeCodePoint moves at past the character: é( gives
// bytes 0 to 2, then 2 to 3.
void CodeEditorView::typeText(const std::string& text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t begin = at;
    base::decodeCodePoint(text, at);
    const std::string character = text.substr(begin, at - begin);
    editor_->handleKeyEvent({quillon::KeyEventKind::down, {0}, {0x10000, character}, character});
  }
}

// Rethrowing reveals the type inside the exception_ptr. A FileError gives the system's text for
// its error number; other exceptions keep their own text and number stays 0. ENOSPC and EDQUOT
// mark a full disk or quota in the notice.
void CodeEditorView::sayFailedSave(const std::shared_ptr<EditorDocument>& document, std::exception_ptr error) {
  if (!view().config.onSaveFailed || !mounted()) return;
  int number = 0;
  std::string reason = base::exceptionText(error);
  try {
    std::rethrow_exception(error);
  } catch (const base::FileError& failure) {
    number = failure.errorNumber();
    reason = std::strerror(number);
  } catch (...) {
  }
  const std::string file =
      document && document->path() ? base::fileName(*document->path()) : std::string("the document");
  const std::shared_ptr<const editor_ui::EditorLocalizations> texts = editor_ui::editorLocalizationsOrEnglish(context());
  view().config.onSaveFailed(
      editor_ui::saveFailedNotice(*texts, file, number == ENOSPC || number == EDQUOT, reason));
}

void CodeEditorView::reportSaveState() {
  const std::shared_ptr<EditorSaveStatus>& status = view().config.saveStatus;
  if (!status) return;
  const std::shared_ptr<OpenFileState> file = open_ ? open_->active() : nullptr;
  const std::shared_ptr<EditorDocument> document = file ? file->document : nullptr;
  const bool hasFile = document && document->path() && !document->path()->empty();
  // document is tested first: an expired failedSave_ also locks to null and would otherwise equal
  // a missing document, reporting a failure for no file.
  status->report(document && failedSave_.lock() == document, hasFile, document && document->dirty());
}

// With a store this is the active entry. Without one the host's document is wrapped in scratch_,
// which is kept while the host hands out the same document, so its folds and scroll offset last
// between calls.
std::shared_ptr<OpenFileState> CodeEditorView::activeFile() {
  const CodeEditorWidgetContext& context = view().config.context;
  if (open_) return open_->active();
  std::shared_ptr<EditorDocument> document = context.activeDocument ? context.activeDocument() : nullptr;
  if (!document) document = EditorDocument::create();
  if (!scratch_ || scratch_->document != document)
    scratch_ = std::make_shared<OpenFileState>(document->path().value_or(""), document,
                                               std::make_shared<AnalysisSemanticTokensService>());
  return scratch_;
}

const quillon::HardwareKeyboard* CodeEditorView::modifierKeys() const {
  const quillon::HardwareKeyboard* keyboard = view().config.context.keyboard;
  return keyboard ? keyboard : &quillon::WidgetsQuillonBinding::instance()->focusManager().keyboard();
}

base::TimePoint CodeEditorView::now() const {
  const CodeEditorWidgetContext& context = view().config.context;
  return context.now ? context.now() : std::chrono::steady_clock::now();
}

void CodeEditorView::resetCursorBlink() { blink_->restart(); }

// Ends a drag or column selection in progress; pointerMove then does nothing until a press starts
// a new one.
void CodeEditorView::resetPointerState() {
  dragging_ = false;
  dragAnchor_.reset();
  columnSelecting_ = false;
  columnStart_.reset();
}

double CodeEditorView::horizontalScrollOffset() { return activeFile()->horizontalScrollOffset; }

// Bounds the offset only from below; callers that move right limit it with
// maxHorizontalScrollExtent or caretHorizontalNeed.
void CodeEditorView::setHorizontalScrollOffset(double offset) {
  activeFile()->horizontalScrollOffset = std::max(0.0, offset);
  if (mounted()) setState();
}

double CodeEditorView::editorWidth() const { return lastLayoutWidth_ > 0 ? lastLayoutWidth_ : kUnsizedWidth; }

double CodeEditorView::listScrollOffset() const { return scroll_->hasClients() ? scroll_->offset() : 0; }

// Computed anew at each call. The rows of a built list use the copy in visible_ instead, so that
// they agree with its row count.
VisibleLines CodeEditorView::visibleLines() {
  const std::shared_ptr<OpenFileState> file = activeFile();
  return file->foldState->computeVisibleLines(file->document->lines());
}

double CodeEditorView::gutterWidth() { return measurer_->gutterWidth(activeFile()->document->lineCount()); }

// Counts from the start of the text, without gutter, separator or scrolling. The affordance gaps
// push later columns right; colFromX passes the same gaps, or a click would land beside the drawn
// character.
double CodeEditorView::xFromCol(int line, int column) {
  return measurer_->xFromCol(activeFile()->document->lineAt(line), column, editor_->affordanceGapCols(line),
                             EditorMeasurer::kInlineGapWidth);
}

int CodeEditorView::colFromX(int line, double x) {
  const std::string text = activeFile()->document->lineAt(line);
  // From pane to text coordinates: x 150 with a gutter of 50, a separator of 1 and a scroll of 30
  // gives 129.
  const double textX = x - gutterWidth() - kSeparatorWidth + horizontalScrollOffset();
  return std::clamp(measurer_->colFromX(text, editor_->affordanceGapCols(line), textX), 0, lineLength(text));
}

int CodeEditorView::lineIndexFromY(double y) {
  const VisibleLines visible = visibleLines();
  if (visible.empty()) return 0;
  const int row = int(std::floor((y + listScrollOffset()) / measurer_->lineHeight()));
  return visible.lineAt(std::clamp(row, 0, visible.size() - 1));
}

// Scrolls by the least that shows the caret's row: at offset 100 in a viewport of 300, a row from
// 400 to 420 ends 20 below the view, so the offset becomes 120.
void CodeEditorView::ensureCursorVisible() {
  if (!scroll_->hasClients()) return;
  const DocPosition caret = activeFile()->document->cursor();
  const double lineHeight = measurer_->lineHeight();
  const double top = caret.line * lineHeight;
  const double offset = scroll_->offset();
  const double viewport = scroll_->position()->metrics().viewportDimension;
  if (top < offset) scroll_->jumpTo(top);
  else if (top + lineHeight > offset + viewport) scroll_->jumpTo(top + lineHeight - viewport);

  const double cx = xFromCol(caret.line, caret.column);
  const double width = editorWidth() - (gutterWidth() + kSeparatorWidth);
  const double horizontal = horizontalScrollOffset();
  const double a = measurer_->approxCharWidth();
  // A caret that shows with its line's start (a pick, a jump to a line) shows the lines from
  // their start, wherever the text was scrolled.
  if (cx <= width - 2 * a) {
    if (horizontal != 0) setHorizontalScrollOffset(0);
    return;
  }
  // Two character widths at the right edge count as hidden. Scrolling right leaves four after the
  // caret and scrolling left up to four before it, so that typing on does not scroll at each
  // character.
  if (cx - horizontal > width - 2 * a) setHorizontalScrollOffset(caretHorizontalNeed());
  else if (cx - horizontal < 0) setHorizontalScrollOffset(std::max(0.0, cx - 4 * a));
}

// Compares lengths in columns, not drawn widths, and keeps the first of equal lines. Starting from
// -1 lets an empty line count, so blank lines alone give index 0. It reads the whole document and
// is therefore not run in build.
void CodeEditorView::recomputeLongestLine() {
  const std::shared_ptr<OpenFileState> file = activeFile();
  int longest = 0;
  int longestLength = -1;
  const int count = file->document->lineCount();
  for (int i = 0; i < count; ++i) {
    const int length = lineLength(file->document->lineAt(i));
    if (length > longestLength) {
      longest = i;
      longestLength = length;
    }
  }
  file->longestLineIndex = longest;
}

double CodeEditorView::maxHorizontalScrollExtent() {
  const std::shared_ptr<OpenFileState> file = activeFile();
  const int longest = file->longestLineIndex;
  // The stored index can lie past the end once lines were removed; the extent is then 0.
  if (longest < 0 || longest >= file->document->lineCount()) return 0;
  const double width = xFromCol(longest, lineLength(file->document->lineAt(longest)));
  const double viewport = editorWidth() - (gutterWidth() + kSeparatorWidth);
  // Content 1000 wide in a space of 400 can move by 600 plus the slack; content that fits cannot
  // move.
  return width - viewport > 0 ? width - viewport + kScrollSlack : 0;
}

void CodeEditorView::applyHorizontalScroll(double dx) {
  if (dx == 0) return;
  setHorizontalScrollOffset(std::clamp(horizontalScrollOffset() + dx, 0.0, maxHorizontalScrollExtent()));
}

// Called while layout is under way, so the correction, which calls setState, waits until the frame
// is over. An unchanged width returns at once, so ordinary rebuilds queue nothing.
void CodeEditorView::clampHorizontalOffsetOnResize(double width) {
  if (width == lastLayoutWidth_) return;
  lastLayoutWidth_ = width;
  if (horizontalScrollOffset() == 0) return;
  const base::LifetimeToken alive = alive_.token();
  quillon::WidgetsQuillonBinding::instance()->scheduler().addPostFrameCallback([this, alive](auto) {
    if (alive.ended() || !mounted()) return;
    // A scroll made for a narrower view (the code of a hidden tab, a pane made wider) goes back
    // as far as the caret still shows in the new width.
    const double wanted = std::min({horizontalScrollOffset(), maxHorizontalScrollExtent(), caretHorizontalNeed()});
    if (horizontalScrollOffset() > wanted) setHorizontalScrollOffset(wanted);
  });
}

// With 400 for text and characters of 8, a caret at 380 is within the limit of 384 and needs 0;
// one at 500 needs 500 - 400 + 32 = 132, which draws it at 368.
double CodeEditorView::caretHorizontalNeed() {
  const DocPosition caret = activeFile()->document->cursor();
  const double cx = xFromCol(caret.line, caret.column);
  const double width = editorWidth() - (gutterWidth() + kSeparatorWidth);
  const double a = measurer_->approxCharWidth();
  return cx <= width - 2 * a ? 0 : cx - width + 4 * a;
}

// Tries the meanings of a press in order: value affordance, Control chords, click series. An
// affordance returns before focus and caret are touched, and a Control press before it counts as a
// click.
void CodeEditorView::pointerDown(quillon::Offset position) {
  const std::shared_ptr<OpenFileState> file = activeFile();
  EditorDocument& document = *file->document;
  const quillon::HardwareKeyboard* keyboard = modifierKeys();
  const bool control = keyboard && keyboard->isControlPressed();
  const bool shift = keyboard && keyboard->isShiftPressed();
  const int line = lineIndexFromY(position.dy);
  if (!control && !shift) {
    AffordanceGeometry geometry{gutterWidth(), horizontalScrollOffset(),
                                [this, line](int column, const std::vector<int>& gaps) {
                                  return measurer_->xFromCol(activeFile()->document->lineAt(line), column, gaps,
                                                             EditorMeasurer::kInlineGapWidth);
                                }};
    if (std::optional<analysis::ValueAffordance> affordance = editor_->affordanceAt(line, position.dx, geometry)) {
      editor_->openAffordanceEditor(*affordance);
      return;
    }
  }
  focusNode_->requestFocus();
  editor_->resetCursorBlink();
  const int column = colFromX(line, position.dx);
  const DocPosition at{line, column};
  if (control) {
    if (shift) document.addCursorAt(at);
    else startColumnSelection(line, column);
    return;
  }
  const base::TimePoint time = now();
  // Only line and time are compared, so a small sideways slip of the pointer still makes a double
  // click.
  const bool continues = lastClickPosition_ && lastClickPosition_->line == line && time - lastClickTime_ < kClickSeriesPause;
  clickCount_ = continues ? clickCount_ + 1 : 1;
  lastClickTime_ = time;
  lastClickPosition_ = at;
  if (clickCount_ == 3) {
    document.setSelection({{line, 0}, {line, lineLength(document.lineAt(line))}});
    // Back to 0, so a fourth quick click counts as 1 and sets the caret again.
    clickCount_ = 0;
  } else if (clickCount_ == 2) {
    document.setSelection({document.wordBoundaryLeft(at), document.wordBoundaryRight(at)});
  } else if (shift) {
    document.setSelection({document.cursor(), at});
  } else {
    document.setCursor(at);
    // Only a plain single press starts a drag, so moving the pointer after a double or triple
    // click leaves that selection alone.
    dragging_ = true;
    dragAnchor_ = at;
  }
}

// Each move sets the selection from the fixed anchor, so dragging back past the start turns it
// round.
void CodeEditorView::pointerMove(quillon::Offset position) {
  const int line = lineIndexFromY(position.dy);
  const int column = colFromX(line, position.dx);
  if (columnSelecting_) {
    updateColumnSelection(line, column);
  } else if (dragging_ && dragAnchor_) {
    activeFile()->document->setSelection({*dragAnchor_, {line, column}});
  }
}

void CodeEditorView::pointerUp() {
  if (columnSelecting_) endColumnSelection();
  dragging_ = false;
}

// Handles sideways movement only. With Shift held a vertical wheel counts as sideways, so a delta
// of 0, 40 moves by 40; without Shift dx stays 0 and applyHorizontalScroll returns at once.
void CodeEditorView::pointerScroll(quillon::Offset delta) {
  const quillon::HardwareKeyboard* keyboard = modifierKeys();
  double dx = delta.dx;
  if (dx == 0 && keyboard && keyboard->isShiftPressed()) dx = delta.dy;
  applyHorizontalScroll(dx);
}


void CodeEditorView::startColumnSelection(int line, int column) {
  columnSelecting_ = true;
  columnStart_ = DocPosition{line, column};
  activeFile()->document->setCursor(*columnStart_);
}

void CodeEditorView::updateColumnSelection(int line, int column) {
  if (!columnSelecting_ || !columnStart_) return;
  EditorDocument& document = *activeFile()->document;
  std::vector<CursorState> cursors;
  for (int i = std::min(columnStart_->line, line); i <= std::max(columnStart_->line, line); ++i) {
    const std::string text = i < document.lineCount() ? document.lineAt(i) : "";
    const int length = lineLength(text);
    if (length == 0) continue;
    cursors.push_back({{i, std::clamp(column, 0, length)}, {i, std::clamp(columnStart_->column, 0, length)}});
  }
  if (!cursors.empty()) document.setCursors(cursors);
}

void CodeEditorView::endColumnSelection() {
  columnSelecting_ = false;
  columnStart_.reset();
}

void CodeEditorView::handleHover(int line, int column) { editor_->showHover({line, column}); }

// The lower edge of the hovered row in pane coordinates: row 5 with rows of 20, scrolled by 40,
// gives 100 - 40 + 20 = 80. A line hidden in a fold has no row, and the card goes to
// kHiddenHoverTop.
double CodeEditorView::hoverVisualTop() {
  const std::optional<int> line = editor_->hover().line();
  if (!line) return kHiddenHoverTop;
  const std::optional<int> row = visibleLines().rowOf(*line);
  if (!row) return kHiddenHoverTop;
  const double lineHeight = measurer_->lineHeight();
  return double(*row) * lineHeight - listScrollOffset() + lineHeight;
}

// Gathers what a row draws in inputs and asks shownRows_ for a kept row before building one.
// Something new that changes how a row looks therefore has to be part of inputs, or an old row
// could go on being shown.
quillon::ViewRef CodeEditorView::buildRow(quillon::BuildContext& context, int line, LineDecorations& decorations) {
  const std::shared_ptr<OpenFileState> file = activeFile();
  const std::shared_ptr<EditorDocument>& document = file->document;
  const bool light = project::TovikEditorTheme::of(context).brightness == project::TovikBrightness::light;
  file->highlighter->setLight(light);
  // Text no token colours keeps its contrast on either theme's page.
  quillon::TextStyle base = measurer_->baseStyle();
  if (light) base.color = quillon::Color(kLightDefaultTokenColor);
  EditorLineInputs inputs;
  inputs.lineIndex = line;
  inputs.spans = file->highlighter->highlightLine(document->lineAt(line), line, document->analysisResult(), base);
  inputs.document = document.get();
  inputs.measurer = measurer_.get();
  inputs.underlineTiles = &underlineTiles_;
  inputs.searchMatches = decorations.searchMatchesForLine(line);
  const std::vector<SearchMatch>& matches = editor_->searchMatches();
  const int current = editor_->currentMatchIndex();
  if (current >= 0 && current < int(matches.size())) inputs.currentMatch = matches[std::size_t(current)];
  inputs.horizontalOffset = file->horizontalScrollOffset;
  inputs.diagnostics = decorations.diagnosticsForLine(line);
  inputs.matchedBrackets = matchedBracketsForLine(line, *document);
  inputs.foldable = file->foldState->canFold(line, document->lines());
  inputs.folded = file->foldState->isCollapsed(line);
  if (inputs.foldable) {
    // Kept rows hold this callback, so it refers to the file weakly and does not keep a closed one
    // alive.
    std::weak_ptr<OpenFileState> weak = file;
    inputs.onToggleFold = [this, weak, line] {
      if (auto target = weak.lock()) {
        target->foldState->toggleFold(line, target->document->lines());
        if (mounted()) setState();
      }
    };
  }
  inputs.blink = blink_.get();
  inputs.indentRails = decorations.railsForLine(line);
  inputs.affordances = editor_->affordancesForLine(line);
  inputs.affordanceRegistry = &editor_->affordanceKinds();
  inputs.carets = EditorLine::cursorColumnsOnLine(*document, line);
  inputs.selections = EditorLine::selectionsOnLine(*document, line);
  inputs.lineCount = document->lineCount();
  if (quillon::ViewRef shown = shownRows_->find(file, inputs)) return shown;

  // EditorLine is built from inputs before the original is moved into shownRows_ below.
  auto region = std::make_shared<quillon::MouseRegion>(quillon::makeView<EditorLine>(inputs));
  region->cursor = quillon::SystemMouseCursor::text;
  region->opaque = false;
  region->behavior = quillon::HitTestBehavior::translucent;
  region->onHover = [this, line](const quillon::PointerEvent& event) {
    handleHover(line, colFromX(line, event.localPosition.dx));
  };
  region->onExit = [this](const quillon::PointerEvent&) { editor_->dismissHover(); };
  shownRows_->keep(file, std::move(inputs), region);
  return region;
}

// Null when there is no factory or it makes nothing for this kind; buildOverlays drops such
// layers. The value editor gets the whole pane, the other two a place derived from topLeft.
quillon::ViewRef CodeEditorView::buildOverlay(CodeEditorOverlayKind kind, quillon::Offset topLeft) {
  const CodeEditorOverlayFactory& factory = view().config.overlayFactory;
  if (!factory) return nullptr;
  quillon::ViewRef popup = factory({kind, topLeft, editor_.get(), 200});
  if (!popup) return nullptr;
  quillon::StackParentData position;
  if (kind == CodeEditorOverlayKind::valueEditor) {
    // A value editor places its popup itself and takes taps beside it (a tap outside cancels).
    position.left = position.top = position.right = position.bottom = 0;
  } else if (kind == CodeEditorOverlayKind::hover) {
    // The card keeps inside the pane, so its text wraps there and ends whole: it is never wider
    // than the pane and moves left where it would cross the right edge.
    position.left = position.right = 0;
    position.top = topLeft.dy;
    popup = quillon::makeView<quillon::LayoutBuilder>(
        [popup, wanted = topLeft.dx](quillon::BuildContext&, const quillon::BoxConstraints& constraints) {
          constexpr double kMargin = 4;
          // An unbounded width has no right edge to keep to, so the card's own maximum is used.
          const double room = std::isfinite(constraints.maxWidth) ? constraints.maxWidth : HoverTooltip::kMaxWidth;
          const double width = std::max(0.0, std::min(HoverTooltip::kMaxWidth, room - 2 * kMargin));
          // In a pane of 300 where the card gets 292, both bounds are 4, so it starts there
          // whatever was wanted. The inner max keeps the upper bound from falling below the lower
          // one in a very narrow pane, which std::clamp does not allow.
          const double left = std::clamp(wanted, kMargin, std::max(kMargin, room - width - kMargin));
          return quillon::makeView<quillon::Padding>(
              quillon::EdgeInsets::fromLTRB(left, 0, 0, 0),
              quillon::makeView<quillon::Align>(
                  quillon::Alignment::topLeft(),
                  quillon::makeView<quillon::ConstrainedBox>(
                      quillon::BoxConstraints{0, width, 0, quillon::kInfinity}, popup)));
        });
  } else {
    position.left = topLeft.dx;
    position.top = topLeft.dy;
  }
  return quillon::makeView<quillon::Positioned>(position, popup);
}

quillon::ViewRef CodeEditorView::buildOverlays() {
  const double lineHeight = measurer_->lineHeight();
  // Where column 0 is drawn in the pane. With a gutter of 50, a separator of 1 and a scroll of 200
  // it is -149, so the value editor and the hover card are held at 0 or more below.
  const double textLeft = gutterWidth() + kSeparatorWidth - horizontalScrollOffset();
  quillon::ViewList layers;
  if (editor_->autocomplete().visible()) {
    const int line = editor_->completionPopupLine();
    const double left = textLeft + xFromCol(line, editor_->completionPopupCol());
    layers.push_back(buildOverlay(CodeEditorOverlayKind::completion, {left, (line + 1) * lineHeight - listScrollOffset()}));
  }
  if (const std::optional<analysis::ValueAffordance>& open = editor_->openAffordance();
      open && editor_->affordanceKinds().find(open->kind)) {
    const int line = int(open->range.start.line);
    const double left = std::max(0.0, textLeft + xFromCol(line, int(open->range.start.column)));
    layers.push_back(buildOverlay(CodeEditorOverlayKind::valueEditor, {left, (line + 1) * lineHeight - listScrollOffset()}));
  }
  if (editor_->hover().info() && editor_->hover().line()) {
    const double left =
        std::max(0.0, textLeft + xFromCol(*editor_->hover().line(), editor_->hover().column().value_or(0)));
    layers.push_back(buildOverlay(CodeEditorOverlayKind::hover, {left, hoverVisualTop()}));
  }
  std::erase(layers, nullptr);
  if (layers.empty()) return nullptr;
  return quillon::makeView<quillon::Stack>(std::move(layers), quillon::AlignmentDirectional::topStart(),
                                           quillon::StackFit::expand, quillon::Clip::none);
}

// Runs on each rebuild, so costly parts are kept: issues by file and hub revision, indent rails by
// document and line storage, diagnostics by analysis result. decorations_ and visible_ are made
// anew each time.
quillon::ViewRef CodeEditorView::buildTextArea(quillon::BuildContext& context) {
  const std::shared_ptr<OpenFileState> file = activeFile();
  // The rows show the analyzer's findings from the document's own analysis: of the hub's issues
  // only the other origins' are copied, once per change of the hub or of the file.
  const DiagnosticsHub* hub = view().config.context.diagnosticsHub;
  const std::optional<std::string> hubFile =
      hub && file->document->path() ? std::optional<std::string>(editor_->hubFileFor(*file->document->path()))
                                    : std::nullopt;
  const std::optional<std::uint64_t> hubRevision = hub ? std::optional<std::uint64_t>(hub->revision()) : std::nullopt;
  if (!otherIssues_ || otherIssuesFile_ != hubFile || otherIssuesRevision_ != hubRevision) {
    otherIssues_ = otherIssueLines(hubFile ? hub->forFile(*hubFile, analysis::IssueOrigin::analyzer)
                                           : std::vector<analysis::TovikIssue>());
    otherIssuesFile_ = hubFile;
    otherIssuesRevision_ = hubRevision;
  }
  if (railsDocument_.lock() != file->document || !rails_ ||
      !railsLines_.sharesStorageWith(file->document->lines())) {
    // For the same document the old index is passed to following; another document gets a fresh
    // one. railsDocument_ is updated only after this, since the choice depends on its earlier
    // value.
    rails_ = railsDocument_.lock() == file->document
                 ? IndentGuideRailIndex::following(rails_, file->document->lines())
                 : std::make_shared<const IndentGuideRailIndex>(file->document->lines());
    railsDocument_ = file->document;
    railsLines_ = file->document->lines();
  }
  if (!diagnosticLines_ || diagnosticLines_->result() != file->document->analysisResult())
    diagnosticLines_ = std::make_shared<const DiagnosticLineIndex>(file->document->analysisResult());
  decorations_ = std::make_unique<LineDecorations>(*file->document, file->highlighter.get(), otherIssues_,
                                                   editor_->searchMatches(), rails_, diagnosticLines_);
  // Kept in a member because the row builder runs later and must use the same lines that give the
  // row count.
  visible_ = visibleLines();
  auto list = quillon::ListView::builder(
      [this](quillon::BuildContext& rowContext, int row) -> quillon::ViewRef {
        // build clears decorations_ when no tab is open; a row asked for after that gives null.
        if (row < 0 || row >= visible_.size() || !decorations_) return nullptr;
        return buildRow(rowContext, visible_.lineAt(row), *decorations_);
      },
      visible_.size());
  // The same height that lineIndexFromY divides by, so pixels and rows agree.
  list->itemExtent = measurer_->lineHeight();
  // Rows are built as they come into view, none ahead of it: a jump of the caret far away builds
  // the rows it shows and no more.
  list->cacheExtent = 0;
  // Rows that left the view keep their elements: a jump back to where the user was neither
  // builds nor creates them again.
  list->delegate.keepsLeftChildren = true;
  list->padding = quillon::EdgeInsets::fromLTRB(0, 0, 0, kBottomSpace);
  list->controller = scroll_;
  list->physics = axisLockPhysics_;
  // The rows do not depend on the width: a resize hands the same list back, so that the rows are
  // laid out again but not built again.
  quillon::ViewRef keptList = list;
  auto lines = quillon::makeView<quillon::LayoutBuilder>(
      [this, keptList](quillon::BuildContext&, const quillon::BoxConstraints& constraints) -> quillon::ViewRef {
        clampHorizontalOffsetOnResize(constraints.maxWidth);
        return keptList;
      });
  auto pointer = std::make_shared<quillon::Listener>(lines);
  // Opaque, so presses in the space below the last row count too; lineIndexFromY then gives the
  // last row.
  pointer->behavior = quillon::HitTestBehavior::opaque;
  pointer->onPointerDown = [this](const quillon::PointerEvent& event) {
    // Set before the press is handled; axisLockPhysics_ reads it to tell a mouse drag, which
    // selects, from other pointers.
    mouseSelecting_ = event.kind == quillon::PointerDeviceKind::mouse;
    pointerDown(event.localPosition);
  };
  pointer->onPointerMove = [this](const quillon::PointerEvent& event) {
    if (event.down()) pointerMove(event.localPosition);
  };
  pointer->onPointerUp = [this](const quillon::PointerEvent&) { pointerUp(); };
  auto wheel = std::make_shared<quillon::Listener>(pointer);
  wheel->onPointerScroll = [this](const quillon::PointerEvent& event) { pointerScroll(event.scrollDelta); };
  // Trackpad pans: the start and the end reset the axis lock, updates move under it.
  const auto panZoom = [this](const quillon::PointerPanZoomEvent& event) { editor_->panAxisLock().handle(event); };
  wheel->onPointerPanZoomStart = panZoom;
  wheel->onPointerPanZoomUpdate = panZoom;
  wheel->onPointerPanZoomEnd = panZoom;
  quillon::ViewList layers{quillon::Positioned::fill(wheel)};
  if (quillon::ViewRef overlays = buildOverlays()) layers.push_back(quillon::Positioned::fill(overlays));
  (void)context;
  return quillon::makeView<quillon::Stack>(std::move(layers), quillon::AlignmentDirectional::topStart(),
                                           quillon::StackFit::expand);
}

// Host builders are used where given, plain versions otherwise. The focus node wraps the whole
// pane, bars included, which is why handleKeyEvent first asks whether the editor itself has
// primary focus.
quillon::ViewRef CodeEditorView::build(quillon::BuildContext& context) {
  const CodeEditorWidgetConfig& config = view().config;
  const project::TovikColors& colors = project::TovikEditorTheme::of(context).colors;
  quillon::ViewList column;
  column.push_back(config.tabsBar ? config.tabsBar(context, *this) : codeEditorPlainTabsBar(context, *this));
  if (quillon::ViewRef bars = codeEditorBars(context, *this)) column.push_back(bars);
  const bool noTabs = tabs_ && tabs_->isEmpty();
  textAreaShown_ = !noTabs;
  if (noTabs) {
    decorations_.reset();
    column.push_back(quillon::makeView<quillon::Expanded>(config.welcomePage ? config.welcomePage(context)
                                                                             : codeEditorPlainWelcome(context)));
  } else {
    column.push_back(quillon::makeView<quillon::Expanded>(buildTextArea(context)));
  }
  column.push_back(config.statusBar ? config.statusBar(context, *this) : codeEditorPlainStatusBar(context, *this));
  // A builder may give null for a bar it leaves out, and a null child must not reach the column.
  std::erase(column, nullptr);

  auto background = quillon::makeView<quillon::ColoredBox>(quillon::Color(colors.backgroundPage),
                                                           quillon::makeView<quillon::Column>(std::move(column)));
  auto tap = std::make_shared<quillon::GestureDetector>(background);
  tap->onTap = [this] { focusNode_->requestFocus(); };
  auto focus = std::make_shared<quillon::Focus>(tap);
  focus->focusNode = focusNode_.get();
  focus->autofocus = true;
  focus->onKeyEvent = [this](quillon::FocusNode&, const quillon::KeyEvent& event) {
    const quillon::KeyEventResult result = editor_->handleKeyEvent(event);
    const bool pressed = event.kind != quillon::KeyEventKind::up;
    // The note lasts until the next key event, release included. It is set only for a handled
    // press that carries text, so a key the editor ignored still types through its commit.
    keyTypedCharacter_.reset();
    if (pressed && result == quillon::KeyEventResult::handled && event.character && !event.character->empty())
      keyTypedCharacter_ = event.character;
    return result;
  };
  focus->onTextInput = [this](quillon::FocusNode&, const quillon::TextInputEvent& event) {
    // False while another field in the pane has the focus, so that its text is not typed into the
    // document.
    if (!focusNode_->hasPrimaryFocus()) return false;
    handleTextInput(event);
    return true;
  };
  focus->onFocusChange = [this](bool hasFocus) {
    // Losing focus stops the blink timer and detaches the input, as dispose does; gaining it
    // starts both again.
    if (hasFocus) {
      resetCursorBlink();
      textInput_->attach(*focusNode_);
    } else {
      blink_->stop();
      textInput_->detach();
    }
    if (mounted()) setState();
  };
  return focus;
}

}  // namespace tovik::editor
