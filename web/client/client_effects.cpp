/*
 * Turns a page's node tree, fields and records into JavaScript text: effects listed with the state
 * keys they read, statements such as event listeners, and calls to make at start. Each step reads
 * the shared input, asks the emitter for the script of an expression and appends to one shared set
 * of parts. State variables go through a key lookup that also notes them as referenced, and some
 * steps call it just to register what a handler or ticker writes. The build runs these steps in a
 * fixed order and moves the finished parts out at the end.
 */
#include "web/client/client_effects.h"

#include "language/expression/tovik_expression_context.h"
#include "language/variables/tovik_callback_variable.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/number_text.h"
#include "web/reactive/origin_model.h"
#include "web/web_warning_texts.h"

namespace tovik::web {

namespace {

// An author's anchor may hold any text, so the id goes in as an escaped literal.
std::string idLiteral(const WebNode& node) { return jsTextLiteral(domIdOf(node)); }

// The lookup is part of the generated text, so the element is found when the script runs. Callers
// that build effects or listeners check first that the node has an id.
std::string elementJs(const WebNode& node) { return "document.getElementById(" + idLiteral(node) + ")"; }

// The number a runtime piece finds its box by: the box's own hook attribute, which counts
// per kind of hook, not the node's element id.
std::optional<std::string> hookOf(const WebNode* node, const char* attribute) {
  // A missing node and a missing attribute both give none, and callers then leave out the runtime
  // call, as it would have no box to find.
  if (!node) return std::nullopt;
  const std::string* value = node->attributes.find(attribute);
  return value ? std::optional<std::string>(*value) : std::nullopt;
}

// Null when the callback holds another kind of expression, so callers must test the result. The
// pointer does not own the expression.
const language::TovikExpressionContext* bodyOf(const language::TovikCallbackVariable& callback) {
  return dynamic_cast<const language::TovikExpressionContext*>(callback.expression().get());
}

std::string storageKeyLiteral(const OriginModel& origins, const language::TovikSubscribeVariable& variable) {
  const std::string* name = origins.nameOf(variable);
  return jsTextLiteral(name ? *name : std::string());
}

language::TovikValue tableValue(const ValueTable& table) {
  auto map = std::make_shared<language::TovikMap>();
  for (const auto& [name, value] : table) map->set(language::TovikValue(name), value);
  return language::TovikValue(map);
}

}  // namespace

// A plain substring search through effect bodies and statements. Start calls are not searched, so
// a marker that appears just there gives false.
bool ClientScriptParts::mentioned(std::string_view marker) const {
  for (const auto& effect : effects) {
    if (effect.body.find(marker) != std::string::npos) return true;
  }
  for (const auto& statement : statements) {
    if (statement.find(marker) != std::string::npos) return true;
  }
  return false;
}

// The empty records are static so that the returned reference stays valid after the call when the
// input has none.
const ClientRecords& recordsOf(const ClientScriptInput& input) {
  static const ClientRecords none;
  return input.records ? *input.records : none;
}

// `shownWhen` is pasted in as JavaScript, not quoted. Displays are matched by node address, and a
// later match replaces an earlier one. Without a match the call has two arguments instead of
// three.
std::string slotSwitchJs(const WebNode& node, const std::string& shownWhen, const SlotDisplays& displays) {
  std::string display;
  for (const auto& [slotNode, value] : displays) {
    if (slotNode == &node && value) display = ", " + jsTextLiteral(*value);
  }
  return "_rslot(" + idLiteral(node) + ", " + shownWhen + display + ");";
}

ClientEffects::ClientEffects(const ClientScriptInput& input, JsEmitter& emitter)
    : input_(input), fields_(input.fields), records_(recordsOf(input)), emitter_(emitter) {}

// Just names the variable. Use `keyOf` when the generated code relies on the variable being in the
// state, since this method does not register it.
std::string ClientEffects::key(const language::TovikSubscribeVariable& variable) const {
  return input_.origins->jsKey(variable);
}

std::string ClientEffects::keyOf(const VariablePtr& variable) {
  parts_.referenced.add(variable);
  return key(*variable);
}

// Registers each variable as well as naming it, which is why some callers ignore the returned
// list.
std::vector<std::string> ClientEffects::keysOf(const VariableSet& variables) {
  std::vector<std::string> keys;
  for (const auto& variable : variables.items()) keys.push_back(keyOf(variable));
  return keys;
}

// Adds an effect without a fan. Text, style and most attribute bindings push theirs directly,
// because they also hand over the element id, a label for the target and the bare value script.
void ClientEffects::add(std::vector<std::string> keys, std::string code) {
  parts_.effects.push_back({std::move(keys), std::move(code), std::nullopt});
}

// Call once per object: the parts are moved out on return, so a second call would not start from a
// clean state.
ClientScriptParts ClientEffects::build() {
  // Registration order is part of the behaviour: each effect's first run sees the ones before it.
  scrollLockEffect();
  filterEffects();
  mapValueEffects();
  styleVarEffects();
  switcherEffects();
  headerEffects();
  httpClientEffects();
  clientListEffects();
  clipboardLines();
  if (input_.root) walk(*input_.root);
  sessionBlock();
  sessionToggleEffects();
  actionsLine();
  lifecycleRunEffects();
  lifecycleToggleEffects();
  tweenEffects();
  arcEffects();
  drawEffects();
  persistenceEffects();
  tickerStatements();
  startCalls();
  return std::move(parts_);
}

void ClientEffects::scrollLockEffect() {
  if (!fields_.scrollLockExpr) return;
  VariableSet reads = readsOf(*fields_.scrollLockExpr);
  // An expression that reads no variable cannot change on the client, so it needs no effect.
  if (reads.empty()) return;
  std::string script = emitter_.valueOf(*fields_.scrollLockExpr);
  add(keysOf(reads), "document.documentElement.classList.toggle('rlock', (" + script + ") === 'never');");
}

// Shows or hides rendered rows by running the predicate over the client copy of the data. A row is
// matched by its position: entry 2 of the data belongs to the element whose `data-tovik-item` is
// 2, and entries without an element are skipped. If the callback has no readable body, the
// predicate is `true` and all rows stay visible.
void ClientEffects::filterEffects() {
  for (const auto& filter : fields_.clientFilters) {
    if (!filter.where) continue;
    const auto* body = bodyOf(*filter.where);
    VariableSet reads = body ? readsOf(*body) : VariableSet{};
    std::string predicate = body ? emitter_.valueOf(*body) : std::string("true");
    const auto& arguments = filter.where->argumentNames();
    // The generated function names its parameter `item`. When the callback uses another name, such
    // as `row`, this adds `var row = item; ` so the predicate can still find it.
    std::string alias = !arguments.empty() && arguments.front() != "item"
                            ? "var " + arguments.front() + " = item; "
                            : std::string();
    add(keysOf(reads),
        "var _rows = TOVIK_DATA[" + jsTextLiteral(filter.dataKey) + "] || [], _keep = function (item) { " +
            alias + "return (" + predicate +
            "); }; for (var _i = 0; _i < _rows.length; _i++) { var _row = "
            "document.querySelector('[data-tovik-item=\"' + _i + '\"]'); if (_row) _row.style.display = "
            "_keep(_rows[_i]) ? '' : 'none'; }");
  }
}

// Writes the table entry for the input into the target variable. The input is turned into text
// because object keys are text, so the number 1 finds the entry "1".
void ClientEffects::mapValueEffects() {
  for (const auto& client : records_.mapValueClients) {
    if (client.clientSources.empty() || !client.to) continue;
    std::string inputScript;
    if (client.valueVariable) {
      inputScript = "state." + keyOf(client.valueVariable);
    } else if (client.valueExpression) {
      inputScript = emitter_.valueOf(*client.valueExpression);
    } else {
      continue;
    }
    // An unmatched input gives the default, else the first table entry, else null. With the
    // entries a = 1 and b = 2 and no default, the input "c" gives 1. The script compares with
    // `undefined`, so a matched entry of 0 or false is kept and not replaced.
    std::string fallback = "null";
    if (client.hasDefault)
      fallback = jsLiteral(client.defaultValue);
    else if (!client.table.empty())
      fallback = jsLiteral(client.table.front().second);
    std::vector<std::string> keys = keysOf(client.clientSources);
    add(std::move(keys), "var _mv = " + jsLiteral(tableValue(client.table)) + "[String(" + inputScript +
                             ")]; state." + keyOf(client.to) + " = _mv === undefined ? " + fallback +
                             " : _mv;");
  }
}

// Numbers are published under a `v-` prefix and booleans under `b-`, so a variable present in both
// sets gets two separate names.
void ClientEffects::styleVarEffects() {
  for (const auto& variable : fields_.numberStyleVars.items()) {
    std::string k = keyOf(variable);
    add({k}, "_pubVar('v-" + k + "');");
  }
  for (const auto& variable : fields_.boolStyleVars.items()) {
    std::string k = keyOf(variable);
    add({k}, "_pubVar('b-" + k + "');");
  }
}

// Only the cases carry the group number. A switcher value that matches no case shows the first
// case; an indexed stack counts the whole part of a fractional index and shows nothing past its end.
void ClientEffects::switcherEffects() {
  for (const auto& switcher : fields_.switchers) {
    if (!switcher.variable) continue;
    std::string k = keyOf(switcher.variable);
    const bool selectOne = switcher.cases == SwitcherCases::selectOne;
    // Cases are compared as text because the attribute holds text. In an indexed stack 1.7 becomes
    // "1", while a value that is not a number is left as it is.
    std::string value = selectOne ? "String(state." + k + ")"
                                  : "String(typeof state." + k + " === 'number' ? Math.trunc(state." + k +
                                        ") : state." + k + ")";
    // Tested by the first child alone, and just when it did not match itself. It turns itself on
    // if none of its siblings carries the wanted case, so one element at most takes the fallback.
    std::string firstCase = selectOne ? " if (!_on && !_el.previousElementSibling) _on = ![].some.call("
                                        "_el.parentNode.children, function (_c) { return "
                                        "_c.getAttribute('data-tovik-case') === _case; });"
                                      : "";
    // Hidden cases keep their place in the layout, since opacity changes and not display. Pointer
    // events are switched off with it, or an invisible case could still take clicks.
    add({k}, "var _case = " + value + "; document.querySelectorAll('[data-tovik-switch=\"" +
                 std::to_string(switcher.group) +
                 "\"][data-tovik-case]').forEach(function (_el) { var _on = "
                 "_el.getAttribute('data-tovik-case') === _case;" +
                 firstCase +
                 " _el.style.opacity = _on ? '1' : '0'; _el.style.pointerEvents = _on ? '' : 'none'; });");
  }
}

// Visits a node before its children, so a parent's effects are registered first. A node without an
// id gets no code of its own, because the script could not find its element, but its children are
// still visited.
void ClientEffects::walk(const WebNode& node) {
  if (node.id) {
    for (const Binding& binding : node.bindings) {
      if (binding.placement != Placement::clientJs) continue;
      if (binding.target == BindTarget::event || binding.target == BindTarget::navItem) {
        eventStatement(node, binding);
      } else {
        bindingEffect(node, binding);
      }
    }
  }
  for (const auto& child : node.children) walk(*child);
}

// A value binding works in both directions and gets an effect plus a listener. The other targets
// flow from state to element: the value script is built once, then wrapped according to the
// target.
void ClientEffects::bindingEffect(const WebNode& node, const Binding& binding) {
  const std::string element = elementJs(node);
  const std::string elementId = domIdOf(node);
  if (binding.target == BindTarget::value) {
    if (!binding.variable) return;
    const std::string state = "state." + keyOf(binding.variable);
    std::string body;
    // With a literal the element acts as one choice of several: it is checked while the state
    // equals the literal, and its listener writes that literal back. Without one, the named
    // property is copied, `value` by default.
    if (!binding.literal.isNone()) {
      body = element + ".checked = (" + state + " === " + emitter_.literal(binding.literal) + ");";
    } else {
      body = element + "." + binding.name.value_or("value") + " = " + state + ";";
    }
    add({key(*binding.variable)}, body);
    // What the listener stores. Form fields report text, so "12" has to pass through `Number` to
    // reach the state as 12, and a bool is taken from `checked`.
    std::string value;
    if (!binding.literal.isNone())
      value = emitter_.literal(binding.literal);
    else if (binding.coerce == std::optional<std::string>("bool"))
      value = "ev.target.checked";
    else if (binding.coerce == std::optional<std::string>("number"))
      value = "Number(ev.target.value)";
    else
      value = "ev.target.value";
    parts_.statements.push_back(element + ".addEventListener('" + binding.event.value_or("input") +
                                "', (ev) => { " + state + " = " + value + "; });");
    return;
  }
  std::optional<BindingValueScript> value;
  try {
    // The callback uses `key` and not `keyOf`, so this method registers nothing for a binding that
    // turns out to be unsupported. The variables read are registered below, once a script exists.
    value = bindingValueJs(
        binding, [this](const language::TovikSubscribeVariable& variable) { return key(variable); },
        [this](const language::TovikExpressionContext& expression) {
          return emitter_.statements(expression);
        },
        parts_.usesColorCoerce);
  } catch (const UnsupportedExpression&) {
    // The binding is dropped without a warning, unlike an event handler that cannot be built.
    return;
  }
  if (!value) return;
  std::vector<std::string> keys = keysOf(value->reads);
  const std::string& v = value->script;
  // `textContent` shows markup in the value as plain characters and does not parse it.
  if (binding.target == BindTarget::text) {
    parts_.effects.push_back({keys, element + ".textContent = " + v + ";", EffectFan{elementId, "text", v}});
    return;
  }
  if (binding.target == BindTarget::style) {
    if (!binding.name) return;
    parts_.effects.push_back({keys, element + ".style.setProperty('" + *binding.name + "', " + v + ");",
                              EffectFan{elementId, "style:" + *binding.name, v}});
    return;
  }
  if (binding.target != BindTarget::attribute || !binding.name) return;
  const std::string& name = *binding.name;
  const std::string kind = binding.coerce.value_or("");
  const std::string quotedName = jsQuoted(name);
  // Sets the attribute and, where the element has one, the property of the same name. For
  // something like `checked` the attribute is just the starting value once the user has changed
  // the field, so the property must follow too.
  if (kind == "flag") {
    add(keys, "var _el = " + element + ", _on_ = R$op.t(" + v + "); _el.toggleAttribute(" + quotedName +
                  ", _on_); if (" + quotedName + " in _el) _el[" + quotedName + "] = _on_;");
    return;
  }
  if (kind == "prop") {
    add(keys, "var _el = " + element + ", _v = " + v + "; _el.setAttribute(" + quotedName + ", _v); if (" +
                  quotedName + " in _el) _el[" + quotedName + "] = _v;");
    return;
  }
  // A bound address passes the same guard as a static one, so data cannot carry script.
  const bool url = isUrlAttribute(name);
  const std::string shown = url ? "_rurl(" + v + ")" : v;
  // An address with "://" or a leading "//" opens in a new tab, and other addresses stay in the
  // same one. The else branch removes both attributes, or a link that changes from an outside
  // address to "/about" would go on opening new tabs.
  if (name == "href") {
    parts_.effects.push_back(
        {keys,
         "var _el = " + element + ", _u = " + shown +
             "; _el.setAttribute('href', _u); if (_u.indexOf('://') >= 0 || _u.startsWith('//')) { "
             "_el.setAttribute('target', '_blank'); _el.setAttribute('rel', 'noopener noreferrer'); } else { "
             "_el.removeAttribute('target'); _el.removeAttribute('rel'); }",
         EffectFan{elementId, "attr:href", shown}});
    return;
  }
  parts_.effects.push_back({keys, element + ".setAttribute(" + quotedName + ", " + shown + ");",
                            EffectFan{elementId, "attr:" + name, shown}});
}

// Builds one listener per binding. The cases are tested in order: a variable that holds a
// function, then a navigation item, then an outside press, then an ordinary event.
void ClientEffects::eventStatement(const WebNode& node, const Binding& binding) {
  const std::string element = elementJs(node);
  const std::string eventName = binding.name.value_or("click");
  // The variable is read when the event fires, so a function assigned later is the one called. Any
  // other value is ignored.
  if (binding.target == BindTarget::event && !binding.callback && binding.variable) {
    parts_.statements.push_back(element + ".addEventListener('" + eventName + "', () => { var _f = state." +
                                keyOf(binding.variable) + "; if (typeof _f === 'function') _f(); });");
    return;
  }
  if (!binding.callback) return;
  const auto* body = bodyOf(*binding.callback);
  if (!body) return;
  std::string statements;
  try {
    // An unsupported body costs just this listener. The caller is warned if it gave a warning
    // function, and the walk goes on.
    statements = emitter_.bodyOf(*body);
  } catch (const UnsupportedExpression& error) {
    if (input_.warn) input_.warn("web_noop_action", warning_texts::handlerNotBuilt(error.textForm()));
    return;
  }
  // Session verbs reach the page's first session; without one they would call nothing.
  if (statements.find("R$sess.") != std::string::npos && records_.sessions.empty()) {
    if (input_.warn) input_.warn("web_noop_action", warning_texts::handlerCallsMissingSession());
    return;
  }
  // The item's literal is passed to an inner function as `index`, the name under which the body
  // can read it.
  if (binding.target == BindTarget::navItem) {
    keysOf(writesOf(*body));
    parts_.statements.push_back(element + ".addEventListener('click', () => { ((index) => { " + statements +
                                " }) (" + emitter_.literal(binding.literal) + "); });");
    return;
  }
  // The listener sits on the document, because a press outside the element does not reach the
  // element itself. Presses inside it are filtered out by `contains`.
  if (eventName == "dismiss") {
    parts_.statements.push_back("document.addEventListener('pointerdown', (ev) => { const host = " + element +
                                "; if (host && !host.contains(ev.target)) { " + statements + " } });");
    return;
  }
  // Called to register the variables the body writes. The returned keys are not needed, since a
  // listener is not an effect.
  keysOf(writesOf(*body));
  std::string guard;
  // Guards are written against `_e`, but the listener's parameter is `ev`. So `_e.key === 'Enter'`
  // becomes `if (!(ev.key === 'Enter')) return; `. The search moves on past each replacement.
  if (binding.guard) {
    std::string condition = *binding.guard;
    std::size_t at = 0;
    while ((at = condition.find("_e.", at)) != std::string::npos) {
      condition.replace(at, 3, "ev.");
      at += 3;
    }
    guard = "if (!(" + condition + ")) return; ";
  }
  // The order in the listener matters: the guard can leave before anything runs, and the
  // callback's arguments must be set up before the statements that use them.
  std::string prelude = callbackArgsJs(*binding.callback, "ev", binding.coerce);
  parts_.statements.push_back(element + ".addEventListener('" + eventName + "', (ev) => { " + guard +
                              prelude + statements + " });");
}

// Shows one of three slots. The conditions exclude each other and cover all cases: not loaded
// shows loading whatever the error says, and loaded shows ready or failed. Without an error
// variable `_err` is a fixed false, so the failed slot stays hidden.
void ClientEffects::lifecycleToggleEffects() {
  for (const auto& toggle : records_.lifecycleToggles) {
    if (!toggle.loaded) continue;
    std::vector<std::string> keys = {keyOf(toggle.loaded)};
    std::string code = "var _ok = state." + keys.front() + ", _err = ";
    if (toggle.error) {
      keys.push_back(keyOf(toggle.error));
      code += "!!state." + keys.back() + ";";
    } else {
      code += "false;";
    }
    auto slot = [&](const WebNode* node, const char* shownWhen) {
      if (node && node->id) code += " " + slotSwitchJs(*node, shownWhen, toggle.displays);
    };
    slot(toggle.loading, "!_ok");
    slot(toggle.ready, "_ok && !_err");
    slot(toggle.failed, "_ok && _err");
    add(std::move(keys), std::move(code));
  }
}

// Restarts a tween when its source changes, and writes each frame's number into the state. The
// target's key is not added to the effect's keys, so that writing a frame does not by itself start
// the tween again.
void ClientEffects::tweenEffects() {
  for (const auto& number : records_.animatedNumbers) {
    if (!number.value) continue;
    std::vector<std::string> keys;
    std::string source;
    if (number.sourceVariable) {
      keys.push_back(keyOf(number.sourceVariable));
      source = "state." + keys.back();
    } else if (number.sourceExpression) {
      VariableSet reads = readsOf(*number.sourceExpression);
      source = emitter_.valueOf(*number.sourceExpression);
      keys = keysOf(reads);
    } else {
      continue;
    }
    const std::string valueKey = keyOf(number.value);
    std::string options = "{ dur: " + std::to_string(number.durationMs) + ", ";
    if (number.curve) options += "curve: " + jsTextLiteral(*number.curve) + ", ";
    options += "onFrame: function (_x) { state." + valueKey + " = _x; } }";
    add(std::move(keys),
        "window.__tovikTween(" + jsTextLiteral(valueKey) + ", " + source + ", " + options + ");");
  }
}

// Gives the script for one arc input, trying the variable, then the expression, then the fixed
// number, and "null" when there is none. Variables are added to `reads`, which the caller shares
// between its three inputs, so one effect covers them all.
std::string ClientEffects::arcArgument(const ArcInput& input, VariableSet& reads) {
  if (input.variable) {
    reads.add(input.variable);
    return "state." + keyOf(input.variable);
  }
  if (input.expression) {
    const VariableSet expressionReads = readsOf(*input.expression);
    for (const auto& variable : expressionReads.items()) reads.add(variable);
    return emitter_.valueOf(*input.expression);
  }
  if (input.number) return fourDecimalNumberText(*input.number);
  return "null";
}

void ClientEffects::arcEffects() {
  for (const auto& arc : fields_.reactiveArcs) {
    if (!arc.node || !arc.node->id) continue;
    VariableSet reads;
    std::string value = arcArgument(arc.value, reads);
    std::string sweep = arcArgument(arc.sweep, reads);
    std::string start = arcArgument(arc.startAngle, reads);
    // An arc made of fixed numbers alone has nothing to react to.
    if (reads.empty()) continue;
    add(keysOf(reads), elementJs(*arc.node) + ".setAttribute('d', R$svg.arc(" + value + ", " + sweep + ", " +
                           start + ", " + fourDecimalNumberText(arc.centreX) + ", " +
                           fourDecimalNumberText(arc.centreY) + ", " + fourDecimalNumberText(arc.radius) +
                           ", " + (arc.filled ? "true" : "false") + ", " +
                           (arc.useCentre ? "true" : "false") + "));");
  }
}

// Covers just the draws that depend on state. `key` is enough here because `keysOf` registers the
// same variable below. An empty `reads` also covers the case where no fraction was set.
void ClientEffects::drawEffects() {
  for (const auto& draw : fields_.animatedDraws) {
    if (!draw.node || !draw.node->id) continue;
    VariableSet reads;
    std::string fraction;
    if (draw.reactiveVariable) {
      reads.add(draw.reactiveVariable);
      fraction = "state." + key(*draw.reactiveVariable);
    } else if (draw.reactiveExpression) {
      reads = readsOf(*draw.reactiveExpression);
      fraction = emitter_.valueOf(*draw.reactiveExpression);
    }
    if (reads.empty()) continue;
    add(keysOf(reads), "R$svg.dash(" + elementJs(*draw.node) + ", " + fraction + ");");
  }
}

// Saves a variable whenever its effect runs. The last argument is 1 for a variable scoped to the
// session and 0 for others.
void ClientEffects::persistenceEffects() {
  const OriginModel& origins = *input_.origins;
  for (const auto& variable : origins.storageVariables().items()) {
    std::string k = keyOf(variable);
    add({k}, "_rstoreSet(" + storageKeyLiteral(origins, *variable) + ", state." + k + ", " +
                 (origins.isSessionScoped(*variable) ? "1" : "0") + ");");
  }
}

void ClientEffects::tickerStatements() {
  for (const TickerRecord& ticker : fields_.tickers) {
    if (!ticker.body) continue;
    keysOf(writesOf(*ticker.body));
    // The last statement becomes the ticker's return value and the earlier ones run before it: a,
    // b, c gives `a; b; return (c);`. An empty body returns null.
    std::vector<std::string> statements = emitter_.statements(*ticker.body);
    std::string last = statements.empty() ? std::string("null") : statements.back();
    std::string leading;
    // Written as `i + 1 <` because subtracting 1 from the size of an empty list would wrap to a
    // huge number.
    for (std::size_t i = 0; i + 1 < statements.size(); ++i) leading += (i ? " " : "") + statements[i] + ";";
    parts_.statements.push_back("_ticker(" + std::to_string(ticker.periodMs) + ", function () { " + leading +
                                (leading.empty() ? "" : " ") + "return (" + last + "); });");
  }
}

// Collects the calls that connect runtime observers to the state: each passes a callback that
// assigns what it measured. Variables are registered as their assignments are built. Where a call
// needs a hook, a record whose node lacks it is skipped.
void ClientEffects::startCalls() {
  // The query-parameter line assigns these, so they belong to the state.
  for (const auto& variable : records_.queryVariables) keyOf(variable);
  auto& calls = parts_.initCalls;
  for (const auto& client : records_.recordsClients) {
    if (!client.data && !client.count) continue;
    const std::string get = "_recGet(" + jsTextLiteral(client.collection) + ", " +
                            (client.deleted == DeletedRecords::include ? "true" : "false") + ")";
    std::string assignments;
    // With both outputs wanted, the count is taken from the list just stored, so the records are
    // fetched once and the two agree.
    if (client.data) {
      const std::string data = keyOf(client.data);
      assignments = "state." + data + " = " + get + ";";
      if (client.count) assignments += " state." + keyOf(client.count) + " = state." + data + ".length;";
    } else {
      assignments = "state." + keyOf(client.count) + " = " + get + ".length;";
    }
    calls.push_back("_recBind(" + jsTextLiteral(client.collection) + ", function () { " + assignments +
                    " });");
  }
  for (const auto& client : records_.scrollDataClients) {
    std::string assignments;
    if (client.progress) assignments += "state." + keyOf(client.progress) + " = _p; ";
    if (client.offset) assignments += "state." + keyOf(client.offset) + " = _y; ";
    calls.push_back("_scrollData(function (_p, _y) { " + assignments + "});");
  }
  for (const auto& scroll : records_.elementScrolls) {
    auto hook = hookOf(scroll.node, "data-tovik-sscroll");
    if (!hook || !scroll.offset) continue;
    calls.push_back("_sscroll(" + *hook + ", function (_y) { state." + keyOf(scroll.offset) + " = _y; });");
  }
  for (const auto& client : records_.sizeClients) {
    auto hook = hookOf(client.node, "data-tovik-size");
    if (!hook) continue;
    std::string assignments;
    for (const auto& [output, variable] : client.outputs) {
      if (!variable) continue;
      // Picks which measurement an output receives. "maxHeight" gets the height and "maxWidth" the
      // width; the viewport extent has no "Height" in its name, so it is listed by itself.
      const bool height = output.find("Height") != std::string::npos || output == "viewportMainAxisExtent";
      assignments += "state." + keyOf(variable) + " = " + (height ? "_h" : "_w") + "; ";
    }
    calls.push_back("_size(" + *hook + ", function (_w, _h) { " + assignments + "});");
  }
  for (const WebNode* node : fields_.animatedSizeNodes) {
    if (auto hook = hookOf(node, "data-tovik-animsize")) calls.push_back("_animSize(" + *hook + ");");
  }
  if (fields_.hasLoops) calls.push_back("_loopWatch();");
  // Sets the starting dash of each draw that has an id, including the fixed ones that get no
  // effect.
  for (const auto& draw : fields_.animatedDraws) {
    if (draw.node && draw.node->id)
      calls.push_back("R$svg.dash(" + elementJs(*draw.node) + ", " + fourDecimalNumberText(draw.value) +
                      ");");
  }
  for (const auto& client : records_.pointerClients) {
    auto hook = hookOf(client.node, "data-tovik-pointer");
    if (!hook) continue;
    std::string assignments;
    if (client.x) assignments += "state." + keyOf(client.x) + " = _x; ";
    if (client.y) assignments += "state." + keyOf(client.y) + " = _y; ";
    calls.push_back("_pointer(" + *hook + ", function (_x, _y) { " + assignments + "});");
  }
  for (const auto& client : records_.hoveredClients) {
    auto hook = hookOf(client.node, "data-tovik-hover");
    if (!hook || !client.hovered) continue;
    calls.push_back("_hover(" + *hook + ", function (_h) { state." + keyOf(client.hovered) + " = _h; });");
  }
  for (const auto& client : records_.inViewClients) {
    auto hook = hookOf(client.node, "data-tovik-inview");
    if (!hook) continue;
    std::string assignments;
    if (client.visible) assignments += "state." + keyOf(client.visible) + " = _v; ";
    if (client.amount) assignments += "state." + keyOf(client.amount) + " = _a; ";
    // The argument order is hook, once flag, callback, threshold. A record with neither output
    // still makes the call, with an empty callback.
    calls.push_back("_inView(" + *hook + ", " + (client.once ? "true" : "false") + ", function (_v, _a) { " +
                    assignments + "}, " + shortestNumberText(client.threshold) + ");");
  }
}

}  // namespace tovik::web
