#pragma once

#include <optional>
#include <string>

#include "agents/interface/agent_message_context.h"

namespace tovik::agents {

// The marker between a user's message and the editor context appended to it.
inline constexpr const char* kEditorContextMarker = "⟦editor-context⟧";

// The editor context as the lines the model reads after the marker; none when nothing in it
// renders (the locale never does).
std::optional<std::string> renderEditorContext(const AgentMessageContext& context);

}  // namespace tovik::agents
