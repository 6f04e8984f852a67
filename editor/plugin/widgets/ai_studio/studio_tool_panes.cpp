/*
 * Builds the view for the tool chosen under the code editor, with one helper for each tool and an
 * empty box for none. The search panel and the outline hold a shared link and read its view at the
 * moment of the click, so they act on whichever editor is on screen then. The terminal view is
 * made anew on each build over an emulator that comes from the session. The project path and the
 * analysis come from the plug-in singleton.
 */
#include "editor/plugin/widgets/ai_studio/studio_tool_panes.h"

#include <utility>

#include "analysis/parser/analysis_result.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/host/tovik_editor_plugin.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/plugin/widgets/ai_studio/studio_code_pane.h"
#include "editor/plugin/widgets/ai_studio/studio_terminal_session.h"
#include "editor/plugin/widgets/editor_shell/editor_state_controller.h"
#include "editor/plugin/widgets/editor_shell/studio_right_panel.h"
#include "editor/plugin/widgets/editor_shell/studio_shell_model.h"
#include "editor/plugin/widgets/editor_shell/studio_shell_style.h"
#include "editor/widgets/code_editor/code_editor_widget.h"
#include "editor/widgets/code_editor/code_editor_widget_state.h"
#include "editor/widgets/file_outline/file_outline_widget.h"
#include "editor/widgets/search_results/search_results_widget.h"
#include "editor/widgets/terminal/tovik_terminal_view.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/value_listenable_builder.h"

namespace tovik::editor {
namespace {

// Opens `path` at the 1-based `line` in the code editor on screen, else through the shell.
void studioRevealLine(const std::shared_ptr<StudioCodeEditorLink>& link, StudioShellModel* model,
                      const std::string& path, int line) {
  // The editor is preferred because it can go to the line; the shell route passes only the path,
  // so the line is lost. With neither, the call does nothing.
  if (link && link->view) {
    (void)link->view->editor().openFileAtLine(path, line);
  } else if (model) {
    model->openFileInCode(path);
  }
}

quillon::ViewRef studioFindInFiles(quillon::BuildContext& context, std::function<void()> close,
                                   std::shared_ptr<StudioCodeEditorLink> link, StudioShellModel* model) {
  // A missing path and an empty one both become nullopt below, so the panel sees a single form of
  // "no project".
  const std::optional<std::string>& root = TovikEditorPlugin::instance().projectState().projectPath.value();
  auto panel = std::make_shared<SearchResultsWidget>(root && !root->empty() ? root : std::nullopt,
                                                     LocalEditorFileSystem::shared());
  // With no localizations above this context, the panel keeps its own default locale.
  if (const auto* texts = editor_ui::EditorLocalizations::maybeOf(context))
    panel->locale = texts->isRussian() ? "ru" : "en";
  panel->onResultSelected = [link, model](const std::string& path, int line) {
    studioRevealLine(link, model, path, line + 1);
  };
  panel->onClose = std::move(close);
  return panel;
}

quillon::ViewRef studioOutline(std::shared_ptr<StudioCodeEditorLink> link) {
  const std::shared_ptr<AnalysisNotifier>& analysis = TovikEditorPlugin::instance().lastAnalysis();
  using Result = std::shared_ptr<const analysis::AnalysisResult>;
  // The builder runs again for each new analysis value. Capturing the link by value keeps the
  // shared object alive for later taps.
  return quillon::makeView<quillon::ValueListenableBuilder<Result>>(
      analysis, [link](quillon::BuildContext& context, const Result& result) -> quillon::ViewRef {
        auto outline = std::make_shared<FileOutlineWidget>(result);
        outline->colors = project::TovikEditorTheme::of(context).colors;
        // Moves within the file the editor already has open; unlike a search hit, it has no
        // fallback when no editor is on screen.
        outline->onLineTap = [link](int line) {
          if (link && link->view) link->view->editor().goToLine(line + 1);
        };
        return outline;
      });
}

quillon::ViewRef studioTerminal(quillon::BuildContext& context,
                                const std::shared_ptr<StudioTerminalSession>& session) {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  // Asking the session for its terminal may start the shell, so merely building this pane can have
  // that effect.
  std::shared_ptr<TerminalEmulator> terminal =
      session ? session->terminal(TovikEditorPlugin::instance().projectState().projectPath.value()) : nullptr;
  if (!terminal) {
    const auto& texts = editor_ui::EditorLocalizations::of(context);
    // The session's own error comes first; the general text covers a missing session or one that
    // recorded no error.
    const std::string reason = session && session->error() ? *session->error() : texts.notBuiltYet();
    return quillon::makeView<quillon::Center>(
        studio_style::paragraph(texts.terminalFailed() + reason, 12, colors.textMuted));
  }
  auto view = std::make_shared<TovikTerminalView>(terminal);
  view->colors = colors;
  return view;
}

}  // namespace

quillon::ViewRef studioToolPaneView(quillon::BuildContext& context, StudioToolPane tool,
                                    std::function<void()> close, std::shared_ptr<StudioCodeEditorLink> link,
                                    StudioShellModel* model,
                                    std::shared_ptr<StudioTerminalSession> terminal) {
  // Only find in files receives `close`; the other tools' views have no close callback from here.
  switch (tool) {
    case StudioToolPane::findInFiles:
      return studioFindInFiles(context, std::move(close), std::move(link), model);
    case StudioToolPane::terminal:
      return studioTerminal(context, terminal);
    case StudioToolPane::outline:
      return studioOutline(std::move(link));
    case StudioToolPane::none:
      break;
  }
  return quillon::SizedBox::shrink();
}

}  // namespace tovik::editor
