/*
 * Runs a tool to its end and reduces the JSON result to its text or error flag, so that a test can
 * compare plain values.
 */
#pragma once

// Calling one tool and reading its answer in the tool tests.

#include <string>

#include "agent_tools/mcp/agent_tool.h"
#include "base/async/future.h"
#include "base/json/json.h"

namespace tovik::agent_tools::testing {

inline base::Json callTool(AgentTool& tool, const base::Json& args = base::Json::object()) {
  return base::waitFor(tool.call(args));
}

// Items of other types are skipped; a result with no text item gives "", the same as an empty
// text.
inline std::string firstText(const base::Json& result) {
  for (const base::Json& item : result["content"])
    if (item["type"] == "text") return item["text"].get<std::string>();
  return "";
}

inline std::string callText(AgentTool& tool, const base::Json& args = base::Json::object()) {
  return firstText(callTool(tool, args));
}

inline bool isError(const base::Json& result) { return result.value("isError", false); }

// Wraps a value as a present answer in the shape a script function returns.
template <typename T>
std::optional<base::Json> answer(T value) {
  return std::optional<base::Json>(base::Json(std::move(value)));
}

}  // namespace tovik::agent_tools::testing
