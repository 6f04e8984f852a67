#pragma once

#include <functional>
#include <memory>
#include <string>

#include "quillon/views/view.h"

namespace tovik::editor {

class CodeEditorView;
class DiagnosticsHub;
class EditorShellController;
class StudioShellModel;

// Where the shell's panes reach the code editor that is on screen (none while it is not).
struct StudioCodeEditorLink {
  CodeEditorView* view = nullptr;
  // Drops the open document of a deleted or replaced file without writing it, and closes its tab.
  void releaseOpenDocument(const std::string& path) const;
};

// The shell's code page: the code editor over the open project with its completion list, hover
// help, value popups, colour picker and tab strip, following the shell's current file.
quillon::ViewRef studioCodeEditorPane(std::shared_ptr<EditorShellController> shell, DiagnosticsHub* hub,
                                      std::shared_ptr<StudioCodeEditorLink> link);

// The problems list under the code editor: the hub's issues, a row opening its file in the code page.
quillon::ViewRef studioProblemsPane(std::shared_ptr<EditorShellController> shell, DiagnosticsHub& hub,
                                    std::function<void()> close);

// The preview pane: the open project running in the guest with the current file's unsaved text;
// a picked element or an issue opens its source in the code page.
quillon::ViewRef studioPreviewPane(std::shared_ptr<EditorShellController> shell, DiagnosticsHub* hub,
                                   StudioShellModel& model);

}  // namespace tovik::editor
