#pragma once

#include <optional>
#include <string>

#include "agents/interface/agent_message_context.h"

namespace tovik::agents {

// The server session of a project folder: "editor" without one, else every character that is
// not an ASCII letter, digit or "-" turned into "-" (one per UTF-16 unit).
std::string narveSessionIdForProject(const std::optional<std::string>& path);

// The editor context as lines for the local model; none when nothing applies.
std::optional<std::string> serializeAgentContext(const std::optional<AgentMessageContext>& context);

// The fixed preamble followed by the serialised context: what a task sends as "context".
std::string buildNarveContext(const std::optional<AgentMessageContext>& context);

extern const char* const kNarvePreamble;

}  // namespace tovik::agents
