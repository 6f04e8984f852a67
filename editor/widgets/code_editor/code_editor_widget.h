#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "agent_tools/studio/code_editor_session.h"
#include "base/async/lifetime.h"
#include "base/loop/clock.h"
#include "editor/core/project/unsaved_work_savers.h"
#include "editor/widgets/code_editor/analysis_providers.h"
#include "editor/widgets/code_editor/code_editor_widget_state.h"
#include "editor/widgets/code_editor/line_list.h"
#include "editor/widgets/code_editor/visible_lines.h"
#include "quillon/foundation/change_notifier.h"
#include "quillon/foundation/geometry.h"
#include "quillon/painting/text_style.h"
#include "quillon/painting/zigzag_tiles.h"
#include "quillon/views/stateful_view.h"

namespace quillon {
class FocusNode;
class HardwareKeyboard;
class ScrollController;
struct PointerEvent;
struct TextInputEvent;
}  // namespace quillon

namespace tovik::editor {

class AxisLockScrollPhysics;
class CaretBlinkTimer;
class CodeEditorLifecycle;
class StudioParts;
class EditorContentProvider;
class EditorProjectState;
class EditorStateController;
class EditorTextInputBridge;
class SemanticTokensService;
class CodeEditorView;
class EditorSaveStatus;
class EditorMeasurer;
class LineDecorations;
struct OtherIssueLines;
class OpenFileState;
class ShownRows;
class DiagnosticLineIndex;
class IndentGuideRailIndex;

// Which popup the overlay slot is asked for, where it goes (area coordinates: left, top) and
// the editor state it reads from and calls back into.
enum class CodeEditorOverlayKind { completion, valueEditor, hover };
struct CodeEditorOverlayRequest {
  CodeEditorOverlayKind kind = CodeEditorOverlayKind::completion;
  quillon::Offset topLeft;
  CodeEditorWidgetState* editor = nullptr;
  // The completion popup's greatest height.
  double maxHeight = 200;
};
using CodeEditorOverlayFactory = std::function<quillon::ViewRef(const CodeEditorOverlayRequest&)>;

// The code editor's base text style for a font ("monospace" is DejaVu Sans Mono here).
quillon::TextStyle codeEditorTextStyle(double fontSize = 13, const std::string& fontFamily = "monospace");

struct CodeEditorWidgetConfig {
  // The studio's hooks; the view fills in its own (rebuild, focus, scrolling, clock). Without
  // open documents and tabs in it, the view makes its own over `fileSystem`.
  CodeEditorWidgetContext context;
  std::shared_ptr<LocalEditorFileSystem> fileSystem;
  // What each new document's analysis asks for.
  AnalysisProviders analysis;
  std::shared_ptr<const SemanticTokensService> tokens;
  // The project's persisted editor state: tabs, active tab, scroll lines.
  EditorProjectState* projectState = nullptr;
  // The file to open at the start; none or empty opens nothing.
  std::optional<std::string> filePath;
  // The active tab's path after every tab change; "" with none.
  std::function<void(const std::string&)> onActiveFileChanged;
  // Once a file shown in the editor has its document (a tab's file is read after the tab changes).
  std::function<void()> onFileActivated;
  // The documents the view made for itself, with a token that ends when the view is disposed
  // (the documents outlive it while their last writes run).
  std::function<void(OpenDocuments&, base::LifetimeToken viewAlive)> onDocumentsReady;
  quillon::TextStyle baseStyle = codeEditorTextStyle();
  // The status bar's problems tap (absent in some hosts).
  std::function<void()> onProblemsTap;
  // Builds the completion list, the value editors and the hover tooltip; nothing is shown
  // where it answers null or is absent.
  CodeEditorOverlayFactory overlayFactory;
  // The tab strip, the status bar and the welcome page; the view's own plain ones when absent.
  std::function<quillon::ViewRef(quillon::BuildContext&, CodeEditorView&)> tabsBar;
  std::function<quillon::ViewRef(quillon::BuildContext&, CodeEditorView&)> statusBar;
  std::function<quillon::ViewRef(quillon::BuildContext&)> welcomePage;
  // Told the view once it exists (hosts and tests reach the view through it).
  std::function<void(CodeEditorView&)> onViewCreated;
  // Follows the active document: no file, saved, unsaved changes or a failed save.
  std::shared_ptr<EditorSaveStatus> saveStatus;
  // Says a failed save in plain words (why, that the edit is kept, what to do).
  std::function<void(const std::string& message)> onSaveFailed;
  // The studio's parts, borrowed: while the view lives its session is registered there, so the
  // agents, the chat and the preview's picker steer it (tabs, lines, selections) and read its
  // active document.
  StudioParts* parts = nullptr;
  // Receives, once, the agents' content provider over this view; it is made when an agent back
  // end is registered, at the first change of dependencies that finds one.
  std::function<void(std::shared_ptr<EditorContentProvider>)> onContentProviderReady;
};

// The code editor on the screen: tab strip, search and go-to-line bars, the visible rows of the
// active document (or the welcome page) and the status bar, with pointer selection, wheel and
// trackpad scrolling and the popups' slot.
class CodeEditorWidget : public quillon::StatefulView {
 public:
  explicit CodeEditorWidget(CodeEditorWidgetConfig config, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), config(std::move(config)) {}
  CodeEditorWidgetConfig config;

  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "CodeEditorWidget"; }
};

// The view's state: pixel geometry, pointer handling, scroll offsets. Area positions have the
// text area's top left at 0, 0.
class CodeEditorView : public quillon::StateOf<CodeEditorWidget> {
 public:
  static constexpr double kSeparatorWidth = 6;
  static constexpr double kBottomSpace = 80;
  static constexpr double kUnsizedWidth = 800;
  static constexpr double kScrollSlack = 20;
  static constexpr base::Duration kClickSeriesPause = std::chrono::milliseconds(400);
  static constexpr double kHiddenHoverTop = -100;

  CodeEditorView();
  ~CodeEditorView() override;

  void initState() override;
  void didChangeDependencies() override;
  // A new text style lays the text out anew; a new file to open is opened.
  void didUpdateView(const quillon::View& oldView) override;
  void dispose() override;
  quillon::ViewRef build(quillon::BuildContext& context) override;

  CodeEditorWidgetState& editor() { return *editor_; }
  CodeEditorLifecycle& lifecycle() { return *lifecycle_; }
  EditorTextInputBridge& textInput() { return *textInput_; }
  OpenDocuments* openDocuments() const { return open_; }
  EditorTabsController* tabs() const { return tabs_; }
  EditorMeasurer& measurer() { return *measurer_; }
  quillon::ScrollController& verticalScroll() { return *scroll_; }
  quillon::FocusNode& focusNode() { return *focusNode_; }
  CaretBlinkTimer& cursorBlink() { return *blink_; }
  // The active open file; a scratch one over the context's active document without open documents.
  std::shared_ptr<OpenFileState> activeFile();
  // Whether the line list is shown (no tab: the welcome page instead).
  bool textAreaShown() const { return textAreaShown_; }
  // The title of the question the editor is asking in a dialog, while it is shown.
  const std::optional<std::string>& shownDialogTitle() const { return shownDialogTitle_; }

  double gutterWidth();
  double xFromCol(int line, int column);
  int colFromX(int line, double x);
  int lineIndexFromY(double y);
  void ensureCursorVisible();
  void recomputeLongestLine();
  void applyHorizontalScroll(double dx);
  double maxHorizontalScrollExtent();
  void clampHorizontalOffsetOnResize(double width);
  // The least sideways scroll that shows the caret in the current width.
  double caretHorizontalNeed();
  double horizontalScrollOffset();

  void pointerDown(quillon::Offset position);
  void pointerMove(quillon::Offset position);
  void pointerUp();
  void pointerScroll(quillon::Offset delta);
  void startColumnSelection(int line, int column);
  void updateColumnSelection(int line, int column);
  void endColumnSelection();
  void handleHover(int line, int column);
  double hoverVisualTop();
  // Opens the file, puts the caret on the first line holding `search` (trimmed; line 0 without
  // one) and centres that line after the next frame.
  base::Future<void> revealInFile(std::string path, std::string search);
  void centerLineVertically(int line);
  // Restarts the caret's blink shown.
  void resetCursorBlink();

 private:
  void setHorizontalScrollOffset(double offset);
  double editorWidth() const;
  double listScrollOffset() const;
  VisibleLines visibleLines();
  base::TimePoint now() const;
  const quillon::HardwareKeyboard* modifierKeys() const;
  void resetPointerState();
  quillon::ViewRef buildTextArea(quillon::BuildContext& context);
  quillon::ViewRef buildRow(quillon::BuildContext& context, int line, LineDecorations& decorations);
  quillon::ViewRef buildOverlay(CodeEditorOverlayKind kind, quillon::Offset topLeft);
  quillon::ViewRef buildOverlays();
  quillon::ViewRef buildStatusBar(quillon::BuildContext& context);
  quillon::ViewRef buildTabsBar(quillon::BuildContext& context);

  std::shared_ptr<EditorDocument> newDocument();
  void onFileActivated(OpenFileState& entry, bool wasOpen);
  void reportSaveState();
  // Tells the person why the save failed and that the edit is kept.
  void sayFailedSave(const std::shared_ptr<EditorDocument>& document, std::exception_ptr error);
  // Jumps to the file's remembered offset after the next frame, waiting up to `framesLeft`
  // further frames for its lines to be laid out.
  void restoreScrollAfterFrame(std::weak_ptr<OpenFileState> target, int framesLeft);
  static constexpr int kScrollRestoreFrames = 30;
  void handleTextInput(const quillon::TextInputEvent& event);
  // Each character goes through the key handling, as if typed.
  void typeText(const std::string& text);

  void installHostOperations(EditorStateController* controller);
  void registerSession();

  EditorStateController* stateController_ = nullptr;
  std::unique_ptr<OpenDocuments> ownedOpen_;
  std::unique_ptr<EditorTabsController> ownedTabs_;
  OpenDocuments* open_ = nullptr;
  EditorTabsController* tabs_ = nullptr;
  std::unique_ptr<EditorTextInputBridge> textInput_;
  std::unique_ptr<CodeEditorLifecycle> lifecycle_;
  std::unique_ptr<CodeEditorWidgetState> editor_;
  // Ends before the editor state it points at.
  agent_tools::CodeEditorSessionRegistration sessionRegistration_;
  std::unique_ptr<EditorMeasurer> measurer_;
  // The measurer a style change replaced, kept until the next one: rows built with it may still
  // be compared with their successors.
  std::unique_ptr<EditorMeasurer> replacedMeasurer_;
  quillon::ZigzagTiles underlineTiles_;
  std::shared_ptr<quillon::ScrollController> scroll_;
  std::unique_ptr<quillon::FocusNode> focusNode_;
  std::shared_ptr<CaretBlinkTimer> blink_;
  std::shared_ptr<OpenFileState> scratch_;
  // The character of a key press the key map took: a window delivers the same keystroke once
  // more as typed text right after it, and that copy is dropped.
  std::optional<std::string> keyTypedCharacter_;
  std::shared_ptr<const AxisLockScrollPhysics> axisLockPhysics_;
  std::vector<quillon::ListenerHandle> listeners_;
  // The active document's changes, for the save state; a failed save holds until it is clean.
  quillon::ListenerHandle saveStateListener_;
  std::weak_ptr<EditorDocument> failedSave_;
  bool textAreaShown_ = false;
  std::optional<std::string> shownDialogTitle_;
  // The text area's offset while its scroll view was last attached: a closing window detaches
  // the scroll view before this state is disposed, and the position is still saved.
  std::optional<double> lastScrollOffset_;
  UnsavedWorkSavers::Registration exitSaver_;

  double lastLayoutWidth_ = 0;
  double viewportHeight_ = 0;
  VisibleLines visible_;
  std::unique_ptr<LineDecorations> decorations_;
  std::unique_ptr<ShownRows> shownRows_;
  // The shown document's nesting, read again only after its lines change.
  std::shared_ptr<const IndentGuideRailIndex> rails_;
  std::weak_ptr<EditorDocument> railsDocument_;
  LineList railsLines_;
  // The shown analysis's findings by line, made again only for another analysis.
  std::shared_ptr<const DiagnosticLineIndex> diagnosticLines_;
  // The hub's issues of the shown file from other origins, by line, with the hub's revision and
  // the file they were read for.
  std::shared_ptr<const OtherIssueLines> otherIssues_;
  std::optional<std::string> otherIssuesFile_;
  std::optional<std::uint64_t> otherIssuesRevision_;
  int clickCount_ = 0;
  base::TimePoint lastClickTime_{};
  std::optional<DocPosition> lastClickPosition_;
  bool dragging_ = false;
  std::optional<DocPosition> dragAnchor_;
  bool mouseSelecting_ = false;
  bool columnSelecting_ = false;
  std::optional<DocPosition> columnStart_;
  base::Lifetime alive_;
  // What the content provider reads the editor through: this view, none once disposed.
  std::shared_ptr<CodeEditorView*> providerView_ = std::make_shared<CodeEditorView*>(this);
  bool agentProviderConnected_ = false;
  void connectAgentContentProvider_();
};

}  // namespace tovik::editor
