#pragma once

#include <functional>

#include "agent_chat/studio_chat_pane_impl.h"
#include "quillon/views/view.h"

namespace quillon {
class Element;
using BuildContext = Element;
}  // namespace quillon

namespace tovik::editor {
class WorkspaceContextValue;
}

namespace tovik::agent_chat {

// What the composition root hands the plug-in for the brand kit editor: a builder of the chat
// panel in its embedded form, whose messages carry the kit being edited as workspace context.
// The panel's controller lives as long as the pane's place in the screen, not one build.
std::function<quillon::ViewRef(quillon::BuildContext& context)> brandKitChatPaneBuilder(
    StudioChatPaneMaker makePane, std::function<editor::WorkspaceContextValue&()> workspace);

}  // namespace tovik::agent_chat
