#pragma once

// The one contract through which the tool server and the in-process agents reach tools. A tool
// result is a JSON map {"content": [items], "isError": bool}; an item is {"type": "text",
// "text": …} or {"type": "image", "data": Base64, "mimeType": …}.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/json/json_fwd.h"

namespace tovik::agent_tools {

class McpToolSet {
 public:
  virtual ~McpToolSet() = default;
  // The set's tool definitions ({"name", "description", "inputSchema"}), in its own order.
  [[nodiscard]] virtual base::Json definitions() const = 0;
  // The tool's result, or none when the set has no tool of that name. A failure the tool does
  // not handle (an argument of the wrong JSON type) fails the future.
  virtual base::Future<std::optional<base::Json>> call(const std::string& name, const base::Json& args) = 0;
};

// Several sets as one: definitions member by member, and a call answered by the first member
// that knows the name.
class CompositeToolSet final : public McpToolSet {
 public:
  explicit CompositeToolSet(std::vector<std::shared_ptr<McpToolSet>> members);
  [[nodiscard]] base::Json definitions() const override;
  base::Future<std::optional<base::Json>> call(const std::string& name, const base::Json& args) override;

 private:
  std::vector<std::shared_ptr<McpToolSet>> members_;
};

}  // namespace tovik::agent_tools
