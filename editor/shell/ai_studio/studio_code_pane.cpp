/*
 * Builds the studio's three working panes, code, problems and preview, and joins them through the
 * shell controller, the diagnostics hub and two shared link objects. Typed text goes from the
 * editor into the shell, whose notification makes the preview pane configure its panel again with
 * the new text. The active document's analysis goes to the plug-in's current one, and changed
 * findings in the hub rebuild the problems list. A row in that list, or an element picked in the
 * preview, travels back through the code link to the editor. The links hold plain pointers that
 * are null while no such view is on screen, so they are tested at the moment of use.
 */
#include "editor/shell/ai_studio/studio_code_pane.h"

#include <utility>
#include <vector>

#include "agents/router/agent_backend_store.h"
#include "analysis/completion/completion_item.h"
#include "analysis/diagnostics/diagnostic_catalog.h"
#include "analysis/diagnostics/tovik_issue.h"
#include "base/async/future.h"
#include "base/async/lifetime.h"
#include "editor/builders/studio_shell_style.h"
#include "editor/core/chrome/chrome_surface.h"
#include "editor/core/parts/studio_parts.h"
#include "editor/core/diagnostics/diagnostics_hub.h"
#include "editor/core/diagnostics/issue_fix_service.h"
#include "editor/core/edit/edit_selection_scope.h"
#include "editor/core/edit/edit_session_scope.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/preview/panel/preview_panel_widget.h"
#include "editor/services/agent_diagnostics_bridge.h"
#include "editor/services/editor_diagnostics_services.h"
#include "editor/services/git/git_service.h"
#include "editor/shell/editor_shell/editor_shell_controller.h"
#include "editor/shell/editor_shell/studio_shell_model.h"
#include "editor/widgets/code_editor/affordances/affordance_editor_layer.h"
#include "editor/widgets/code_editor/affordances/affordance_editors.h"
#include "editor/widgets/code_editor/affordances/autocomplete_overlay.h"
#include "editor/widgets/code_editor/affordances/hover_tooltip.h"
#include "editor/widgets/code_editor/code_editor_content_provider.h"
#include "editor/widgets/code_editor/code_editor_widget.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/open_documents.h"
#include "editor/widgets/code_editor/open_documents_buffers.h"
#include "editor/widgets/code_editor/open_file_state.h"
#include "editor/widgets/code_editor/view/welcome_page.h"
#include "editor/widgets/diagnostics_panel/diagnostics_panel_widget.h"
#include "editor/widgets/tabs/editor_tabs_controller.h"
#include "editor/widgets/tabs/editor_tabs_widget.h"
#include "editor_ui/controls/tovik_color.h"
#include "editor_ui/controls/tovik_color_picker.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "preview_engine/embedded_quillon/surface/guest_texture_registrar.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/transitions/animated_view.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"

namespace tovik::editor {

// Does nothing without an editor on screen. The document store and the tab strip are looked up
// separately, so a view that has only one of them still has that one brought up to date.
void StudioCodeEditorLink::releaseOpenDocument(const std::string& path) const {
  if (!view) return;
  if (OpenDocuments* open = view->openDocuments()) open->discard(path);
  if (EditorTabsController* tabs = view->tabs()) tabs->closeByPath(path);
}

namespace {

// The panel only waits for an action to end; what it answered shows in the hub and the files.
template <class T>
base::Future<void> studioProblemsDone(base::Future<T> action) {
  (void)co_await action;
}

}  // namespace

// The returned actions hold a plain pointer to the diagnostics services, so those services must
// outlive every copy of the actions, including the copies inside a problems panel.
StudioProblemsActions studioProblemsActions(EditorDiagnosticsServices& diagnostics,
                                            std::function<void()> showDesignSystem,
                                            std::function<void()> refreshSavedData) {
  EditorDiagnosticsServices* services = &diagnostics;
  StudioProblemsActions actions;
  actions.fix = [services](const analysis::TovikIssue& issue) {
    return services->issueFixService().fixIssue(issue);
  };
  actions.fixAll = [services](const std::vector<analysis::TovikIssue>& issues) {
    return services->issueFixService().fixAll(issues);
  };
  actions.ignore = [services](const analysis::TovikIssue& issue, const std::string& reason) {
    return services->ignoreIssue(issue, reason);
  };
  // The two callbacks are moved into the action, which then owns them. Either may be empty and is
  // tested before its call.
  actions.reveal = [showDesignSystem = std::move(showDesignSystem),
                    refreshSavedData = std::move(refreshSavedData)](const analysis::TovikIssue& issue) {
    const analysis::DiagnosticSpec* entry = analysis::diagnosticByCode(issue.code);
    // A code that the catalogue does not know, or one whose entry is not marked for reveal,
    // changes nothing on screen.
    if (!entry || !entry->reveal) return;
    if (showDesignSystem) showDesignSystem();
    if (refreshSavedData) refreshSavedData();
  };
  return actions;
}

// The panel's callbacks want a future without a value, while the actions answer with a bool or a
// count, so three of them are wrapped to drop the answer.
void wireStudioProblemsPanel(DiagnosticsPanelWidget& panel, const StudioProblemsActions& actions) {
  // The test comes before the wrapping because a lambda around an empty function would itself look
  // like a set handler, and calling it would throw std::bad_function_call.
  if (actions.fix) {
    panel.onFix = [fix = actions.fix](const analysis::TovikIssue& issue) {
      return studioProblemsDone(fix(issue));
    };
  }
  if (actions.fixAll) {
    panel.onFixAll = [fixAll = actions.fixAll](const std::vector<analysis::TovikIssue>& issues) {
      return studioProblemsDone(fixAll(issues));
    };
  }
  if (actions.ignore) {
    panel.onIgnore = [ignore = actions.ignore](const analysis::TovikIssue& issue, const std::string& reason) {
      return studioProblemsDone(ignore(issue, reason));
    };
  }
  // This one returns nothing and needs no wrapper, so an empty reveal reaches the panel as an
  // empty handler.
  panel.onReveal = actions.reveal;
}

namespace {

// A file key of the hub (relative to the project) as the path the code editor opens.
std::string studioPathOfIssueKey(const EditorShellController& shell, const std::string& key) {
  // Empty and absolute keys pass through unchanged. With the project at "/work/app", the key
  // "lib/a.txt" becomes "/work/app/lib/a.txt"; with no project open it stays "lib/a.txt".
  if (key.empty() || key.front() == '/') return key;
  const std::optional<std::string>& root = shell.projectState().projectPath.value();
  return root && !root->empty() ? *root + "/" + key : key;
}

// Joins two forms of a colour: the picker reports text, while the value editors take a 32-bit
// number.
AffordanceEditors::ColorPickerBuilder studioColorPicker() {
  return [](std::uint32_t start, AffordanceEditors::ColorCallback onChanged,
            AffordanceEditors::ColorCallback onDone, std::function<void()> onCancel) -> quillon::ViewRef {
    auto relay = [](AffordanceEditors::ColorCallback callback) {
      return [callback = std::move(callback)](const std::string& hex) {
        // Text that does not parse as a colour is dropped, so neither the change nor the done
        // callback sees a made-up number.
        if (const std::optional<std::uint32_t> argb = editor_ui::TovikColor::parse(hex)) callback(*argb);
      };
    };
    return std::make_shared<editor_ui::TovikColorPicker>(start, relay(std::move(onChanged)),
                                                         relay(std::move(onDone)), std::move(onCancel));
  };
}

// The completion list keeps its list object while the proposals stay the same, so moving the
// selection scrolls the row into view instead of back to the top.
class StudioCompletionItems {
 public:
  AutocompleteOverlay::Items of(const std::vector<analysis::CompletionItem>& items) {
    // The proposals are compared by value, not by address. An equal list gives back the earlier
    // object, and a different one gets a new object, so a list that an overlay already holds is
    // not altered under it.
    if (!last_ || *last_ != items)
      last_ = std::make_shared<const std::vector<analysis::CompletionItem>>(items);
    return last_;
  }

 private:
  AutocompleteOverlay::Items last_;
};

// The value editors and the completion cache are made once per factory and shared by its later
// calls. Made inside the returned function, the cache would start empty at each request and the
// list object would change every time.
CodeEditorOverlayFactory studioOverlayFactory() {
  auto editors = std::make_shared<AffordanceEditors>();
  editors->colorPicker = studioColorPicker();
  auto completionItems = std::make_shared<StudioCompletionItems>();
  return [editors, completionItems](const CodeEditorOverlayRequest& request) -> quillon::ViewRef {
    CodeEditorWidgetState* editor = request.editor;
    // A null result means that there is no overlay to show; the cases below use it in the same
    // way.
    if (!editor) return nullptr;
    switch (request.kind) {
      case CodeEditorOverlayKind::completion:
        return std::make_shared<AutocompleteOverlay>(
            completionItems->of(editor->autocomplete().items()), editor->autocomplete().selectedIndex(),
            [editor](const analysis::CompletionItem& item) { editor->acceptCompletion(item); });
      case CodeEditorOverlayKind::hover:
        // The request can arrive when there is no hover text, and the optional must hold a value
        // before it is read below.
        if (!editor->hover().info()) return nullptr;
        return std::make_shared<HoverTooltip>(*editor->hover().info());
      case CodeEditorOverlayKind::valueEditor: {
        if (!editor->openAffordance()) return nullptr;
        // A copy, because the callbacks below outlive this call. They go on naming the value the
        // popup was opened for, whatever the editor holds as its open affordance later.
        const analysis::ValueAffordance affordance = *editor->openAffordance();
        quillon::ViewRef popup = editors->buildEditor(
            affordance.kind,
            [editor, affordance](const std::string& text) { editor->applyAffordance(affordance, text); },
            [editor] { editor->dismissAffordanceEditor(); },
            [editor, affordance](const std::string& text) { editor->previewAffordance(affordance, text); },
            affordance.options.value_or(std::vector<std::string>{}), affordance.value);
        // Not every kind has to yield a popup, and without one there is nothing to put in a layer.
        if (!popup) return nullptr;
        // The layer places the popup at the point the request gives. Its own callback and the
        // popup's cancel callback both end in dismissAffordanceEditor, so the two ways out leave
        // the editor in the same state.
        return std::make_shared<AffordanceEditorLayer>(popup, request.topLeft.dx, request.topLeft.dy,
                                                       [editor] { editor->dismissAffordanceEditor(); });
      }
    }
    return nullptr;
  };
}

// The page of an editor with no tab: what to do next, in the studio's colours.
quillon::ViewRef studioWelcomePage(quillon::BuildContext& context) {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  const auto& texts = editor_ui::EditorLocalizations::of(context);
  quillon::FlexConfig column;
  // The column takes just the height of its two texts, which lets Center place the pair in the
  // middle of the page.
  column.mainAxisSize = quillon::MainAxisSize::min;
  column.spacing = 8;
  return quillon::makeView<quillon::ColoredBox>(
      studio_style::color(colors.backgroundPage),
      quillon::makeView<quillon::Center>(quillon::makeView<quillon::Padding>(
          quillon::EdgeInsets::all(24),
          quillon::makeView<quillon::Column>(
              quillon::ViewList{studio_style::label(texts.editorWelcomeTitle(), 15, colors.textPrimary, true),
                                studio_style::paragraph(texts.editorWelcomeHint(), 12, colors.textSecondary)},
              column))));
}

// The interface document of the empty editor, with the native page while it cannot be drawn.
quillon::ViewRef studioEmptyEditor(quillon::BuildContext& context, const StudioMarkupLoader& load) {
  if (!load) return studioWelcomePage(context);
  // Copied into a string that the loader lambda below captures, so the name stays with the surface
  // for as long as it may load.
  const std::string name = WelcomePage::kChromePath;
  auto surface = std::make_shared<ChromeSurface>([load, name] { return load(name); },
                                                 [](quillon::BuildContext& c) { return studioWelcomePage(c); },
                                                 WelcomePage::kSourceName);
  // The surface's own loader is bound to the one page name. This one takes any name, for the
  // documents that the page imports.
  surface->importLoader = load;
  return surface;
}

// Returns null for a view without a tabs controller. The strip's callbacks keep a plain pointer to
// the view, so they may run only while that view lives.
quillon::ViewRef studioTabStrip(quillon::BuildContext& context, CodeEditorView& view) {
  if (!view.tabs()) return nullptr;
  auto strip = std::make_shared<EditorTabsWidget>(view.tabs());
  strip->colors = project::TovikEditorTheme::of(context).colors;
  CodeEditorView* editorView = &view;
  strip->onSelect = [editorView](int index) { editorView->tabs()->setActive(index); };
  strip->onClose = [editorView](int index) {
    // The close runs on by itself; a failed write brings the tab back with its dialog.
    base::Future<void> closing = editorView->editor().requestCloseTab(index);
    (void)closing;
  };
  return strip;
}

// Keeps one code editor on screen and opens the shell's current file in it.
class StudioCodePane : public quillon::StatefulView {
 public:
  StudioCodePane(StudioCodePaneServices services, std::shared_ptr<EditorShellController> shell,
                 DiagnosticsHub* hub, std::shared_ptr<StudioCodeEditorLink> link, StudioCodePaneHooks hooks)
      : services(std::move(services)),
        shell(std::move(shell)),
        hub(hub),
        link(std::move(link)),
        hooks(std::move(hooks)) {}
  StudioCodePaneServices services;
  std::shared_ptr<EditorShellController> shell;
  // May be null: the pane then simply does not listen for changed findings.
  DiagnosticsHub* hub;
  // Shared with the other panes, which read from it whichever editor is on screen. It may be null
  // as well.
  std::shared_ptr<StudioCodeEditorLink> link;
  StudioCodePaneHooks hooks;
  std::unique_ptr<quillon::State> createState() const override;
};

class StudioCodePaneState : public quillon::StateOf<StudioCodePane> {
 public:
  void initState() override {
    // Taken before the listener is added, so that the first build opens this file and a
    // notification that names it again is ignored.
    shownFile_ = view().shell->currentFile();
    shellListener_ = view().shell->addListener([this] { followCurrentFile(); });
    // Every analysis of an open document reaches the hub; the documents' outline follows it.
    if (view().hub) hubListener_ = view().hub->addListener([this] { publishAnalysis(); });
  }

  // The listeners capture this state object. Their handles are let go here so that no notification
  // arrives at a state that has ended.
  void dispose() override {
    shellListener_ = {};
    hubListener_ = {};
    documentListener_ = {};
    if (view().link) view().link->view = nullptr;
  }

  quillon::ViewRef build(quillon::BuildContext&) override {
    // The editor is made on the first build and the same object is returned afterwards, which
    // keeps its tabs and caret through rebuilds. Settings copied into the configuration below are
    // therefore read once, and later changes to them in the view's services do not reach the
    // editor.
    if (editor_) return editor_;
    const StudioCodePaneServices& services = view().services;
    CodeEditorWidgetConfig config;
    // The configuration owns the file system, while its context has only a plain pointer to it, so
    // the two must be set from the same object.
    config.fileSystem = LocalEditorFileSystem::shared();
    // The agents' tab and cursor operations look files up through it.
    config.context.fileSystem = config.fileSystem.get();
    // The project state is captured as a pointer and its path is read at each call, so the root
    // follows when another project is opened.
    EditorProjectState* projectState = services.projectState;
    config.projectState = projectState;
    config.context.diagnosticsHub = view().hub;
    // Writes from the issue fixes and the agents are held to the open project.
    config.context.projectRoot = [projectState] { return projectState->projectPath.value(); };
    config.context.registry = services.analysis.registry;
    // A change of the document or an agent's write reaches the whole project's findings.
    config.context.scheduleSweep = services.scheduleSweep;
    // The getter is captured rather than its result, so the callbacks below look the parts up when
    // they run.
    std::function<StudioParts*()> studioParts = services.studioParts;
    config.context.notifyEditorChanged = [studioParts] { studioParts()->notifyEditorChanged(); };
    config.saveStatus = services.saveStatus;
    // Agents steer this editor (tabs, lines, selections) and read its active document while it
    // lives; the preview's element picker moves the caret through the same path.
    config.parts = studioParts();
    config.onContentProviderReady = [studioParts](std::shared_ptr<EditorContentProvider> provider) {
      studioParts()->openTexts().setValue(std::move(provider));
    };
    // The model's review of the open document, through the chat's back end: only once the person
    // chose a back end and turned the review on in the settings, since it sends the document.
    config.context.analyzeWithModel = [agent = services.agent] {
      // Both settings are read from disk at each request, so switching the review off takes effect
      // without making the editor again. If either is missing or off, the agent is not even asked
      // for, and a null one is passed on.
      const bool allowed = agents::readSavedAgentBackend(agents::defaultAgentBackendPath()).has_value() &&
                           agents::readModelReviewOn(agents::defaultModelReviewPath());
      return AgentDiagnosticsBridge::ask(allowed ? agent() : nullptr);
    };
    config.context.setAnalysis =
        [lastAnalysis = services.lastAnalysis](std::shared_ptr<const analysis::AnalysisResult> result) {
          // The pointers are compared, not the contents: setting the same result object again
          // would only notify the listeners for nothing.
          if (lastAnalysis->value() != result) lastAnalysis->setValue(std::move(result));
        };
    config.analysis.themeCatalog = services.analysis.themeCatalog;
    config.analysis.fontCatalog = services.analysis.fontCatalog;
    config.analysis.assetCatalog = services.analysis.assetCatalog;
    config.analysis.projectKinds = services.analysis.projectKinds;
    // With no current file the path is left unset, which lets the editor start without a tab.
    if (!shownFile_.empty()) config.filePath = shownFile_;
    std::shared_ptr<EditorShellController> shell = view().shell;
    // This is how typed text leaves the editor. The shell stores it with its change, and the
    // preview pane, which listens to the shell, picks up both.
    config.context.onChanged = [shell](const std::shared_ptr<const std::string>& text, const TextChange& change) {
      shell->setFileContent(text, change);
    };
    config.onFileActivated = [this] { publishAnalysis(); };
    config.onActiveFileChanged = [this](const std::string& path) {
      // Recorded before the shell is told. The shell's notification comes back to
      // followCurrentFile, which finds the same name and stops; in the other order it would load
      // the file that the editor has just activated.
      shownFile_ = path;
      publishAnalysis();
      // An empty path, as when no tab is left, does not clear the shell's current file. The
      // comparison stops the round trip when the shell was the one that asked for this file.
      if (!path.empty() && view().shell->currentFile() != path) view().shell->setCurrentFile(path);
    };
    config.context.onFindInFiles = view().hooks.onFindInFiles;
    config.onProblemsTap = view().hooks.onProblemsTap;
    config.onSaveFailed = view().hooks.onSaveFailed;
    config.welcomePage = [load = services.loadMarkup](quillon::BuildContext&) {
      return quillon::makeView<WelcomePage>([load](quillon::BuildContext& c) { return studioEmptyEditor(c, load); });
    };
    // Called once here, so this editor has its own completion cache for as long as it lives.
    config.overlayFactory = studioOverlayFactory();
    config.tabsBar = studioTabStrip;
    // Git operations write the open documents first and reload what they changed on disk.
    config.onDocumentsReady = [gitService = services.gitService](OpenDocuments& open,
                                                                 base::LifetimeToken editorAlive) {
      gitService().attachBuffers(openDocumentsBuffers(open, std::move(editorAlive)));
    };
    // Until this runs editorView_ is null, and both publishAnalysis and followCurrentFile return
    // early. The link is filled at the same moment, which is when the other panes can begin to
    // reach the editor.
    config.onViewCreated = [this](CodeEditorView& editorView) {
      editorView_ = &editorView;
      if (view().link) view().link->view = &editorView;
    };
    editor_ = std::make_shared<CodeEditorWidget>(std::move(config));
    return editor_;
  }

 private:
  // The active document's last analysis as the plug-in's current one, which the outline
  // element of the studio's documents shows. The document's own notifications carry each
  // analysis; the hub tells only of changed findings, so a clean document would never reach it.
  void publishAnalysis() {
    // Callbacks can arrive before the editor has made its view.
    if (!editorView_) return;
    std::shared_ptr<const analysis::AnalysisResult> result;
    std::shared_ptr<OpenFileState> file = editorView_->activeFile();
    // A file without a path counts as no document, so its analysis is not published.
    std::shared_ptr<EditorDocument> document = file && !file->path.empty() ? file->document : nullptr;
    // The listener moves only when the active document is another one. Since this method is itself
    // that listener, adding it again on each call would renew the subscription in the middle of a
    // notification.
    if (document != followedDocument_.lock()) {
      // The old subscription ends first, so a document that is no longer active cannot cause
      // further publishing.
      documentListener_ = {};
      followedDocument_ = document;
      if (document) documentListener_ = document->addListener([this] { publishAnalysis(); });
    }
    // Without a document the result stays null, and publishing that null clears the outline of the
    // file that was shown before.
    if (document) result = document->analysisResult();
    // Only a new analysis of the document replaces the current one, which may carry a model's
    // findings besides.
    if (result == publishedResult_ && document == publishedDocument_.lock()) return;
    // The document is remembered along with the result because two documents may both have no
    // analysis yet: a switch between them gives null twice, and the result alone would not show
    // that anything changed.
    publishedResult_ = result;
    publishedDocument_ = document;
    AnalysisNotifier& current = *view().services.lastAnalysis;
    if (current.value() != result) current.setValue(result);
  }

  // What this pane published last, which can differ from the plug-in's current analysis, since the
  // editor's setAnalysis callback writes there too.
  std::shared_ptr<const analysis::AnalysisResult> publishedResult_;
  // Weak, so that remembering a document does not keep it alive after its tab is closed.
  std::weak_ptr<EditorDocument> publishedDocument_;

  void followCurrentFile() {
    const std::string& file = view().shell->currentFile();
    // The middle test stops the echo of a change that began in the editor, where
    // onActiveFileChanged has already stored the same name.
    if (file.empty() || file == shownFile_ || !editorView_) return;
    // Stored before the load begins, so a further notification for the same file while it is
    // loading does not start a second load.
    shownFile_ = file;
    loading_ = editorView_->editor().loadFile(file);
  }

  // Set once by build; a non-null value is what tells later builds to reuse it.
  quillon::ViewRef editor_;
  CodeEditorView* editorView_ = nullptr;
  // The file last asked for by the shell or last activated in the editor. Both directions compare
  // against it, which keeps the two from answering each other without end.
  std::string shownFile_;
  base::Future<std::optional<std::string>> loading_;
  quillon::ListenerHandle shellListener_;
  quillon::ListenerHandle hubListener_;
  std::weak_ptr<EditorDocument> followedDocument_;
  quillon::ListenerHandle documentListener_;
};

std::unique_ptr<quillon::State> StudioCodePane::createState() const {
  return std::make_unique<StudioCodePaneState>();
}

// The problems list, rebuilt whenever the hub changes.
class StudioProblemsPane : public quillon::StatefulView {
 public:
  StudioProblemsPane(std::shared_ptr<EditorShellController> shell, DiagnosticsHub& hub,
                     std::function<void()> close, StudioProblemsActions actions,
                     std::shared_ptr<StudioCodeEditorLink> link)
      : shell(std::move(shell)),
        hub(hub),
        close(std::move(close)),
        actions(std::move(actions)),
        link(std::move(link)) {}
  std::shared_ptr<EditorShellController> shell;
  // A reference, so the hub has to outlive the pane; the code pane takes a pointer instead,
  // because there the hub is optional.
  DiagnosticsHub& hub;
  std::function<void()> close;
  StudioProblemsActions actions;
  std::shared_ptr<StudioCodeEditorLink> link;
  std::unique_ptr<quillon::State> createState() const override;
};

class StudioProblemsPaneState : public quillon::StateOf<StudioProblemsPane> {
 public:
  void initState() override {
    // The empty change is enough: the state keeps no copy of the issues, and the rebuild reads
    // them from the hub again.
    hubListener_ = view().hub.addListener([this] { setState([] {}); });
  }
  void dispose() override { hubListener_ = {}; }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    auto panel = std::make_shared<DiagnosticsPanelWidget>(view().hub.all());
    // Without localizations in the tree the panel keeps its own default locale. With them there
    // are two outcomes, Russian or, for any other language, English.
    if (const editor_ui::EditorLocalizations* texts = editor_ui::EditorLocalizations::maybeOf(context))
      panel->locale = texts->isRussian() ? "ru" : "en";
    std::shared_ptr<EditorShellController> shell = view().shell;
    std::shared_ptr<StudioCodeEditorLink> link = view().link;
    // The callback captures the shell and the link themselves rather than this state, so it does
    // not depend on the state still being there.
    panel->onOpen = [shell, link](const analysis::TovikIssue& issue) {
      const std::string path = studioPathOfIssueKey(*shell, issue.key);
      // The editor on screen opens it at the line and then makes it the shell's current file.
      if (link && link->view) {
        (void)link->view->editor().openFileAtLine(path, static_cast<int>(issue.range.start.line) + 1);
      } else {
        // With no editor on screen only the file can be passed on. A code pane started later reads
        // it from the shell in initState and opens it.
        shell->setCurrentFile(path);
      }
    };
    panel->onClose = view().close;
    wireStudioProblemsPanel(*panel, view().actions);
    return panel;
  }

 private:
  quillon::ListenerHandle hubListener_;
};

std::unique_ptr<quillon::State> StudioProblemsPane::createState() const {
  return std::make_unique<StudioProblemsPaneState>();
}

}  // namespace

void dressStudioPreviewPanel(
    PreviewPanelWidget& panel,
    std::function<base::Future<std::optional<std::string>>(const std::string& name)> loadMarkup) {
  panel.studioChrome = true;
  panel.loadMarkup = std::move(loadMarkup);
}

// The builder runs again at each notification of the shell, so an edit or a change of file
// configures a new panel object from the shell's present state. The model is kept as a plain
// pointer and must outlive the returned view.
quillon::ViewRef studioPreviewPane(StudioPreviewPaneServices services,
                                   std::shared_ptr<EditorShellController> shell, DiagnosticsHub* hub,
                                   StudioShellModel& model, SaveDialog saveDialog,
                                   GuestInspectorBus* inspectorBus,
                                   std::shared_ptr<StudioPreviewLink> previewLink,
                                   std::shared_ptr<StudioCodeEditorLink> codeLink) {
  StudioShellModel* shellModel = &model;
  EditorShellController* controller = shell.get();
  // Worked out here and not in the builder, so a shell notification does not refresh it. After a
  // change of the right-hand tab this function has to be called again for the panel to learn of
  // it.
  const bool inspectorOpen = model.rightTab() == RightTab::layers || model.rightTab() == RightTab::properties;
  return quillon::makeView<quillon::AnimatedBuilder>(
      shell,
      [services = std::move(services), controller, hub, shellModel, saveDialog, inspectorBus, inspectorOpen,
       previewLink, codeLink](quillon::BuildContext& context, const quillon::ViewRef&) -> quillon::ViewRef {
        auto panel = std::make_shared<PreviewPanelWidget>();
        // The text and the change that led to it are read in the same build, so that the panel
        // gets a matching pair.
        panel->content = controller->sharedFileContent();
        panel->contentChange = controller->fileContentChange();
        // The wait starts over with each edit: edits at 0, 50 and 100 ms lead to one render, about
        // 220 ms after the first.
        panel->debounceMs = kStudioPreviewDebounce;
        if (!controller->currentFile().empty()) panel->filePath = controller->currentFile();
        panel->fileSystem = LocalEditorFileSystem::shared();
        panel->projectService = services.projectService;
        panel->projectState = services.projectState;
        panel->diagnosticsHub = hub;
        // The agents' preview tools and the editor's element picker reach the panel through it.
        panel->parts = services.studioParts();
        panel->textures = preview_engine::guestTextureRegistrar();
        dressStudioPreviewPanel(*panel, services.loadMarkup);
        // A picked element opens its file at its line in the code editor on screen.
        panel->onOpenSource = [shellModel, codeLink](const std::string& path, std::int64_t line) {
          if (codeLink && codeLink->view) {
            (void)codeLink->view->editor().openFileAtLine(path,
                                                          static_cast<int>(std::max<std::int64_t>(line, 1)));
          } else {
            // Without an editor on screen the model is asked to bring the file up in the code
            // page, and the line is not passed on.
            shellModel->openFileInCode(path);
          }
        };
        panel->onShowProblems = [shellModel] { shellModel->showProblems(); };
        // The panel's messages (a saved screenshot, a failed one) as the shell's snack bar.
        panel->showSnackBar = [shellModel](const std::string& message) { shellModel->showNotice(message); };
        panel->saveDialog = saveDialog;
        panel->inspectorBus = inspectorBus;
        // Read without depending on it: the panel need not rebuild with every selection.
        const auto* selection = context.getInheritedViewOfExactType<
            quillon::InheritedNotifierView<EditSelectionController, EditSelectionScope>>();
        // Null when no selection scope lies above this pane; the session below is treated the same
        // way.
        panel->editSelection = selection ? selection->notifier.get() : nullptr;
        const auto* session = context.getInheritedViewOfExactType<
            quillon::InheritedNotifierView<EditSessionController, EditSessionScope>>();
        panel->editSession = session ? session->notifier.get() : nullptr;
        panel->inspectorOpen = inspectorOpen;
        if (previewLink) {
          // The panel reports its own state object as it starts, which is how holders of the link
          // find the panel that is on screen.
          panel->attach = [previewLink](PreviewPanelWidgetState& state) { previewLink->panel = &state; };
          // A panel going after its successor started leaves the successor linked.
          panel->detach = [previewLink](PreviewPanelWidgetState& state) {
            if (previewLink->panel == &state) previewLink->panel = nullptr;
          };
        }
        return panel;
      });
}

quillon::ViewRef studioCodeEditorPane(StudioCodePaneServices services,
                                      std::shared_ptr<EditorShellController> shell, DiagnosticsHub* hub,
                                      std::shared_ptr<StudioCodeEditorLink> link, StudioCodePaneHooks hooks) {
  // The pane's class is private to this source, so callers hold it only as a general view. Its
  // editor is made later, at the first build.
  return std::make_shared<StudioCodePane>(std::move(services), std::move(shell), hub, std::move(link),
                                          std::move(hooks));
}

quillon::ViewRef studioProblemsPane(std::shared_ptr<EditorShellController> shell, DiagnosticsHub& hub,
                                    std::function<void()> close, StudioProblemsActions actions,
                                    std::shared_ptr<StudioCodeEditorLink> link) {
  // The hub is passed on by reference and is not owned by the returned view.
  return std::make_shared<StudioProblemsPane>(std::move(shell), hub, std::move(close), std::move(actions),
                                              std::move(link));
}

}  // namespace tovik::editor
