#include "web/reactive/container_probe.h"

#include <algorithm>
#include <string>
#include <utility>

#include "language/expression/tovik_expression_context.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/reactive/container_expr.h"
#include "web/reactive/reactive_slot.h"

namespace tovik::web {

using language::TovikValue;

namespace {

TovikValue widthValue(double width) {
  if (width == static_cast<double>(static_cast<std::int64_t>(width)))
    return TovikValue(static_cast<std::int64_t>(width));
  return TovikValue(width);
}

// The rebuilt styles with every width variable at the width; the variables get their values
// back, also when the rebuild fails.
StyleMap stylesAtWidth(const std::function<WebNodePtr()>& rebuild, const VariableSet& widthVariables, double width) {
  struct Restore {
    std::vector<std::pair<VariablePtr, TovikValue>> saved;
    ~Restore() {
      for (auto& [variable, value] : saved) variable->setValueWithoutNotify(value);
    }
  } restore;
  for (const auto& variable : widthVariables.items()) restore.saved.emplace_back(variable, variable->value());
  for (const auto& variable : widthVariables.items()) variable->setValueWithoutNotify(widthValue(width));
  WebNodePtr built = rebuild();
  return built ? built->styles : StyleMap{};
}

bool sameValue(const std::string* a, const std::string* b) {
  if (!a || !b) return a == b;
  return *a == *b;
}

}  // namespace

bool bindContainerStyles(const std::vector<ReactiveSlot>& slots, WebNode& node,
                         const std::function<WebNodePtr()>& rebuild, const StyleMap& base,
                         const VariableSet& widthVariables, const std::function<void(const std::string&)>& frozen) {
  if (widthVariables.empty()) return !node.containerStyles.empty();
  std::vector<std::pair<std::string, double>> conditions;
  auto addCondition = [&](const std::string& query, double width) {
    auto found = std::find_if(conditions.begin(), conditions.end(), [&](const auto& c) { return c.first == query; });
    if (found == conditions.end())
      conditions.emplace_back(query, width);
    else
      found->second = width;
  };
  for (const auto& slot : slots) {
    if (!slot.expression) continue;
    const VariableSet reads = slot.reads();
    if (reads.empty() || !std::all_of(reads.items().begin(), reads.items().end(), [&](const VariablePtr& variable) {
          return widthVariables.contains(variable.get());
        }))
      continue;
    std::optional<ContainerExpr> translated = translateContainerExpr(*slot.expression, widthVariables);
    if (!translated) {
      if (frozen) frozen(slot.key.empty() ? std::to_string(slot.index) : slot.key);
      continue;
    }
    if (const auto* branch = std::get_if<ContainerBranch>(&*translated)) {
      for (const auto& item : branch->branches) {
        addCondition(item.query, item.probe);
        addCondition(item.negated, item.negatedProbe);
      }
    }
  }
  for (const auto& [condition, probe] : conditions) {
    const double second = condition.starts_with("max-width") ? std::max(1.0, probe / 2) : probe * 2;
    StyleMap atProbe = stylesAtWidth(rebuild, widthVariables, probe);
    StyleMap atSecond = stylesAtWidth(rebuild, widthVariables, second);
    std::vector<std::string> names;
    for (const auto& [name, value] : base) names.push_back(name);
    for (const auto& [name, value] : atProbe) {
      if (!base.contains(name)) names.push_back(name);
    }
    for (const auto& name : names) {
      const std::string* here = atProbe.find(name);
      if (sameValue(here, base.find(name))) continue;
      if (!sameValue(atSecond.find(name), here)) continue;
      if (!node.containerStyles.contains(condition)) node.containerStyles.set(condition, StyleMap{});
      node.containerStyles.find(condition)->set(name, here ? *here : std::string("initial"));
    }
  }
  return !node.containerStyles.empty();
}

}  // namespace tovik::web
