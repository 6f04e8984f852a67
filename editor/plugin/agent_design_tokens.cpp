#include "editor/plugin/agent_design_tokens.h"

#include <string_view>
#include <unordered_set>
#include <utility>

#include "base/json/json.h"
#include "language/expression/tovik_invocable.h"
#include "language/values/tovik_value.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "render/components/strings/tovik_strings_controller.h"
#include "render/components/theme/tovik_theme_controller.h"

namespace tovik::editor {
namespace {

bool isCallable(const language::TovikValue& value) {
  if (!value.isObject()) return false;
  const auto& object = value.asObject();
  return std::dynamic_pointer_cast<language::TovikInvocable>(object) ||
         std::dynamic_pointer_cast<language::TovikHostFunction>(object);
}

}  // namespace

base::Json agentThemeTokens(const language::TovikValue& theme) {
  base::Json tokens = base::Json::object();
  if (!theme.isMap()) return tokens;
  // Appended in place: looking each name up in the ordered object would be quadratic.
  base::Json::object_t& entries = tokens.get_ref<base::Json::object_t&>();
  std::unordered_set<std::string> seen;
  for (const auto& [key, value] : theme.asMap()->entries()) {
    std::string name = key.isText() ? key.asText() : language::tovikTextForm(key);
    if (name == "mode" || name == "brightness" || value.isMap() || isCallable(value)) continue;
    std::string text = value.isText() ? value.asText() : language::tovikTextForm(value);
    // A number key and its text form name one token; the later value wins, as a map would.
    if (!seen.insert(name).second) {
      tokens[name] = std::move(text);
      continue;
    }
    entries.emplace_back(std::move(name), base::Json(std::move(text)));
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

base::Json tokenProvenanceOf(const std::vector<std::string>& names,
                             const std::set<std::string>& projectLeaves,
                             const std::set<std::string>& kitLeaves) {
  base::Json provenance = base::Json::object();
  base::Json::object_t& entries = provenance.get_ref<base::Json::object_t&>();
  std::unordered_set<std::string_view> seen;
  for (const std::string& name : names) {
    if (!seen.insert(name).second) continue;
    entries.emplace_back(name, projectLeaves.contains(name) ? "project"
                               : kitLeaves.contains(name)   ? "kit"
                                                            : "base");
  }
  return provenance;
}

base::Future<base::Json> agentDesignTokens(AgentDesignTokensWiring wiring) {
  base::Json answer = base::Json{{"theme", nullptr}, {"strings", nullptr}};
  if (wiring.theme) {
    base::Json tokens = agentThemeTokens(wiring.theme->published()->value());
    base::Json theme = base::Json::object();
    theme["mode"] = wiring.theme->mode();
    theme["modes"] = wiring.theme->modes();
    std::vector<std::string> names;
    for (const auto& [name, value] : tokens.items()) names.push_back(name);
    theme["tokens"] = std::move(tokens);
    base::Future<ThemeLayerPaths> resolving = wiring.layerPaths(wiring.theme->effectiveMode());
    const ThemeLayerPaths layers = co_await resolving;
    if (layers.projectPath) {
      base::Future<std::set<std::string>> projectLeaves = wiring.leaves(layers.projectPath);
      const std::set<std::string> project = co_await projectLeaves;
      std::set<std::string> kit;
      if (layers.kitPath) {
        base::Future<std::set<std::string>> kitLeaves = wiring.leaves(layers.kitPath);
        kit = co_await kitLeaves;
      }
      theme["provenance"] = tokenProvenanceOf(names, project, kit);
    }
    answer["theme"] = std::move(theme);
  }
  if (wiring.strings) {
    base::Json strings = base::Json::object();
    strings["locale"] = wiring.strings->locale();
    strings["locales"] = wiring.strings->locales();
    strings["keys"] = agentStringKeys(wiring.strings->published()->value());
    answer["strings"] = std::move(strings);
  }
  co_return answer;
}

}  // namespace tovik::editor
