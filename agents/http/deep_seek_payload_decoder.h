#pragma once

#include <string_view>
#include <vector>

#include "agents/http/deep_seek_stream_event.h"

namespace tovik::agents {

// The events of one data payload of a completion stream, in this order of precedence: a usage
// report alone; else the proxy's credits report alone; else from the first choice's delta the
// reasoning, the visible text and the tool-call fragments, then the finish reason. A payload
// that is not a JSON object gives none. A payload carrying "error" throws DeepSeekStreamException
// with the provider's message: the reply ends there, and what came before it is no answer.
std::vector<DeepSeekStreamEvent> decodeDeepSeekPayload(std::string_view payload);

}  // namespace tovik::agents
