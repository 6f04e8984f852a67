#include "editor/plugin/agent_design_tokens.h"

#include <string_view>
#include <unordered_set>
#include <utility>

#include "base/json/json.h"
#include "base/text/whitespace.h"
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

base::Json errorAnswer(std::string text) { return base::Json{{"error", std::move(text)}}; }

std::string trimmedText(const base::Json& args, const char* key) {
  if (!args.is_object() || !args.contains(key) || !args[key].is_string()) return {};
  return std::string(base::trim(args[key].get<std::string>()));
}

std::string lastSegment(const std::string& folder) {
  std::string trimmed = folder;
  while (trimmed.size() > 1 && (trimmed.back() == '/' || trimmed.back() == '\\')) trimmed.pop_back();
  const std::size_t slash = trimmed.find_last_of("/\\");
  return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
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

base::Future<base::Json> agentBrandKitControl(const AgentBrandKitWiring& wiringGiven, std::string op,
                                              base::Json args) {
  const AgentBrandKitWiring wiring = wiringGiven;
  if (op == "list_brand_kits") {
    base::Future<std::vector<editor_ui::BrandKitOption>> listing = wiring.options();
    const std::vector<editor_ui::BrandKitOption> kits = co_await listing;
    base::Json rows = base::Json::array();
    for (const editor_ui::BrandKitOption& kit : kits)
      rows.push_back(base::Json{{"id", kit.id}, {"name", kit.name}});
    co_return base::Json{{"kits", std::move(rows)}};
  }
  if (op == "create_brand_kit") {
    const std::string name = trimmedText(args, "name");
    if (name.empty()) co_return errorAnswer("name is required");
    base::Future<std::string> creating = wiring.create(name);
    const std::string folder = co_await creating;
    if (wiring.kitsChanged) wiring.kitsChanged();
    co_return base::Json{{"id", lastSegment(folder)}, {"name", name}};
  }
  if (op == "apply_brand_kit") {
    const std::string id = trimmedText(args, "id");
    if (id.empty()) co_return errorAnswer("id is required");
    const std::optional<std::string> root = wiring.projectRoot ? wiring.projectRoot() : std::nullopt;
    if (!root || root->empty()) co_return errorAnswer("No open project to apply the Brand Kit to.");
    base::Future<void> applying = wiring.apply(id);
    co_await applying;
    co_return base::Json{{"applied", true}, {"id", id}};
  }
  co_return errorAnswer("unknown op: " + op);
}

}  // namespace tovik::editor
