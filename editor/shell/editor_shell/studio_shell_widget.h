#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "editor/core/editor_state/editor_state_controller.h"
#include "editor/shell/editor_shell/studio_right_panel.h"
#include "quillon/views/stateful_view.h"

namespace tovik::editor {

class EditorProjectState;
class EditorShellController;
class GitSession;
class KeymapController;
class ProjectService;
class StudioShellModel;

// The views of panes whose own parts provide them; a missing one keeps its place and says it
// is not built.
struct StudioShellPanes {
  std::function<quillon::ViewRef(quillon::BuildContext&)> chat;
  // Given the shell's model, for the current file and the open-file and problems callbacks.
  std::function<quillon::ViewRef(quillon::BuildContext&, StudioShellModel&)> preview;
  std::function<quillon::ViewRef(quillon::BuildContext&, StudioShellModel&)> fileTree;
  StudioRightPanelPages rightPanel;
};

// The studio window's working view for the open project: a top bar over the chat, preview and
// right-hand panes, in designer or developer mode, with quick open and the tour drawn on top.
class StudioShellWidget : public quillon::StatefulView {
 public:
  StudioShellWidget(std::shared_ptr<EditorShellController> shellController, EditorProjectState& projectState,
                    ProjectService* projectService, std::shared_ptr<AnalysisNotifier> analysis,
                    std::optional<std::string> paneOrder = std::nullopt, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)),
        shellController(std::move(shellController)),
        projectState(projectState),
        projectService(projectService),
        analysis(std::move(analysis)),
        paneOrder(std::move(paneOrder)) {}

  std::shared_ptr<EditorShellController> shellController;
  EditorProjectState& projectState;
  ProjectService* projectService;
  std::shared_ptr<AnalysisNotifier> analysis;
  std::optional<std::string> paneOrder;
  EditorStateController::FolderPicker pickDirectory;
  StudioShellPanes panes;
  // The key map the hot keys follow, read at every key press; without one the defaults apply.
  std::shared_ptr<const KeymapController> keymap;
  // The query of the route the shell is shown on ("inspector", "prompt").
  std::map<std::string, std::string> routeQuery;
  // Starts a generation for a route's "prompt"; called at most once per shell, with the prompt
  // as it was read. None: the prompt is not acted on.
  std::function<void(const std::string& prompt)> launchPrompt;
  std::function<void()> onBack;
  // Reads a studio interface document by name ("chrome/studio_header"); with it the top bar and
  // the mode bar are those documents over their native views, without it native only.
  std::function<base::Future<std::optional<std::string>>(const std::string&)> loadMarkup;
  // Opens the version history window; without it asking for the history says it is not built.
  std::function<void(quillon::BuildContext&)> openVersionHistory;
  // The cloud corner of the top bar: everything shown in the native bar (`full`), only the
  // builds button and state in the header document's "editor-builds" slot. None: no corner.
  std::function<quillon::ViewRef(bool full)> platformSection;
  // The product's logo at a height: the top bar's "editor-logo" island at 20. None: the bar
  // shows the product's name.
  std::function<quillon::ViewRef(double size)> brandLogo;
  // The product window's dispatcher, offered the top bar's actions that no one here took. None:
  // they are left.
  std::function<bool(quillon::BuildContext& context, const std::string& action)> productAction;
  // Opens the git window; without it the top bar's Git button says git is not built.
  std::function<void(quillon::BuildContext&)> openGit;
  // The git session the shell watches: a project that came without its history (it needs its
  // remote) opens the git window by itself, once per project. None: nothing opens by itself.
  GitSession* gitSession = nullptr;
  // Called once the shell's state exists, with its model (tests and tools drive it).
  std::function<void(StudioShellModel&)> onModelReady;
  // Called when that model goes with the shell.
  std::function<void()> onModelGone;

  std::unique_ptr<quillon::State> createState() const override;
};

}  // namespace tovik::editor
