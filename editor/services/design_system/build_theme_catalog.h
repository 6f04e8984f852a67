#pragma once

#include <set>
#include <string>
#include <vector>

#include "analysis/catalog/tovik_theme_catalog.h"

namespace tovik::language {
class TovikValue;
}

namespace tovik::editor {

// The catalogue of a composed theme tree: every nested map a group, every other value a token
// with the layer it comes from, decided by path alone: "builtin" for the theme's own top-level
// settings, then "project", then "kit", else "base". Callable values are skipped.
[[nodiscard]] analysis::TovikThemeCatalog buildThemeCatalog(const language::TovikValue& tree,
                                                            const std::set<std::string>& kitLeaves,
                                                            const std::set<std::string>& projectLeaves,
                                                            std::vector<std::string> strings = {});

// Function values the live theme may carry; they are no tokens.
[[nodiscard]] bool isCallableThemeValue(const language::TovikValue& value);

}  // namespace tovik::editor
