#include "render/runtime/actions/tovik_actions_builder.h"

#include <map>

#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"
#include "render/runtime/actions/tovik_actions.h"

namespace tovik::render {

quillon::ViewRef TovikActionsBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  auto bound = std::make_shared<std::map<std::string, language::TovikCallbackVariablePtr>>();
  for (const auto& [name, value] : params->attributes()) {
    auto callback = value.objectAs<language::TovikCallbackVariable>();
    if (!callback) continue;
    std::string text = name;
    // Quoted names let action texts with colons be attribute names.
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'')) text = text.substr(1, text.size() - 2);
    (*bound)[text] = callback;
  }
  TovikOnAction onAction = [bound](const std::string& action) {
    auto found = bound->find(action);
    if (found == bound->end()) return false;
    found->second->call();
    return true;
  };
  return quillon::makeView<TovikActions>(std::move(onAction), child ? child : tovikEmptyBox(), TovikIntentHandlers{},
                                         params->scopeKey());
}

const TovikParamTable* TovikActionsBuilder::paramTable() const {
  // Every attribute is an action text bound to a callback, so the names are the document's own.
  static const TovikParamTable table{"Runs a callback for each action text raised below it.", {}, {{std::nullopt, false}}, true};
  return &table;
}

}  // namespace tovik::render
