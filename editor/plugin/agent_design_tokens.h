#pragma once

// What agents read of the open project's design: its theme tokens with where each comes from,
// and its string keys.

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "agent_tools/studio/design_catalog.h"
#include "base/async/future.h"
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
// and values as text; none has a source yet.
std::vector<agent_tools::DesignToken> agentThemeTokens(const language::TovikValue& theme);
// The strings map's keys in its order, without "locale".
std::vector<std::string> agentStringKeys(const language::TovikValue& strings);
// Each token's source: "project" when the project's layer defines it, else "kit" when the kit's
// does, else "base".
void assignTokenSources(std::vector<agent_tools::DesignToken>& tokens,
                        const std::set<std::string>& projectLeaves, const std::set<std::string>& kitLeaves);

struct AgentDesignTokensWiring {
  std::shared_ptr<render::TovikThemeController> theme;
  std::shared_ptr<render::TovikStringsController> strings;
  ThemeLayerPathsOf layerPaths;
  std::function<base::Future<std::set<std::string>>(std::optional<std::string> path)> leaves;
};

// The tokens' sources only while a project is open.
base::Future<agent_tools::DesignCatalog> agentDesignTokens(AgentDesignTokensWiring wiring);

}  // namespace tovik::editor
