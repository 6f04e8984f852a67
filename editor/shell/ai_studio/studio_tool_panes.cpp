/*
 * Builds the find-in-files, outline and terminal views for the studio shell. Find and outline
 * reach the code editor through a shared StudioCodeEditorLink, whose view pointer is read at the
 * moment of use, since the editor may come and go. The outline is stateful: each build re-reads
 * the active document and moves its listeners there, and those listeners trigger the next build.
 * The terminal pane holds no session itself; it shows the emulator of a session passed in and
 * sends the measured cell size back to it after the frame.
 */
#include "editor/shell/ai_studio/studio_tool_panes.h"

#include "quillon/views/binding.h"
#include "quillon/views/layout_builder.h"

#include <utility>

#include "editor/builders/studio_shell_style.h"
#include "editor/core/diagnostics/diagnostics_hub.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/shell/ai_studio/studio_code_pane.h"
#include "editor/shell/ai_studio/studio_terminal_session.h"
#include "editor/shell/editor_shell/studio_shell_model.h"
#include "editor/widgets/code_editor/code_editor_widget.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/open_file_state.h"
#include "editor/widgets/file_outline/file_outline_widget.h"
#include "editor/widgets/search_results/search_results_widget.h"
#include "editor/widgets/tabs/editor_tabs_controller.h"
#include "editor/widgets/terminal/tovik_terminal_view.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/views/keyed_subtree.h"
#include "quillon/views/layout_views.h"

namespace tovik::editor {
namespace {

// Opens `path` at the 1-based `line` in the code editor on screen, else through the shell.
void studioRevealLine(const std::shared_ptr<StudioCodeEditorLink>& link, StudioShellModel* model,
                      const std::string& path, int line) {
  // With an editor on screen the file opens at the line there.
  if (link && link->view) {
    (void)link->view->editor().openFileAtLine(path, line);
  } else if (model) {
    // This path carries no line, so the file opens without moving to the hit.
    model->openFileInCode(path);
  }
}

// Follows the active document of the code editor on screen and its analysis.
class StudioOutlinePane : public quillon::StatefulView {
 public:
  StudioOutlinePane(std::shared_ptr<StudioCodeEditorLink> link, DiagnosticsHub& hub) : link(std::move(link)), hub(hub) {}
  std::shared_ptr<StudioCodeEditorLink> link;
  DiagnosticsHub& hub;
  std::unique_ptr<quillon::State> createState() const override;
};

class StudioOutlinePaneState : public quillon::StateOf<StudioOutlinePane> {
 public:
  // The hub is fixed for this state, so one subscription lasts until dispose; the tabs and
  // document listeners are set later by follow(), because the editor can change between builds.
  void initState() override {
    // Every analysis of an open document is published to the hub.
    hubListener_ = view().hub.addListener([this] { rebuild(); });
  }
  void dispose() override {
    // The callbacks capture this, so the handles are replaced by empty ones before the state goes
    // away.
    hubListener_ = {};
    tabsListener_ = {};
    documentListener_ = {};
  }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    std::shared_ptr<const analysis::AnalysisResult> result;
    CodeEditorView* editor = view().link ? view().link->view : nullptr;
    // Runs on each build, so a switched tab or a new editor is picked up by the same rebuild that
    // its listener asked for.
    follow(editor);
    // The result stays null without an editor, without an active file or for a file with no path;
    // the outline widget is still built then.
    if (editor)
      if (std::shared_ptr<OpenFileState> file = editor->activeFile(); file && !file->path.empty())
        result = file->document->analysisResult();
    auto outline = std::make_shared<FileOutlineWidget>(result);
    outline->colors = project::TovikEditorTheme::of(context).colors;
    std::shared_ptr<StudioCodeEditorLink> link = view().link;
    outline->onLineTap = [link](int line) {
      if (link && link->view) link->view->editor().goToLine(line + 1);
    };
    return outline;
  }

 private:
  void rebuild() {
    // A listener can fire while the state is not mounted, when there is no element to rebuild.
    if (mounted()) setState();
  }

  // Listens to the tabs and the active document of the editor on screen.
  void follow(CodeEditorView* editor) {
    EditorTabsController* tabs = editor ? editor->tabs() : nullptr;
    // build() calls this each time, so it subscribes again just when the controller differs; with
    // no editor the handle becomes empty.
    if (tabs != tabs_) {
      tabs_ = tabs;
      tabsListener_ = tabs ? tabs->addListener([this] { rebuild(); }) : quillon::ListenerHandle{};
    }
    std::shared_ptr<EditorDocument> document;
    if (editor)
      if (std::shared_ptr<OpenFileState> file = editor->activeFile()) document = file->document;
    // An expired document locks to null, so a new document never passes for an old one that lived
    // at the same address.
    if (document != document_.lock()) {
      document_ = document;
      documentListener_ = document ? document->addListener([this] { rebuild(); }) : quillon::ListenerHandle{};
    }
  }

  quillon::ListenerHandle hubListener_;
  quillon::ListenerHandle tabsListener_;
  quillon::ListenerHandle documentListener_;
  // Kept to tell one controller from another; it is compared, not dereferenced.
  EditorTabsController* tabs_ = nullptr;
  // Weak, so the outline does not keep a closed document alive.
  std::weak_ptr<EditorDocument> document_;
};

std::unique_ptr<quillon::State> StudioOutlinePane::createState() const {
  return std::make_unique<StudioOutlinePaneState>();
}

}  // namespace

quillon::ViewRef studioFindInFilesPane(quillon::BuildContext& context, const EditorProjectState& projectState,
                                       std::function<void()> close,
                                       std::shared_ptr<StudioCodeEditorLink> link, StudioShellModel* model) {
  const std::optional<std::string>& root = projectState.projectPath.value();
  // A missing path and an empty one both mean no open project, and the panel gets nullopt for
  // either.
  auto panel = std::make_shared<SearchResultsWidget>(root && !root->empty() ? root : std::nullopt,
                                                     LocalEditorFileSystem::shared());
  // Without localizations in the context the panel keeps its own default locale.
  if (const editor_ui::EditorLocalizations* texts = editor_ui::EditorLocalizations::maybeOf(context))
    panel->locale = texts->isRussian() ? "ru" : "en";
  panel->onResultSelected = [link, model](const std::string& path, int line) {
    studioRevealLine(link, model, path, line + 1);
  };
  panel->onClose = std::move(close);
  return panel;
}

quillon::ViewRef studioOutlinePane(std::shared_ptr<StudioCodeEditorLink> link, DiagnosticsHub& hub) {
  return std::make_shared<StudioOutlinePane>(std::move(link), hub);
}

quillon::ViewRef studioTerminalPane(quillon::BuildContext& context, const EditorProjectState& projectState,
                                    const std::shared_ptr<StudioTerminalSession>& session) {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  // Asking for the terminal may start the shell, so building this pane is what launches it.
  std::shared_ptr<TerminalEmulator> terminal =
      session ? session->terminal(projectState.projectPath.value()) : nullptr;
  if (!terminal) {
    const auto& texts = editor_ui::EditorLocalizations::of(context);
    // The session's own error comes first; the general text covers a missing session or one that
    // gave no error.
    const std::string reason = session && session->error() ? *session->error() : texts.notBuiltYet();
    return quillon::makeView<quillon::Center>(studio_style::paragraph(texts.terminalFailed(reason), 12, colors.textMuted));
  }
  auto view = std::make_shared<TovikTerminalView>(terminal);
  view->colors = colors;
  // The strip opens the terminal to be typed in.
  view->autofocus = true;
  // The layout callback can outlive the session, so it holds it weakly and does nothing once it is
  // gone.
  std::weak_ptr<StudioTerminalSession> weak = session;
  auto sized = quillon::makeView<quillon::LayoutBuilder>(
      [view, weak](quillon::BuildContext&, const quillon::BoxConstraints& constraints) -> quillon::ViewRef {
        // Padding is taken off both sides and the cast drops a partial cell. If padding were 8 and
        // a cell 9 wide, a width of 200 would leave 184, which gives 20 columns.
        const double pad = 2 * TovikTerminalView::kPadding;
        const int columns = static_cast<int>((constraints.maxWidth - pad) / TovikTerminalView::kCellWidth);
        const int rows = static_cast<int>((constraints.maxHeight - pad) / TovikTerminalView::kCellHeight);
        // After the frame: the layout must not change what it lays out.
        auto resize = [weak, rows, columns] {
          if (auto living = weak.lock()) living->resize(rows, columns);
        };
        if (auto* binding = quillon::WidgetsQuillonBinding::instance()) {
          binding->scheduler().addPostFrameCallback([resize](quillon::FrameDuration) { resize(); });
        } else {
          // Without a binding there is no frame to wait for, so the size is applied at once.
          resize();
        }
        return view;
      });
  // The constant key gives the terminal subtree the same identity from build to build.
  return quillon::makeView<quillon::KeyedSubtree>(sized, quillon::makeValueKey(std::string("studio-terminal")));
}

}  // namespace tovik::editor
