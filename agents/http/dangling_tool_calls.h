#pragma once

#include <optional>
#include <vector>

#include "agents/http/chat_message.h"

namespace tovik::agents {

// What an interrupted turn leaves a call that never got its result.
inline constexpr const char* kInterruptedToolNote =
    "The turn was interrupted before this tool ran. Re-issue the call if the work still needs doing.";

// The history made acceptable to the API: every assistant message with calls is followed by
// exactly one tool message per call, in call order (a late result is moved up, a missing one
// stands in as interrupted), and tool messages of no open call are dropped. None when the
// history is already so.
std::optional<std::vector<ChatMessage>> repairDanglingToolCalls(const std::vector<ChatMessage>& history);

}  // namespace tovik::agents
