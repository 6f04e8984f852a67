#pragma once

#include <functional>
#include <memory>

#include "quillon/views/view.h"

namespace quillon {
class Element;
using BuildContext = Element;
}  // namespace quillon

namespace tovik::editor {

class DiagnosticsHub;
class EditorProjectState;
class StudioShellModel;
class StudioTerminalSession;
struct StudioCodeEditorLink;

// The views under the studio's code editor besides the problems list. A found line and an
// outline row move the code editor on screen there.
quillon::ViewRef studioFindInFilesPane(quillon::BuildContext& context, const EditorProjectState& projectState,
                                       std::function<void()> close,
                                       std::shared_ptr<StudioCodeEditorLink> link, StudioShellModel* model);
// The outline of the code editor's active document, rebuilt with every analysis.
quillon::ViewRef studioOutlinePane(std::shared_ptr<StudioCodeEditorLink> link, DiagnosticsHub& hub);
// The session's terminal, or what kept the shell from starting.
quillon::ViewRef studioTerminalPane(quillon::BuildContext& context, const EditorProjectState& projectState,
                                    const std::shared_ptr<StudioTerminalSession>& session);

}  // namespace tovik::editor
