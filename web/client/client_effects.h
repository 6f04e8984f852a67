#pragma once

// The dynamic half of a page's client script: every effect in its registration order, the
// one-time statements and the start calls of observers and bindings, and the variables all of
// them touch.

#include <string>
#include <string_view>
#include <vector>

#include "web/client/client_script_input.h"
#include "web/client/effect_fan_out.h"
#include "web/reactive/js_emitter.h"

namespace tovik::web {

struct ItemHtmlScript;

struct ClientScriptParts {
  // Every variable emitted code reads, writes or depends on, in order of first mention.
  VariableSet referenced;
  std::vector<Effect> effects;
  std::vector<std::string> statements;
  std::vector<std::string> initCalls;
  std::string httpBlock;
  std::string sessionBlock;
  std::string listRowBlock;
  bool usesColorCoerce = false;

  // Whether the marker occurs in an effect or a statement.
  bool mentioned(std::string_view marker) const;
};

// The records of the input, or an empty set of records when it has none.
const ClientRecords& recordsOf(const ClientScriptInput& input);

// The call that shows the slot node with its recorded display while `shownWhen` holds and
// hides it otherwise (`_rslot`).
std::string slotSwitchJs(const WebNode& node, const std::string& shownWhen, const SlotDisplays& displays);

class ClientEffects {
 public:
  ClientEffects(const ClientScriptInput& input, JsEmitter& emitter);

  ClientScriptParts build();

 private:
  std::string key(const language::TovikSubscribeVariable& variable) const;
  std::string keyOf(const VariablePtr& variable);
  std::vector<std::string> keysOf(const VariableSet& variables);
  void add(std::vector<std::string> keys, std::string code);

  void scrollLockEffect();
  void filterEffects();
  void mapValueEffects();
  void styleVarEffects();
  void switcherEffects();
  // Lists whose rows the browser renders (client_effects_lists.cpp).
  void clientListEffects();
  void clientListEffect(const ClientList& list);
  std::string listCountScript(const ClientList& list);
  void rowActions(const ClientList& list, const ItemHtmlScript& row, ItemEmitter& rowEmitter);
  void tickerStatements();
  // HTTP data, sessions, actions, lifecycle runs and clipboards (client_effects_data.cpp).
  void headerEffects();
  void httpClientEffects();
  void httpClientEffect(const HttpClient& client);
  void clipboardLines();
  void sessionBlock();
  void sessionToggleEffects();
  void actionsLine();
  void lifecycleRunEffects();
  // The script of a url, header or body value and the variables it reads; throws
  // UnsupportedExpression.
  std::string valueScript(const language::TovikValue& value, VariableSet& reads);
  void walk(const WebNode& node);
  void bindingEffect(const WebNode& node, const Binding& binding);
  void eventStatement(const WebNode& node, const Binding& binding);
  void lifecycleToggleEffects();
  void tweenEffects();
  void arcEffects();
  void drawEffects();
  void persistenceEffects();
  void startCalls();
  std::string arcArgument(const ArcInput& input, VariableSet& reads);

  const ClientScriptInput& input_;
  const ClientScriptFields& fields_;
  const ClientRecords& records_;
  JsEmitter& emitter_;
  ClientScriptParts parts_;
  // Whether identical reads in flight share one request (two or more GET clients).
  bool sharedReads_ = false;
};

}  // namespace tovik::web
