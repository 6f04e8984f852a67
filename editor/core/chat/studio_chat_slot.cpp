/*
 * Stores the pane's own report under "chat", replacing any value already there.
 */
#include "editor/core/chat/studio_chat_slot.h"

#include "base/json/json.h"

namespace tovik::editor {

void addStudioChatState(base::Json& report, const StudioChatPane* pane, ChatStateTexts texts) {
  if (pane) report["chat"] = pane->stateReport(texts);
}

}  // namespace tovik::editor
