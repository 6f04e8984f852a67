#pragma once

// The base of the tools that act through the live studio (preview, editor, diagnostics): each
// asks for the part it needs when it runs.

#include <memory>
#include <optional>
#include <string>

#include "agent_tools/mcp/agent_tool.h"
#include "agent_tools/mcp/live_studio.h"
#include "base/json/json_fwd.h"

namespace tovik::agent_tools {

class LiveViewTool : public AgentTool {
 public:
  explicit LiveViewTool(std::shared_ptr<const LiveStudioLink> studio) : studio_(std::move(studio)) {}

 protected:
  // The studio while it offers the feature; none otherwise.
  [[nodiscard]] LiveStudio* studio(StudioFeature feature) const { return studio_->offering(feature); }
  // The studio bound now, whatever it offers; none before one is bound.
  [[nodiscard]] LiveStudio* linked() const { return studio_->studio; }

 private:
  std::shared_ptr<const LiveStudioLink> studio_;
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
