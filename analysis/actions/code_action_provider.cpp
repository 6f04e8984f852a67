#include "analysis/actions/code_action_provider.h"

#include "analysis/actions/closest_names.h"
#include "analysis/metadata/builder_registry.h"

namespace tovik::analysis {
namespace {

std::vector<CodeAction> suggestions(std::string_view name, const std::vector<std::string>& candidates) {
  std::vector<CodeAction> actions;
  for (const std::string& result : closestNames(name, candidates)) {
    actions.push_back(CodeAction{"Did you mean '" + result + "'?", {}});
  }
  return actions;
}

}  // namespace

std::vector<std::string> quotedItems(std::string_view message) {
  std::vector<std::string> items;
  std::size_t at = 0;
  while (true) {
    const std::size_t open = message.find('\'', at);
    if (open == std::string_view::npos) break;
    const std::size_t close = message.find('\'', open + 1);
    if (close == std::string_view::npos) break;
    items.emplace_back(message.substr(open + 1, close - open - 1));
    at = close + 1;
  }
  return items;
}

std::vector<CodeAction> CodeActionProvider::getActions(const Diagnostic& diagnostic) const {
  const std::vector<std::string> items = quotedItems(diagnostic.message);
  if (diagnostic.code == "unknown_element") {
    if (items.empty()) return {};
    return suggestions(items[0], registry_.builderNames());
  }
  if (diagnostic.code == "unknown_param") {
    if (items.size() < 2) return {};
    const BuilderMetadata* builder = registry_.getBuilder(items[1]);
    if (builder == nullptr) return {};
    std::vector<std::string> names;
    for (const ParamDescriptor& param : builder->params) {
      if (!param.isPositional) names.push_back(param.name);
    }
    return suggestions(items[0], names);
  }
  if (diagnostic.code == "invalid_param_value" || diagnostic.code == "invalid_variant_value") {
    if (items.empty() || diagnostic.allowedValues.empty()) return {};
    return suggestions(items[0], diagnostic.allowedValues);
  }
  return {};
}

}  // namespace tovik::analysis
