#pragma once

#include <functional>
#include <memory>

#include "editor/plugin/widgets/editor_shell/studio_mode.h"
#include "quillon/views/view.h"

namespace quillon {
class Element;
using BuildContext = Element;
}  // namespace quillon

namespace tovik::editor {

class StudioShellModel;
class StudioTerminalSession;
struct StudioCodeEditorLink;

// Find in files, the terminal or the outline, as the studio shows them under its code editor:
// a found line and an outline row move the code editor there.
quillon::ViewRef studioToolPaneView(quillon::BuildContext& context, StudioToolPane tool,
                                    std::function<void()> close, std::shared_ptr<StudioCodeEditorLink> link,
                                    StudioShellModel* model, std::shared_ptr<StudioTerminalSession> terminal);

}  // namespace tovik::editor
