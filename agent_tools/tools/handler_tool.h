#pragma once

// A tool that sends one operation to an editor handler and renders its answer, in the fixed
// order: the part not there, no answer, an "error", a consent "pending" text (unchanged, not an
// error), else the rendered answer.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "agent_tools/mcp/agent_tool.h"
#include "agent_tools/mcp/live_studio.h"
#include "base/json/json_fwd.h"

namespace tovik::agent_tools {

struct HandlerToolSpec {
  std::string name;
  std::string op;
  std::string description;
  // The input schema, as a JSON text.
  std::string schema;
  // The part of the studio this tool asks at each call.
  StudioFeature feature = StudioFeature::projectControl;
  base::Future<std::optional<base::Json>> (LiveStudio::*operation)(
      const std::string& op, const base::Json& args) = &LiveStudio::projectControl;
  std::string notAvailable;
  // The error text when the handler answers nothing.
  std::function<std::string(const std::string& op)> noResult;
  // Whether only a text "error" counts as a failure (else any value does).
  bool errorMustBeText = false;
  std::function<std::string(const std::string& op, const base::Json& answer)> render;
};

class HandlerTool final : public AgentTool {
 public:
  HandlerTool(HandlerToolSpec spec, std::shared_ptr<const LiveStudioLink> studio);
  [[nodiscard]] std::string name() const override { return spec_.name; }
  [[nodiscard]] base::Json definition() const override;
  base::Future<base::Json> call(const base::Json& args) override;

 private:
  HandlerToolSpec spec_;
  std::shared_ptr<const LiveStudioLink> studio_;
};

// Small readers of handler answers: a value of another type counts as absent.
std::optional<std::string> answerText(const base::Json& answer, const char* key);
std::string answerTextOr(const base::Json& answer, const char* key, std::string fallback = {});
long long answerInteger(const base::Json& answer, const char* key);
bool answerIsTrue(const base::Json& answer, const char* key);
const base::Json& answerList(const base::Json& answer, const char* key);

}  // namespace tovik::agent_tools
