#pragma once

// The base of the tools that act through a handler slot of the live studio (preview, editor,
// diagnostics): each reads its slot when it runs.

#include <memory>
#include <optional>
#include <string>

#include "agent_tools/mcp/agent_tool.h"
#include "agent_tools/mcp/tool_handler_slots.h"
#include "base/json/json_fwd.h"

namespace tovik::agent_tools {

class LiveViewTool : public AgentTool {
 public:
  explicit LiveViewTool(std::shared_ptr<const ToolHandlerSlots> slots) : slots_(std::move(slots)) {}

 protected:
  [[nodiscard]] const ToolHandlerSlots& slots() const { return *slots_; }

 private:
  std::shared_ptr<const ToolHandlerSlots> slots_;
};

#define TOVIK_LIVE_VIEW_TOOL(ClassName, toolName)                                  \
  class ClassName final : public LiveViewTool {                                   \
   public:                                                                        \
    using LiveViewTool::LiveViewTool;                                             \
    [[nodiscard]] std::string name() const override { return toolName; }          \
    [[nodiscard]] base::Json definition() const override;                         \
    base::Future<base::Json> call(const base::Json& args) override;               \
  }

// A number argument; absent or null gives none, another type fails the call.
std::optional<double> numberArgument(const base::Json& args, const char* key);
// A number argument rounded to a whole number (halves away from zero).
std::optional<long long> wholeNumberArgument(const base::Json& args, const char* key);
// A value as an agent reads it: a text as it is, anything else as compact JSON.
std::string valueAsText(const base::Json& value);
// A number written as a whole number when it has no fraction.
std::string numberText(double value);

}  // namespace tovik::agent_tools
