#include "editor/core/chat/studio_chat_slot.h"

#include "base/json/json.h"

namespace tovik::editor {

void addStudioChatState(base::Json& report, const StudioChatPane* pane) {
  if (pane) report["chat"] = pane->stateReport();
}

}  // namespace tovik::editor
