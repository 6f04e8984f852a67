#pragma once

#include "base/json/json_fwd.h"
#include "editor/core/chat/chat_state_texts.h"

namespace tovik::app {
class PluginManager;
}

namespace tovik::editor {

// The studio's agent as the "studio.state" hook reports it: the first agent ("router", a back-end
// id or null), the ids it routes, the active one, each back end's model status and message count,
// and the agent plug-ins still registered. Each back end's messages are there as their "texts"
// whole, or as their "sizes" in bytes and the last one's "lastTail".
base::Json agentStateReport(const app::PluginManager& plugins, ChatStateTexts texts);

}  // namespace tovik::editor
