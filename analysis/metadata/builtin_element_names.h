#pragma once

#include <array>
#include <string_view>

namespace tovik::analysis {

// The renderer's fixed built-in element names, in registration order. The vocabulary comes from
// metadata documents; this list only tells a name whose builder has not been built yet from a
// name that is no element at all.
inline constexpr std::size_t kBuiltinElementNameCount = 223;
[[nodiscard]] const std::array<std::string_view, kBuiltinElementNameCount>& builtinElementNames();
[[nodiscard]] bool isBuiltinElementName(std::string_view name);

}  // namespace tovik::analysis
