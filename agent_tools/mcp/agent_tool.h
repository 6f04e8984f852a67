#pragma once

#include <string>

#include "base/async/future.h"
#include "base/json/json_fwd.h"

namespace tovik::agent_tools {

// One tool: its advertised definition and its call. A call answers a tool result map; a
// failure it does not foresee (an argument of the wrong JSON type) fails the future.
class AgentTool {
 public:
  virtual ~AgentTool() = default;
  [[nodiscard]] virtual std::string name() const = 0;
  // {"name", "description", "inputSchema"}.
  [[nodiscard]] virtual base::Json definition() const = 0;
  virtual base::Future<base::Json> call(const base::Json& args) = 0;
};

}  // namespace tovik::agent_tools
