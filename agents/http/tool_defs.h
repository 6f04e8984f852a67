#pragma once

#include <string>

#include "base/json/json_fwd.h"

namespace tovik::agents {

// A tool definition in the function-tool form the chat-completions API takes; one already in
// that form is returned as it is.
base::Json normalizeDeepSeekTool(const base::Json& definition);
// `function.name`, else `name`, else "".
std::string deepSeekToolName(const base::Json& definition);
// By that name, in plain byte order.
void sortToolDefinitions(base::Json& definitions);

}  // namespace tovik::agents
