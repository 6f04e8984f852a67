#pragma once

#include <memory>

#include "quillon/views/view.h"

namespace tovik::editor {
class TovikEditorPlugin;
}

namespace tovik::agent_chat {

class HomeChat;

// The home conversation's chat panel: embedded, over the home chat's controller, bound to the home
// chat for as long as it is on screen. Its pane lives as long as its place in the screen.
quillon::ViewRef homeChatPane(editor::TovikEditorPlugin& plugin, std::shared_ptr<HomeChat> chat);

}  // namespace tovik::agent_chat
