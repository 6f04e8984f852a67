#pragma once

#include <string_view>

namespace tovik::analysis {

enum class BuilderType { widget, multiWidget, component, logic };

// Throws std::invalid_argument "Unknown BuilderType: <text>" for any other text.
[[nodiscard]] BuilderType builderTypeFromString(std::string_view text);
[[nodiscard]] std::string_view builderTypeName(BuilderType type);

}  // namespace tovik::analysis
