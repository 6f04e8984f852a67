// Lists whose rows the browser renders: one row function per list, an effect that keeps the
// container's rows in step with the list's variables, and the row actions behind one click
// listener per list.

#include "language/expression/tovik_expression_context.h"
#include "language/variables/tovik_callback_variable.h"
#include "language/variables/tovik_member_subscribe_variable.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "render/runtime/repeat/tovik_repeat.h"
#include "web/client/client_effects.h"
#include "web/client/item_html_script.h"
#include "web/reactive/origin_model.h"

namespace tovik::web {

namespace client_effects_lists {

const language::TovikExpressionContext* listActionBody(const language::TovikCallbackVariable& callback) {
  return dynamic_cast<const language::TovikExpressionContext*>(callback.expression().get());
}

std::string listUnsupportedText(const UnsupportedExpression& error) {
  return "client list: a row expression cannot run in the browser (" + error.textForm() + "); the list stays empty";
}

}  // namespace client_effects_lists

void ClientEffects::clientListEffects() {
  for (const ClientList& list : records_.clientLists) clientListEffect(list);
}

std::string ClientEffects::listCountScript(const ClientList& list) {
  const std::int64_t cap = render::kTovikRepeatSafeItemLimit;
  std::optional<double> buildTimeCount;
  std::string count = "undefined";
  if (auto expression = list.itemCount.objectAs<language::TovikExpressionContext>()) {
    count = emitter_.valueOf(*expression);
    keysOf(readsOf(*expression));
  } else if (auto variable = list.itemCount.objectAs<language::TovikSubscribeVariable>()) {
    count = emitter_.readVariable(variable);
    ExprUsage usage;
    usage.readVariable(variable);
    keysOf(usage.reads);
  } else if (list.itemCount.isNumber()) {
    buildTimeCount = list.itemCount.asDouble();
    count = jsLiteral(list.itemCount);
  }
  if (!buildTimeCount && list.arrayVariable) {
    const language::TovikValue rows = list.arrayVariable->value();
    if (rows.isList()) buildTimeCount = static_cast<double>(rows.asList()->items.size());
  }
  if (buildTimeCount && *buildTimeCount > static_cast<double>(cap) && input_.warn) {
    input_.warn("web_unsupported_value", "client list: " + std::to_string(static_cast<std::int64_t>(*buildTimeCount)) +
                                             " rows are more than a page renders; the browser renders the first " +
                                             std::to_string(cap));
  }
  return count;
}

void ClientEffects::clientListEffect(const ClientList& list) {
  if (!list.rowTemplate || !list.indexVariable) return;
  const std::string id = std::to_string(list.number);
  const ScriptKey scriptKey = [this](const language::TovikSubscribeVariable& variable) { return key(variable); };
  ItemEmitter rowEmitter(scriptKey, list.indexVariable);
  ItemHtmlScript row;
  try {
    row = itemHtmlScript(*list.rowTemplate, rowEmitter, list.indexVariable, scriptKey);
  } catch (const UnsupportedExpression& error) {
    if (input_.warn) input_.warn("web_unsupported_value", client_effects_lists::listUnsupportedText(error));
    return;
  }
  if (row.usesColorCoerce) parts_.usesColorCoerce = true;
  keysOf(row.reads);
  std::vector<std::string> keys;
  for (const auto& variable : list.clientVariables) keys.push_back(keyOf(variable));

  parts_.listRowBlock += (parts_.listRowBlock.empty() ? "" : "\n") + std::string("function _litem_") + id +
                         "(_i) { return " + row.expression + "; }";
  const std::string rows = list.arrayVariable ? "state." + keyOf(list.arrayVariable) : std::string("null");
  // The cap also holds for rows that only the browser adds.
  std::string body = "_rlist(" + id + ", " + listCountScript(list) + ", " + rows + ", _litem_" + id + ", " +
                     std::to_string(render::kTovikRepeatSafeItemLimit) + ");";
  if (row.expression.find("data-tovik-vars") != std::string::npos) body = "var _c = " + body + " if (_c) _pubVars(_c);";
  add(std::move(keys), std::move(body));
  rowActions(list, row, rowEmitter);
}

void ClientEffects::rowActions(const ClientList& list, const ItemHtmlScript& row, ItemEmitter& rowEmitter) {
  if (row.actions.empty()) return;
  const std::string id = std::to_string(list.number);
  std::vector<std::string> actions(row.actions.size());
  for (std::size_t i = 0; i < row.actions.size(); ++i) {
    const Binding& binding = *row.actions[i];
    const std::string name = "_lact_" + id + "_" + std::to_string(i);
    std::string body;
    const auto* statements = binding.callback ? client_effects_lists::listActionBody(*binding.callback) : nullptr;
    if (statements) {
      try {
        body = callbackArgsJs(*binding.callback, "_e", binding.coerce) + rowEmitter.bodyOf(*statements);
      } catch (const UnsupportedExpression& error) {
        // The rows still render; only the listener is left out.
        if (input_.warn) input_.warn("web_unsupported_value", client_effects_lists::listUnsupportedText(error));
        return;
      }
      const VariableSet touched = writesOf(*statements);
      for (const auto& variable : touched.items()) {
        if (variable != list.indexVariable) keyOf(variable);
      }
    } else if (binding.variable) {
      body = "var _f = state." + keyOf(binding.variable) + "; if (typeof _f === 'function') _f();";
    } else {
      continue;
    }
    parts_.listRowBlock += "\nfunction " + name + "(_i, _e) { " + body + " }";
    actions[i] = name;
  }
  while (!actions.empty() && actions.back().empty()) actions.pop_back();
  if (actions.empty()) return;
  std::string table;
  for (std::size_t i = 0; i < actions.size(); ++i) table += (i ? ", " : "") + actions[i];
  parts_.statements.push_back("var _lc_" + id + " = _rlistActs(" + id + ", [" + table + "]);");
}

}  // namespace tovik::web
