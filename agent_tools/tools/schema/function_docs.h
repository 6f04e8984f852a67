#pragma once

// The documentation text of each expression function implementation, keyed by the
// implementation's class name.

#include <optional>
#include <string_view>
#include <vector>

namespace tovik::agent_tools {

[[nodiscard]] std::optional<std::string_view> functionDocText(std::string_view key);
// Every key, in table order.
[[nodiscard]] const std::vector<std::string_view>& functionDocKeys();

}  // namespace tovik::agent_tools
