/*
 * Collects the open project's theme tokens and string keys into one catalog for agents. The theme
 * map is first flattened to name and text pairs without sources. The layer paths are then
 * resolved, and the names each layer defines are awaited to mark where a token comes from. Strings
 * are read last, after those waits. A missing controller leaves its part of the catalog unset.
 */
#include "editor/plugin/agent_design_tokens.h"

#include <unordered_map>
#include <utility>

#include "language/expression/tovik_invocable.h"
#include "language/values/tovik_value.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "render/components/strings/tovik_strings_controller.h"
#include "render/components/theme/tovik_theme_controller.h"

namespace tovik::editor {
namespace {

// Covers both kinds of callable object, markup invocables and host functions; values that are not
// objects are ruled out first.
bool isCallable(const language::TovikValue& value) {
  if (!value.isObject()) return false;
  const auto& object = value.asObject();
  return std::dynamic_pointer_cast<language::TovikInvocable>(object) ||
         std::dynamic_pointer_cast<language::TovikHostFunction>(object);
}

}  // namespace

std::vector<agent_tools::DesignToken> agentThemeTokens(const language::TovikValue& theme) {
  std::vector<agent_tools::DesignToken> tokens;
  if (!theme.isMap()) return tokens;
  std::unordered_map<std::string, std::size_t> indexOf;
  for (const auto& [key, value] : theme.asMap()->entries()) {
    std::string name = key.isText() ? key.asText() : language::tovikTextForm(key);
    // Skipped before the index is touched, so the positions recorded below match the places in the
    // token list.
    if (name == "mode" || name == "brightness" || value.isMap() || isCallable(value)) continue;
    std::string text = value.isText() ? value.asText() : language::tovikTextForm(value);
    // A number key and its text form name one token; the later value wins, as a map would.
    const auto [found, isNew] = indexOf.try_emplace(name, tokens.size());
    if (!isNew) {
      tokens[found->second].value = std::move(text);
      continue;
    }
    tokens.push_back({std::move(name), std::move(text), std::nullopt});
  }
  return tokens;
}

std::vector<std::string> agentStringKeys(const language::TovikValue& strings) {
  std::vector<std::string> keys;
  if (!strings.isMap()) return keys;
  for (const auto& [key, value] : strings.asMap()->entries()) {
    const std::string name = key.isText() ? key.asText() : language::tovikTextForm(key);
    if (name != "locale") keys.push_back(name);
  }
  return keys;
}

void assignTokenSources(std::vector<agent_tools::DesignToken>& tokens,
                        const std::set<std::string>& projectLeaves, const std::set<std::string>& kitLeaves) {
  // The project is tested first, so a name in both sets becomes "project". Every token gets a
  // source here, replacing any it had.
  for (agent_tools::DesignToken& token : tokens)
    token.source = projectLeaves.contains(token.name) ? "project"
                   : kitLeaves.contains(token.name)   ? "kit"
                                                      : "base";
}

// The wiring is taken by value, so the coroutine's frame keeps the controllers and functions alive
// across the waits. With a theme set, the layer path function must be set too, and so must the
// leaves function once a project path is found.
base::Future<agent_tools::DesignCatalog> agentDesignTokens(AgentDesignTokensWiring wiring) {
  agent_tools::DesignCatalog catalog;
  if (wiring.theme) {
    agent_tools::DesignTheme theme{wiring.theme->mode(), wiring.theme->modes(),
                                   agentThemeTokens(wiring.theme->published()->value())};
    // Layers are resolved for the effective mode, while the catalog reports the value of mode()
    // beside them.
    base::Future<ThemeLayerPaths> resolving = wiring.layerPaths(wiring.theme->effectiveMode());
    const ThemeLayerPaths layers = co_await resolving;
    // Without a project path the sources stay empty, which differs from "base": that says the
    // layers were checked and neither defines the token.
    if (layers.projectPath) {
      base::Future<std::set<std::string>> projectLeaves = wiring.leaves(layers.projectPath);
      const std::set<std::string> project = co_await projectLeaves;
      // Stays empty when there is no kit, so the tokens are then either "project" or "base".
      std::set<std::string> kit;
      if (layers.kitPath) {
        base::Future<std::set<std::string>> kitLeaves = wiring.leaves(layers.kitPath);
        kit = co_await kitLeaves;
      }
      assignTokenSources(theme.tokens, project, kit);
    }
    catalog.theme = std::move(theme);
  }
  if (wiring.strings) {
    catalog.strings = agent_tools::DesignStrings{wiring.strings->locale(), wiring.strings->locales(),
                                                 agentStringKeys(wiring.strings->published()->value())};
  }
  co_return catalog;
}

}  // namespace tovik::editor
