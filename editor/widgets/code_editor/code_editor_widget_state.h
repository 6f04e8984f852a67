#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "agent_tools/studio/code_editor_session.h"
#include "agents/interface/agent_state_records.h"
#include "analysis/affordances/value_affordance.h"
#include "analysis/diagnostics/diagnostic.h"
#include "analysis/completion/completion_item.h"
#include "analysis/completion/completion_scope.h"
#include "app/debounce/debouncer.h"
#include "base/async/future.h"
#include "base/async/lifetime.h"
#include "base/json/json_fwd.h"
#include "base/loop/timer.h"
#include "editor/core/edit/text_change.h"
#include "editor/widgets/code_editor/autocomplete_controller.h"
#include "editor/widgets/code_editor/code_editor_dialog.h"
#include "editor/widgets/code_editor/completion_edit.h"
#include "editor/widgets/code_editor/cursor_blink.h"
#include "editor/widgets/code_editor/doc_position.h"
#include "editor/widgets/code_editor/hover_controller.h"
#include "editor/widgets/code_editor/inline_affordance_registry.h"
#include "editor/widgets/code_editor/line_list.h"
#include "editor/widgets/code_editor/pan_axis_lock.h"
#include "editor/widgets/code_editor/search_match.h"

namespace quillon {
class HardwareKeyboard;
struct KeyEvent;
enum class KeyEventResult;
}  // namespace quillon

namespace tovik::analysis {
class AnalysisResult;
class BuilderRegistry;
struct TovikThemeCatalog;
}

namespace tovik::editor_ui {
class EditorLocalizations;
}

namespace tovik::editor {

class DiagnosticsHub;
class EditorDocument;
struct CompletionText;
class EditorSearchBarState;
class EditorTabsController;
class LocalEditorFileSystem;
class OpenDocuments;
class OpenFileState;

// Where the editor state meets its view, its documents and the studio around it. Hooks may be empty.
struct CodeEditorWidgetContext {
  // The active document of the open documents.
  std::function<std::shared_ptr<EditorDocument>()> activeDocument;
  EditorTabsController* tabs = nullptr;
  // Modifier state at the start of each key event.
  const quillon::HardwareKeyboard* keyboard = nullptr;
  // The builder registry, asked each time completion or hover needs it.
  std::function<std::shared_ptr<const analysis::BuilderRegistry>()> registry;
  // The project's theme catalogue, for theme paths in completion and hover.
  std::function<std::shared_ptr<const analysis::TovikThemeCatalog>()> themeCatalog;

  bool readOnly = false;
  std::function<void()> onFindInFiles;
  // The text the preview shows: the document's, or the previewed change of it.
  std::function<void(const std::shared_ptr<const std::string>&, const TextChange&)> onChanged;

  // Whether the editor's own focus node holds the primary focus (not the search field).
  std::function<bool()> editorHasPrimaryFocus;
  std::function<void()> requestFocus;
  // The studio's close-current-tab operation, when an editor state controller is attached.
  std::function<void()> closeCurrentTab;
  std::function<void()> rebuild;
  std::function<void()> ensureCursorVisible;
  // The lines the viewport holds, for Page Up and Page Down; none: a fixed page.
  std::function<int()> pageLines;
  std::function<void()> openInputConnection;
  std::function<void()> closeInputConnection;
  // The system clipboard as plain text.
  std::function<void(const std::string&)> setClipboardText;
  std::function<std::optional<std::string>()> clipboardText;
  // Scrolls the text sideways by a number of pixels (positive: to the right).
  std::function<void(double)> applyHorizontalScroll;
  // The time the cursor blink restarts from.
  std::function<base::TimePoint()> now;
  // The tab switch under way, which loading a file joins instead of starting its own.
  std::function<std::optional<base::Future<std::optional<std::string>>>()> pendingSwitch;
  // A switch activated a file: `wasOpen` tells whether it was open before.
  std::function<void(OpenFileState& entry, bool wasOpen)> onFileActivated;
  // The view's caret animation restarts shown.
  std::function<void()> restartCaretBlink;
  // The view forgets its pointer state (drag, column selection) for another file.
  std::function<void()> resetViewState;

  // The open files; when set, the active document is theirs.
  OpenDocuments* openDocuments = nullptr;
  LocalEditorFileSystem* fileSystem = nullptr;
  DiagnosticsHub* diagnosticsHub = nullptr;
  // The opened folder's root (the file tree's, else the project path), or none.
  std::function<std::optional<std::string>()> projectRoot;
  // The plug-in's diagnostics sweep, asked after a save and an agent's write.
  std::function<void()> scheduleSweep;
  // The agent tool service's editor-changed counter.
  std::function<void()> notifyEditorChanged;
  // The text after a save.
  std::function<void(const std::string&)> onSave;
  // The editor state controller's analysis value, when a controller is attached.
  std::function<void(std::shared_ptr<const analysis::AnalysisResult>)> setAnalysis;
  // A model's findings for the active document, asked 2 s after its last change; none when no
  // back end is ready to answer.
  std::function<base::Future<std::optional<agents::AgentAnalysisResult>>()> analyzeWithModel;
  // The editor's texts (English when none), and the dialog that asks the user; none answers
  // like a dismissed dialog.
  std::shared_ptr<const editor_ui::EditorLocalizations> texts;
  std::function<base::Future<std::optional<std::string>>(CodeEditorDialog)> showDialog;
};

// Where the completion popup was opened: the line and cursor column, that line's text and the
// start column of the typed prefix.
struct CompletionAnchor {
  int line = 0;
  int column = 0;
  std::string lineText;
  int start = 0;
};

// What the hit test of a value needs from the view.
struct AffordanceGeometry {
  double gutterWidth = 0;
  double horizontalScroll = 0;
  // The x of a column of the line, with an indicator gap before each of `gaps`.
  std::function<double(int column, const std::vector<int>& gaps)> columnX;
};

// The code editor's state behind its view: the key map, completion and hover, the search bar,
// go to line. Works on the active document; the view paints what it holds.
class CodeEditorWidgetState final : public agent_tools::CodeEditorSession {
 public:
  explicit CodeEditorWidgetState(CodeEditorWidgetContext context);
  ~CodeEditorWidgetState() override;
  CodeEditorWidgetState(const CodeEditorWidgetState&) = delete;
  CodeEditorWidgetState& operator=(const CodeEditorWidgetState&) = delete;

  // Keys.
  quillon::KeyEventResult handleKeyEvent(const quillon::KeyEvent& event);
  quillon::KeyEventResult handleMetaKey(const quillon::KeyEvent& event, bool shift);
  bool isEditingKey(const quillon::KeyEvent& event) const;
  bool handleAutoClosePair(const std::string& text);
  void deleteWithPairAwareness();
  void copySelection();
  void cutSelection();
  void paste();
  void selectAll();
  void goToDefinition();
  void resetCursorBlink();
  void save();
  void handleCloseTabRequest();

  // Completion and hover.
  void maybeTriggerCompletion(const std::string& text);
  void triggerCompletion();
  void dismissCompletion();
  // Detaches the text input bridge.
  void closeInputConnection() const {
    if (context_.closeInputConnection) context_.closeInputConnection();
  }
  void acceptCompletion(const analysis::CompletionItem& item);
  // The popup for `result`, the analysis of `text`, with the cursor at `offset` in it.
  void showCompletion(const std::shared_ptr<const analysis::AnalysisResult>& result, DocPosition position,
                      std::int64_t offset, std::string_view text);
  // The anchor and preview of a popup opened (`shown`) or not at `position`.
  void finishCompletion(bool shown, DocPosition position);
  // The completion of a scope too large to analyse between two letters: analysed off the loop,
  // shown when the document and the cursor are still where they were asked.
  // `gather` makes the analysed text there.
  base::Future<void> completeOffLoop(std::shared_ptr<EditorDocument> document, DocPosition position,
                                     std::function<CompletionText()> gather);
  // The completion analysed off the loop is no longer wanted (a letter, a move, a dismissal).
  void abandonCompletionOffLoop();
  // The scope of a completion at `position` read on the loop, with the parents kept from the last
  // one where the lines above it are as they were.
  std::optional<analysis::CompletionScope> completionScopeOnLoop(const std::shared_ptr<EditorDocument>& doc,
                                                                 DocPosition position);
  CompletionEdit completionEditFor(const analysis::CompletionItem& item, const CompletionAnchor& anchor) const;
  CompletionAnchor anchorAt(DocPosition position) const;
  void previewSelectedCompletion();
  void clearPreviewOverride();
  int completionPopupLine() const;
  int completionPopupCol() const;
  void showHover(DocPosition position);
  void dismissHover();
  std::int64_t offsetFromPosition(DocPosition position) const;

  // Inline value editors.
  static constexpr double kTextInset = 6;
  const std::vector<analysis::ValueAffordance>& affordancesForLine(int line);
  std::vector<int> affordanceGapCols(int line);
  std::optional<analysis::ValueAffordance> affordanceAt(int line, double x, const AffordanceGeometry& geometry);
  void openAffordanceEditor(const analysis::ValueAffordance& affordance);
  void dismissAffordanceEditor();
  void previewAffordance(const analysis::ValueAffordance& affordance, const std::string& text);
  void applyAffordance(const analysis::ValueAffordance& affordance, const std::string& text);
  const std::optional<analysis::ValueAffordance>& openAffordance() const { return openAffordance_; }
  InlineAffordanceRegistry& affordanceKinds() { return affordanceKinds_; }

  // Search.
  void openSearch(bool replace = false);
  void closeSearch();
  void onSearchChanged(const std::vector<SearchMatch>& matches);
  void onSearchNavigate(int index);
  void onCurrentMatchChanged(int index);
  void onReplace(const std::string& query, const std::string& replacement, bool all);
  // Gives the open search bar the document's text again (after every change of the document).
  void syncSearchContent();
  void syncSearchContent(const std::string& text);

  // Go to line.
  void openGoToLine();
  void closeGoToLine();
  void goToLine(int lineNumber);
  void handleGoToLine(int lineNumber) { goToLine(lineNumber); }
  // The bar's Enter: a number within the document moves there; the bar closes whatever the text.
  void submitGoToLine(const std::string& fieldText);

  // Files: opening, switching and resolving agents' paths.
  std::string resolveProjectPath(const std::string& path) const;
  // Each gives the editor's refusal of the file (why it is not shown), none once it shows.
  using OpenRefusal = std::optional<std::string>;
  base::Future<OpenRefusal> loadFile(std::string path);
  base::Future<OpenRefusal> openFileAtLine(std::string path, int line);
  base::Future<OpenRefusal> switchTo(std::string path, bool refresh = false);
  void listenTo(std::shared_ptr<EditorDocument> document);
  // Closes the tab at an index; asks first when its last autosave failed.
  base::Future<void> requestCloseTab(int index);
  // A document's file changed on disk: reloads a clean buffer, asks for a dirty one.
  base::Future<void> onExternalFileChange(std::shared_ptr<EditorDocument> document);

  // Agents and the studio.
  [[nodiscard]] agent_tools::CodeEditorReport report() const override;
  [[nodiscard]] std::optional<agent_tools::ActiveCodeSpot> activeSpot() const override;
  base::Future<agent_tools::CodeNavigation<agent_tools::OpenedTab>> openTab(std::string path, std::optional<int> line) override;
  base::Future<agent_tools::CodeNavigation<agent_tools::ReachedPath>> focusTab(agent_tools::TabChoice tab) override;
  agent_tools::CodeNavigation<agent_tools::ReachedPath> closeTab(std::optional<std::string> path) override;
  agent_tools::CodeNavigation<agent_tools::ReachedLine> moveToLine(int line) override;
  base::Future<agent_tools::CodeNavigation<agent_tools::SelectedCode>> selectCode(agent_tools::CodeSelectionRequest request) override;
  // Puts an agent's text into the open buffer (written at once) or onto the disk; fails when
  // nothing was written.
  base::Future<void> handleApplyDiff(std::string path, std::string text);
  void handleExecuteCommand(const std::string& name);

  // Change propagation.
  void onDocumentChanged();
  // Passes the document's text and findings on to the highlighter, the listeners, the search
  // and the diagnostics hub; only what changed since the last time unless `whole`.
  void syncDerived(bool whole = false);
  // Above this many lines an edit's text goes out after the frame that shows the letter, joined
  // on a worker: joining a large document's lines on the loop would hold the next letter back.
  static constexpr int kTextAfterFrameLines = 20000;
  // The document's text to the highlighter, the listeners and the search, now.
  void passTextOn();
  void passTextOnAfterFrame();
  // One join away from the loop at a time; letters typed while it runs go out with the next.
  base::Future<void> passJoinedTextOn();
  void passOn(const std::shared_ptr<const std::string>& text);
  void publishToDiagnosticsHub();
  // Whether the active document's findings reach a diagnostics hub.
  bool publishesFindings() const { return context_.diagnosticsHub != nullptr; }
  static constexpr std::chrono::seconds kModelAnalysisDelay{2};
  // Restarts the wait for the model-assisted analysis of a Tovik document whose text the person
  // changed; a moved caret, a new analysis, a save or an opened file send nothing.
  void scheduleModelAnalysis();
  // Whether the listened document's lines differ from those the last sync passed on.
  bool textEditedSinceSync() const;
  base::Future<void> runModelAnalysis();
  std::string hubFileFor(const std::string& path) const;

  // What the view shows.
  AutocompleteController& autocomplete() { return autocomplete_; }
  HoverController& hover() { return hover_; }
  const std::optional<CompletionAnchor>& completionAnchor() const { return anchor_; }
  const std::optional<std::string>& previewOverride() const { return previewOverride_; }
  bool idleCompletionPending() const { return idleCompletion_.isActive(); }
  bool searchOpen() const { return searchOpen_; }
  bool replaceRowRequested() const { return replaceRow_; }
  EditorSearchBarState* searchBar() { return searchBar_.get(); }
  const std::vector<SearchMatch>& searchMatches() const { return searchMatches_; }
  int currentMatchIndex() const { return currentMatchIndex_; }
  const std::string& rememberedQuery() const { return rememberedQuery_; }
  bool goToLineOpen() const { return goToLineOpen_; }
  CursorBlink& cursorBlink() { return cursorBlink_; }
  PanAxisLock& panAxisLock() { return panAxisLock_; }
  // Forgets per-file view state when another file becomes active.
  void resetPerFileState();

 private:
  std::shared_ptr<EditorDocument> document() const;
  // Agents' paths that leave the project after ".." and links are refused.
  bool insideProject(const std::string& resolved) const;
  const editor_ui::EditorLocalizations& texts() const;
  base::Future<std::optional<std::string>> ask(CodeEditorDialog dialog);
  base::Future<void> closeAndRelease(std::string path);
  // Says why a file was not opened, and closes the tab that asked for it.
  // The refusal, as the dialog it shows gives it.
  std::string reportOpenFailure(const std::string& path, std::exception_ptr failure);
  void publishNotTextIssue(const std::string& path);
  bool anyTabOpen() const;
  bool characterRule(const quillon::KeyEvent& event);
  void handleTab(bool shift);
  void emitChanged(std::shared_ptr<const std::string> text, const TextChange& change = {}) const;
  void rebuild() const;

  CodeEditorWidgetContext context_;
  AutocompleteController autocomplete_;
  HoverController hover_;
  std::optional<CompletionAnchor> anchor_;
  std::optional<std::string> previewOverride_;
  // What the last sync passed on: a moved caret changes neither the text nor the findings.
  struct SyncedDocument {
    std::weak_ptr<EditorDocument> document;
    LineList lines;
    std::shared_ptr<const analysis::AnalysisResult> result;
    std::optional<std::string> path;
  };
  SyncedDocument synced_;
  // The lines the last completion's line nests under, with the lines they were found in: kept
  // while a typist types on that line, as finding them reads every line above it.
  struct KeptCompletionParents {
    std::weak_ptr<EditorDocument> document;
    LineList lines;
    analysis::CompletionScopeParents parents;
  };
  KeptCompletionParents completionParents_;
  // The hub file whose issues the hub reads from the shown document's analysis.
  std::optional<std::string> publishedKey_;
  app::Debouncer idleCompletion_;
  // Set when the completion analysed off the loop is abandoned; none while none runs.
  std::shared_ptr<std::atomic<bool>> completionAbandoned_;
  CursorBlink cursorBlink_;
  PanAxisLock panAxisLock_;

  InlineAffordanceRegistry affordanceKinds_ = InlineAffordanceRegistry::standard();
  std::shared_ptr<const analysis::AnalysisResult> affordanceCacheResult_;
  // Found a block of lines at a time, as rows are shown: a large document's are not all looked for.
  std::map<int, std::vector<analysis::ValueAffordance>> affordanceCache_;
  std::set<int> affordanceBlocks_;
  std::optional<analysis::ValueAffordance> openAffordance_;

  bool searchOpen_ = false;
  bool replaceRow_ = false;
  std::unique_ptr<EditorSearchBarState> searchBar_;
  std::vector<SearchMatch> searchMatches_;
  int currentMatchIndex_ = -1;
  std::string rememberedQuery_;
  bool goToLineOpen_ = false;

  bool reopeningUnsaved_ = false;
  // The document whose change on disk the open dialog asks about.
  std::shared_ptr<EditorDocument> askingAboutDiskChange_;
  // The listened document's caret and line count at its last change.
  struct CaretSeen {
    DocPosition caret;
    int lines = 0;
    bool operator==(const CaretSeen&) const = default;
  };
  std::optional<CaretSeen> caretSeen_;
  std::shared_ptr<EditorDocument> listened_;
  quillon::ListenerHandle listening_;
  base::Timer modelAnalysisTimer_;
  base::Timer textOutTimer_;
  bool textOutPending_ = false;
  bool textJoining_ = false;
  // Counts the texts passed on at once, so a join that ran meanwhile drops its older text.
  std::uint64_t textPassedOn_ = 0;
  // The file and text the model last answered for: the same text is never sent twice. Its
  // findings join each later analysis of that same text.
  struct ModelReviewed {
    std::string path;
    std::shared_ptr<const std::string> text;
    std::vector<analysis::Diagnostic> findings;
  };
  // The document's analysis with the model's findings for its text, when it has the text the
  // model answered for.
  std::shared_ptr<const analysis::AnalysisResult> withModelFindings(
      const std::shared_ptr<EditorDocument>& doc, std::shared_ptr<const analysis::AnalysisResult> result) const;
  std::optional<ModelReviewed> modelReviewed_;
  // Dropped with the state, so a coroutine that resumes later knows the editor is gone.
  base::Lifetime alive_;
};

}  // namespace tovik::editor
