#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "editor/core/fs/screenshot_saver.h"
#include "quillon/views/view.h"

namespace tovik::analysis {
struct TovikIssue;
}

namespace tovik::editor {

class TovikEditorPlugin;

class CodeEditorView;
class DiagnosticsHub;
class DiagnosticsPanelWidget;
class EditorDiagnosticsServices;
class EditorShellController;
class GuestInspectorBus;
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
};

// The shell's code page: the code editor over the open project with its completion list, hover
// help, value popups, colour picker and tab strip, following the shell's current file; with no
// tab open it shows the studio's welcome page.
quillon::ViewRef studioCodeEditorPane(TovikEditorPlugin& plugin, std::shared_ptr<EditorShellController> shell,
                                      DiagnosticsHub* hub, std::shared_ptr<StudioCodeEditorLink> link,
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

// The preview pane: the open project running in the guest with the current file's unsaved text;
// a picked element or an issue opens its source in the code page; `saveDialog` asks where a
// screenshot goes. The panel serves `inspectorBus` and polls the guest's tree while the layers or
// inspector page is chosen.
quillon::ViewRef studioPreviewPane(TovikEditorPlugin& plugin, std::shared_ptr<EditorShellController> shell,
                                   DiagnosticsHub* hub, StudioShellModel& model,
                                   SaveDialog saveDialog = nullptr, GuestInspectorBus* inspectorBus = nullptr,
                                   std::shared_ptr<StudioPreviewLink> previewLink = nullptr,
                                   std::shared_ptr<StudioCodeEditorLink> codeLink = nullptr);

}  // namespace tovik::editor
