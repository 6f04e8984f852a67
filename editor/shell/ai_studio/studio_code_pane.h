#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "editor/core/fs/screenshot_saver.h"
#include "editor/shell/ai_studio/studio_markup_loader.h"
#include "editor/core/editor_state/editor_state_controller.h"
#include "editor/widgets/code_editor/analysis_providers.h"
#include "quillon/views/view.h"

namespace tovik::analysis {
struct TovikIssue;
}

namespace tovik::agents {
class AgentInterface;
}

namespace tovik::editor {

class CodeEditorView;
class DiagnosticsHub;
class DiagnosticsPanelWidget;
class EditorDiagnosticsServices;
class EditorProjectState;
class EditorSaveStatus;
class EditorShellController;
class StudioParts;
class GitService;
class GuestInspectorBus;
class ProjectService;
class PreviewPanelWidget;
class PreviewPanelWidgetState;
class StudioShellModel;

// Where the shell's panes reach the code editor that is on screen (none while it is not).
struct StudioCodeEditorLink {
  CodeEditorView* view = nullptr;
  // Drops the open document of a deleted or replaced file without writing it, and closes its tab.
  void releaseOpenDocument(const std::string& path) const;
};

// What the code page asks of the shell: find in files (Control+Shift+F, the quick-open command)
// and the status bar's problem counts.
struct StudioCodePaneHooks {
  std::function<void()> onFindInFiles;
  std::function<void()> onProblemsTap;
  std::function<void(const std::string& message)> onSaveFailed;
};

// What the code page's editor uses of the editor's services. The tool service, the agent and the
// git service are read when the editor is made, since they may come after the shell.
struct StudioCodePaneServices {
  EditorProjectState* projectState = nullptr;
  // The active document's latest analysis, which the editor writes.
  std::shared_ptr<AnalysisNotifier> lastAnalysis;
  std::shared_ptr<EditorSaveStatus> saveStatus;
  // The vocabulary, catalogues and project kinds each analysis reads.
  AnalysisProviders analysis;
  // Has the whole project's findings swept again.
  std::function<void()> scheduleSweep;
  std::function<StudioParts*()> studioParts;
  std::function<std::shared_ptr<agents::AgentInterface>()> agent;
  std::function<GitService&()> gitService;
  // The empty editor's page is an interface document read through it; the native page stands in.
  StudioMarkupLoader loadMarkup;
};

// The shell's code page: the code editor over the open project with its completion list, hover
// help, value popups, colour picker and tab strip, following the shell's current file; with no
// tab open it shows the studio's welcome page.
quillon::ViewRef studioCodeEditorPane(StudioCodePaneServices services,
                                      std::shared_ptr<EditorShellController> shell, DiagnosticsHub* hub,
                                      std::shared_ptr<StudioCodeEditorLink> link,
                                      StudioCodePaneHooks hooks = {});

// What the problems list's buttons do: fix one issue, fix all, ignore with a reason, and show the
// data an issue is about.
struct StudioProblemsActions {
  std::function<base::Future<bool>(const analysis::TovikIssue&)> fix;
  std::function<base::Future<int>(const std::vector<analysis::TovikIssue>&)> fixAll;
  std::function<base::Future<bool>(const analysis::TovikIssue&, const std::string& reason)> ignore;
  std::function<void(const analysis::TovikIssue&)> reveal;
};

// The issue fixes and the ignore step of `diagnostics`; a reveal shows the design-system page
// for an issue whose code is about saved data, and has the preview's saved data read again.
StudioProblemsActions studioProblemsActions(EditorDiagnosticsServices& diagnostics,
                                            std::function<void()> showDesignSystem,
                                            std::function<void()> refreshSavedData = nullptr);
// Hands the actions to the panel's Fix, Fix all, Ignore and Data buttons.
void wireStudioProblemsPanel(DiagnosticsPanelWidget& panel, const StudioProblemsActions& actions);

// The problems list under the code editor: the hub's issues, a row opening its file in the code
// page at the issue's line.
quillon::ViewRef studioProblemsPane(std::shared_ptr<EditorShellController> shell, DiagnosticsHub& hub,
                                    std::function<void()> close, StudioProblemsActions actions,
                                    std::shared_ptr<StudioCodeEditorLink> link = nullptr);

// Where the studio's state report reads the preview panel on screen (none while it is not).
struct StudioPreviewLink {
  PreviewPanelWidgetState* panel = nullptr;
};

// Quiet time after the last edit before the preview renders again.
inline constexpr std::chrono::milliseconds kStudioPreviewDebounce{120};

// The studio's look of a preview panel: the device framed on the canvas, the live and edit
// switch, and the toolbar drawn from the interface document that `loadMarkup` reads.
void dressStudioPreviewPanel(
    PreviewPanelWidget& panel,
    std::function<base::Future<std::optional<std::string>>(const std::string& name)> loadMarkup);

// What the preview pane uses of the editor's services.
struct StudioPreviewPaneServices {
  ProjectService* projectService = nullptr;
  EditorProjectState* projectState = nullptr;
  // The preview registers its session there, which the agents' tools and the element picker read.
  std::function<StudioParts*()> studioParts;
  StudioMarkupLoader loadMarkup;
};

// The preview pane: the open project running in the guest with the current file's unsaved text;
// a picked element or an issue opens its source in the code page; `saveDialog` asks where a
// screenshot goes. The panel serves `inspectorBus` and polls the guest's tree while the layers or
// inspector page is chosen.
quillon::ViewRef studioPreviewPane(StudioPreviewPaneServices services,
                                   std::shared_ptr<EditorShellController> shell, DiagnosticsHub* hub,
                                   StudioShellModel& model, SaveDialog saveDialog = nullptr,
                                   GuestInspectorBus* inspectorBus = nullptr,
                                   std::shared_ptr<StudioPreviewLink> previewLink = nullptr,
                                   std::shared_ptr<StudioCodeEditorLink> codeLink = nullptr);

}  // namespace tovik::editor
