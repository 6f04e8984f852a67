#pragma once

#include <string>

#include "agents/interface/agent_message_context.h"

namespace tovik::language {
class TovikValue;
}

namespace tovik::editor {

// What the chat tells the agent of the brand kit draft on screen: its colours, default font and
// text styles, each line only when it has content, under the title "Brand Kit: " and the name.
agents::WorkspaceContext brandKitWorkspaceContext(const language::TovikValue& snapshot);
// The draft's kit uid as text; empty when it has none.
std::string brandKitContextUid(const language::TovikValue& snapshot);

}  // namespace tovik::editor
