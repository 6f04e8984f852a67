#pragma once

#include <string>

#include "agents/local/narve_event.h"

namespace tovik::agents {

// What the chat says when the local model server's stream broke one of its bounds, in the
// turn's language ("ru" or else English).
[[nodiscard]] std::string localStreamLimitText(NarveStreamLimitError::Kind kind, const std::string& locale);

}  // namespace tovik::agents
