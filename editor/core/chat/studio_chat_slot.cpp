#include "editor/core/chat/studio_chat_slot.h"

#include <optional>

#include "base/json/json.h"

namespace tovik::editor {

std::string withStudioChatState(const std::string& report, const StudioChatPane* pane) {
  if (!pane) return report;
  std::optional<base::Json> parsed = base::tryParseJson(report);
  if (!parsed || !parsed->is_object()) return report;
  addStudioChatState(*parsed, pane);
  return base::writeCompactJson(*parsed);
}

void addStudioChatState(base::Json& report, const StudioChatPane* pane) {
  if (pane) report["chat"] = pane->stateReport();
}

}  // namespace tovik::editor
