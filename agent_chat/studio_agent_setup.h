#pragma once

#include "agent_chat/sections/agent_setup_sheet.h"

namespace tovik::editor {
class TovikEditorPlugin;
}

namespace tovik::agent_chat {

// The studio's agent set-up: the coding agent as found at start, and the routed HTTP agent taking
// the user's own key and becoming the back end.
AgentSetupOffer studioAgentSetupOffer(editor::TovikEditorPlugin& plugin);

}  // namespace tovik::agent_chat
