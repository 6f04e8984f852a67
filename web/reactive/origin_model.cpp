#include "web/reactive/origin_model.h"

#include <set>

#include "language/elements/tovik_element.h"
#include "language/expression/tovik_expression_context.h"
#include "language/variables/tovik_callback_variable.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/element_read.h"

namespace tovik::web {

using language::TovikElement;
using language::TovikValue;

namespace {

// The names that the element's raw parameter values refer to as "@name".
std::set<std::string> referencedNames(const TovikElement& element) {
  std::set<std::string> names;
  for (const auto& [key, value] : element.rawParams()) {
    if (value.isText() && value.asText().size() > 1 && value.asText()[0] == '@')
      names.insert(value.asText().substr(1));
  }
  return names;
}

}  // namespace

void OriginModel::scan(const TovikElement& element, ScanSets& sets) {
  if (element.kind() == language::TovikElementKind::macros) return;
  const std::set<std::string> referenced = referencedNames(element);
  const bool isStorageElement = element.name == std::optional<std::string>("Storage");
  for (const auto& [name, value] : element.params) {
    if (auto variable = value.objectAs<language::TovikSubscribeVariable>()) {
      if (referenced.contains(name)) continue;
      sets.pageVariables.add(variable);
      meet(*variable, name);
      initial_.try_emplace(variable.get(), variable->value());
      if (isStorageElement) {
        storage_.add(variable);
        TovikValue scope = ElementRead::read(element, std::string("scope"));
        if (!scope.isNone() && language::tovikTextForm(scope) == "session") session_.add(variable);
      }
      continue;
    }
    if (auto callback = value.objectAs<language::TovikCallbackVariable>()) {
      auto* body = dynamic_cast<language::TovikExpressionContext*>(callback->expression().get());
      if (!body) continue;
      ExprUsage usage;
      for (const language::ExprNode* statement : body->statements())
        language::acceptExpression(statement, usage);
      for (const auto& written : usage.writes.items()) sets.writes.add(written);
    }
  }
  for (const auto& child : element.childElements()) {
    if (child) scan(*child, sets);
  }
}

OriginModel OriginModel::analyze(const TovikElement& root) {
  OriginModel model;
  ScanSets sets;
  model.scan(root, sets);
  model.pageVariables_ = sets.pageVariables;
  for (const auto& written : sets.writes.items()) {
    if (model.pageVariables_.contains(written.get())) model.clientMutated_.add(written);
  }
  VariableSet storage;
  for (const auto& variable : model.storage_.items()) {
    if (model.pageVariables_.contains(variable.get())) storage.add(variable);
  }
  model.storage_ = storage;
  return model;
}

void OriginModel::absorb(const TovikElement& tree) {
  ScanSets sets;
  scan(tree, sets);
  for (const auto& variable : sets.pageVariables.items()) pageVariables_.add(variable);
  for (const auto& written : sets.writes.items()) {
    if (pageVariables_.contains(written.get())) clientMutated_.add(written);
  }
}

void OriginModel::addClientData(const VariablePtr& variable, const TovikValue& initial) {
  if (!variable) return;
  pageVariables_.add(variable);
  clientMutated_.add(variable);
  meet(*variable, "d");
  initial_[variable.get()] = initial;
}

void OriginModel::markClientMutated(const VariableSet& variables) {
  for (const auto& variable : variables.items()) {
    if (pageVariables_.contains(variable.get())) clientMutated_.add(variable);
  }
}

VarOrigin OriginModel::originOf(const language::TovikSubscribeVariable& variable) const {
  if (clientMutated_.contains(&variable)) return VarOrigin::clientMutated;
  if (storage_.contains(&variable)) return VarOrigin::storage;
  return VarOrigin::constant;
}

bool OriginModel::isStorage(const language::TovikSubscribeVariable& variable) const {
  return storage_.contains(&variable);
}

bool OriginModel::isSessionScoped(const language::TovikSubscribeVariable& variable) const {
  return session_.contains(&variable);
}

bool OriginModel::isPageVariable(const language::TovikSubscribeVariable& variable) const {
  return pageVariables_.contains(&variable);
}

const std::string* OriginModel::nameOf(const language::TovikSubscribeVariable& variable) const {
  auto found = names_.find(&variable);
  return found == names_.end() ? nullptr : &found->second;
}

TovikValue OriginModel::initialValue(const language::TovikSubscribeVariable& variable) const {
  auto found = initial_.find(&variable);
  return found == initial_.end() ? variable.value() : found->second;
}

void OriginModel::meet(const language::TovikSubscribeVariable& variable, const std::string& name) {
  if (!names_.try_emplace(&variable, name).second) return;
  // Numbered per name in the order the page meets them, so that every compile of a page writes
  // the same keys: the variables' own ids grow with every parse in the process.
  keys_.try_emplace(&variable, name + "_" + std::to_string(namesSeen_[name]++));
}

std::string OriginModel::jsKey(const language::TovikSubscribeVariable& variable) const {
  auto found = keys_.find(&variable);
  if (found != keys_.end()) return found->second;
  return "v_" + std::to_string(variable.id());
}

}  // namespace tovik::web
