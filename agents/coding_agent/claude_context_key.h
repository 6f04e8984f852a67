#pragma once

#include <optional>
#include <string>

namespace tovik::agents {

struct AgentMessageContext;

// Identifies the editor context sent with a prompt, so that an unchanged one is not sent again;
// empty for no context. The analyzer findings are not part of it.
std::string claudeContextKey(const std::optional<AgentMessageContext>& context);

}  // namespace tovik::agents
