#pragma once

#include <array>
#include <string_view>

namespace tovik::analysis {

// The renderer's fixed built-in element names, in registration order. The vocabulary itself comes
// from metadata documents.
inline constexpr std::size_t kBuiltinElementNameCount = 223;
[[nodiscard]] const std::array<std::string_view, kBuiltinElementNameCount>& builtinElementNames();
[[nodiscard]] bool isBuiltinElementName(std::string_view name);

// The built-in names, fixed or host-dependent, whose builder is still the renderer's placeholder,
// so no metadata declares them yet. Only these get the interim "not built yet" finding; any other
// name missing from the vocabulary is an unknown element. A name leaves this list when its
// builder lands (a test of the metadata generator compares it with the renderer's placeholders).
inline constexpr std::size_t kNotBuiltElementNameCount = 0;
[[nodiscard]] const std::array<std::string_view, kNotBuiltElementNameCount>& notBuiltElementNames();
[[nodiscard]] bool isNotBuiltElementName(std::string_view name);

}  // namespace tovik::analysis
