#pragma once

#include <string>

#include "base/json/json_fwd.h"

namespace tovik::agent_tools {

// A tool set's result map as the protocol's tool result: items of type "image" keep their data
// and MIME type ("image/png" when absent), every other item becomes text, no item gives one
// empty text, and "isError" is false when absent. A map of other shapes throws.
base::Json toProtocolToolResult(const base::Json& result);
// "Unknown tool: <name>", flagged as an error.
base::Json unknownToolResult(const std::string& name);

}  // namespace tovik::agent_tools
