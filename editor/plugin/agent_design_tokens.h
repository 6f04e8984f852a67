#pragma once

// What agents read of the open project's design: its theme tokens with where each comes from,
// and its string keys.

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/json/json_fwd.h"
#include "editor/services/design_system/theme_token_editor.h"

namespace tovik::language {
class TovikValue;
}

namespace tovik::render {
class TovikStringsController;
class TovikThemeController;
}  // namespace tovik::render

namespace tovik::editor {

// The theme map's tokens in its order: maps, callables, "mode" and "brightness" left out, keys
// and values as text.
base::Json agentThemeTokens(const language::TovikValue& theme);
// The strings map's keys in its order, without "locale".
std::vector<std::string> agentStringKeys(const language::TovikValue& strings);
// "project" when the project's layer defines the token, else "kit" when the kit's does, else "base".
base::Json tokenProvenanceOf(const std::vector<std::string>& names,
                             const std::set<std::string>& projectLeaves,
                             const std::set<std::string>& kitLeaves);

struct AgentDesignTokensWiring {
  std::shared_ptr<render::TovikThemeController> theme;
  std::shared_ptr<render::TovikStringsController> strings;
  ThemeLayerPathsOf layerPaths;
  std::function<base::Future<std::set<std::string>>(std::optional<std::string> path)> leaves;
};

// {"theme": {"mode", "modes", "tokens", "provenance"} or null, "strings": {"locale", "locales",
// "keys"} or null}; provenance only while a project is open.
base::Future<base::Json> agentDesignTokens(AgentDesignTokensWiring wiring);

}  // namespace tovik::editor
