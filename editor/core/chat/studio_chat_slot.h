#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/json/json_fwd.h"
#include "editor/core/chat/chat_state_texts.h"
#include "quillon/views/view.h"

namespace tovik::editor {

class StudioParts;
class GuestInspectorBus;

// The studio shell's chat pane, made by the chat library above the editor for one shell.
class StudioChatPane {
 public:
  virtual ~StudioChatPane() = default;
  virtual quillon::ViewRef build() = 0;
  // The "chat" member of "studio.state", with the messages' texts as asked.
  virtual base::Json stateReport(ChatStateTexts texts) const = 0;
};

// Makes the pane with the studio's parts, whose sessions it reads, and the shell's inspector bus.
using StudioChatPaneFactory =
    std::function<std::shared_ptr<StudioChatPane>(StudioParts* parts, GuestInspectorBus& inspector)>;

// Puts the pane's "chat" member into the studio's state report; no pane leaves it as it is.
void addStudioChatState(base::Json& report, const StudioChatPane* pane, ChatStateTexts texts);

}  // namespace tovik::editor
