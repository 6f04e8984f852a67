#pragma once

// The agents' browser session: open, navigate, resize, scroll, click, screenshot, read the text
// and close, each one typed call of the studio's browser. The tools check the arguments that must
// be there and turn the answer into a short text or an image.

#include <memory>
#include <vector>

#include "agent_tools/mcp/agent_tool.h"
#include "base/json/json_fwd.h"

namespace tovik::agent_tools {

struct LiveStudioLink;

// The page text is cut after this many UTF-16 code units.
inline constexpr std::size_t kBrowserTextLimit = 20000;

// A viewport dimension argument: its integer part held to 100..7680, or the default when it is
// not a number.
int browserDimension(const base::Json& args, const char* key, int fallback);

// The eight definitions, in the order agents see them.
base::Json browserToolDefinitions();
std::vector<std::shared_ptr<AgentTool>> browserTools(std::shared_ptr<const LiveStudioLink> studio);

}  // namespace tovik::agent_tools
