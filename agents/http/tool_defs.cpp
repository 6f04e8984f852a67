#include "agents/http/tool_defs.h"

#include <algorithm>

#include "base/json/json.h"

namespace tovik::agents {

base::Json normalizeDeepSeekTool(const base::Json& definition) {
  if (definition.is_object() && definition.value("type", base::Json()) == "function" &&
      definition.contains("function") && definition["function"].is_object()) {
    return definition;
  }
  base::Json function = base::Json::object();
  function["name"] = deepSeekToolName(definition);
  if (definition.is_object() && definition.contains("description") && !definition["description"].is_null()) {
    function["description"] = definition["description"];
  }
  base::Json parameters = {{"type", "object"}, {"properties", base::Json::object()}};
  if (definition.is_object()) {
    for (const char* key : {"inputSchema", "parameters"}) {
      if (definition.contains(key) && !definition[key].is_null()) {
        parameters = definition[key];
        break;
      }
    }
  }
  function["parameters"] = std::move(parameters);
  return {{"type", "function"}, {"function", std::move(function)}};
}

std::string deepSeekToolName(const base::Json& definition) {
  if (!definition.is_object()) return "";
  if (auto function = definition.find("function"); function != definition.end() && function->is_object()) {
    if (auto name = function->find("name"); name != function->end() && name->is_string()) return *name;
  }
  if (auto name = definition.find("name"); name != definition.end() && name->is_string()) return *name;
  return "";
}

void sortToolDefinitions(base::Json& definitions) {
  if (!definitions.is_array()) return;
  std::stable_sort(definitions.begin(), definitions.end(), [](const base::Json& a, const base::Json& b) {
    return deepSeekToolName(a) < deepSeekToolName(b);
  });
}

}  // namespace tovik::agents
