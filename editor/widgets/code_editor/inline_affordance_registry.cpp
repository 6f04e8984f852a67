#include "editor/widgets/code_editor/inline_affordance_registry.h"

namespace tovik::editor {

InlineAffordanceRegistry InlineAffordanceRegistry::standard() {
  InlineAffordanceRegistry registry;
  registry.registerAffordance({"color", true});
  registry.registerAffordance({"int", false});
  registry.registerAffordance({"double", false});
  registry.registerAffordance({"duration", false});
  registry.registerAffordance({"enum", false});
  return registry;
}

void InlineAffordanceRegistry::registerAffordance(InlineAffordance affordance) {
  const std::string kind = affordance.kind;
  kinds_[kind] = std::move(affordance);
}

const InlineAffordance* InlineAffordanceRegistry::find(const std::string& kind) const {
  const auto it = kinds_.find(kind);
  return it == kinds_.end() ? nullptr : &it->second;
}

}  // namespace tovik::editor
