/*
 * Turns a compiled node tree into the text of one self-invoking script. A walk over the tree
 * collects effects, which copy state into the DOM, and listener statements, which mostly change
 * state, and records variables the emitted code uses. Those variables, joined by the stored and
 * browser-changed ones, become the keys of a state proxy whose setter reruns the effects listed
 * under the changed key. The collected text then decides which runtime pieces are included, so
 * collecting has to be finished before assembly starts.
 */
#include "web/src/client/client_script_writer.h"

#include <algorithm>

#include "language/expression/tovik_expression_context.h"
#include "language/variables/tovik_callback_variable.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/src/client/effect_fan_out.h"
#include "web/src/client/embedded_scripts.h"
#include "web/src/client/runtime_table.h"
#include "web/src/reactive/js_emitter.h"
#include "web/src/reactive/origin_model.h"

namespace tovik::web {

namespace {

// Node 7 is addressed as document.getElementById('r7'). bindingEffect builds the bare id with the
// same "r" prefix for its fan entries, so the two must change together.
std::string elementJs(int id) { return "document.getElementById('r" + std::to_string(id) + "')"; }

std::string piece(std::string_view name) { return leanScript(std::string(embeddedScript(name))); }

// Gives null when the callback's expression is of another kind; eventStatement then emits no
// listener.
const language::TovikExpressionContext* bodyOf(const language::TovikCallbackVariable& callback) {
  return dynamic_cast<const language::TovikExpressionContext*>(callback.expression().get());
}

// Good for one write() only: the effects, statements and referenced variables pile up in the
// members and are not reset, so a second call would emit them twice.
class Writer {
 public:
  // The emitter's callback captures this, so a copied or moved Writer would still ask the old
  // object for its keys. The input is held by reference and must outlive the writer.
  explicit Writer(const ClientScriptInput& input)
      : input_(input),
        origins_(*input.origins),
        emitter_([this](const language::TovikSubscribeVariable& variable) { return origins_.jsKey(variable); }) {}

  std::string write();

 private:
  std::string key(const language::TovikSubscribeVariable& variable) const { return origins_.jsKey(variable); }
  void reference(const VariablePtr& variable) { referenced_.add(variable); }
  void reference(const VariableSet& variables) {
    for (const auto& variable : variables.items()) referenced_.add(variable);
  }
  std::vector<std::string> keysOf(const VariableSet& variables) const {
    std::vector<std::string> keys;
    for (const auto& variable : variables.items()) keys.push_back(key(*variable));
    return keys;
  }
  void walk(const WebNode& node);
  void bindingEffect(const WebNode& node, const Binding& binding);
  void eventStatement(const WebNode& node, const Binding& binding);
  std::string printer(const language::TovikExpressionContext& expression) { return emitter_.valueOf(expression); }
  bool mentioned(std::string_view marker) const;
  std::string stateObject(const std::vector<VariablePtr>& keys) const;
  std::string initialValue(const language::TovikSubscribeVariable& variable) const;

  const ClientScriptInput& input_;
  const OriginModel& origins_;
  JsEmitter emitter_;
  // Variables that collected code reads or writes. write() turns them into state keys, so code
  // that uses a variable without adding it here may find no such key in the state object.
  VariableSet referenced_;
  std::vector<Effect> effects_;
  std::vector<std::string> statements_;
  bool usesColorCoerce_ = false;
};

// Visits a node before its children, which fixes the order of the emitted effects and listeners. A
// node without an id cannot be found from the script, so its own bindings are passed over, but its
// children are still visited.
void Writer::walk(const WebNode& node) {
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

void Writer::bindingEffect(const WebNode& node, const Binding& binding) {
  const int id = *node.id;
  const std::string element = elementJs(id);
  const std::string elementId = "r" + std::to_string(id);
  // A form value is bound both ways: an effect writes state into the element, and a listener
  // writes the element's value back into state.
  if (binding.target == BindTarget::value) {
    if (!binding.variable) return;
    reference(binding.variable);
    const std::string state = "state." + key(*binding.variable);
    std::string body;
    if (!binding.literal.isNone()) {
      // With a literal the element stands for one choice among several: for the literal 2 it is
      // checked while the state value === 2, and its event stores 2. The strict comparison means
      // that the text "2" would not match.
      body = element + ".checked = (" + state + " === " + emitter_.literal(binding.literal) + ");";
    } else {
      body = element + "." + binding.name.value_or("value") + " = " + state + ";";
    }
    effects_.push_back({{key(*binding.variable)}, body, std::nullopt});
    // The DOM reports an input's value as text, so a number goes through Number() and a bool is
    // read from checked; without this the state would change type on the first input.
    std::string value;
    if (!binding.literal.isNone())
      value = emitter_.literal(binding.literal);
    else if (binding.coerce == std::optional<std::string>("bool"))
      value = "ev.target.checked";
    else if (binding.coerce == std::optional<std::string>("number"))
      value = "Number(ev.target.value)";
    else
      value = "ev.target.value";
    statements_.push_back(element + ".addEventListener('" + binding.event.value_or("input") + "', (ev) => { " +
                          state + " = " + value + "; });");
    return;
  }
  std::optional<BindingValueScript> value;
  // An expression that cannot be written as JavaScript costs only this binding its effect; the
  // walk goes on with the others. usesColorCoerce_ is handed over here, and write() later reads it
  // to decide on the color piece.
  try {
    value = bindingValueJs(
        binding, [this](const language::TovikSubscribeVariable& variable) { return key(variable); },
        [this](const language::TovikExpressionContext& expression) { return emitter_.statements(expression); },
        usesColorCoerce_);
  } catch (const UnsupportedExpression&) {
    return;
  }
  if (!value) return;
  reference(value->reads);
  std::vector<std::string> keys = keysOf(value->reads);
  const std::string& v = value->script;
  if (binding.target == BindTarget::text) {
    // The EffectFan states the same update as data (element id, kind of change, value expression),
    // so fanOutEffects has more to work with than the finished statement. Effects that do more
    // than set one thing pass nullopt instead.
    effects_.push_back({keys, element + ".textContent = " + v + ";", EffectFan{elementId, "text", v}});
    return;
  }
  if (binding.target == BindTarget::style) {
    if (!binding.name) return;
    effects_.push_back({keys, element + ".style.setProperty('" + *binding.name + "', " + v + ");",
                        EffectFan{elementId, "style:" + *binding.name, v}});
    return;
  }
  if (binding.target != BindTarget::attribute || !binding.name) return;
  const std::string& name = *binding.name;
  const std::string kind = binding.coerce.value_or("");
  const std::string quotedName = jsQuoted(name);
  // Sets the attribute and then the property of the same name, if the element has one. For
  // "checked" the attribute gives only the default, so once the user has clicked the box the
  // property alone changes what is shown.
  if (kind == "flag") {
    effects_.push_back({keys,
                        "var _el = " + element + ", _on_ = R$op.t(" + v + "); _el.toggleAttribute(" + quotedName +
                            ", _on_); if (" + quotedName + " in _el) _el[" + quotedName + "] = _on_;",
                        std::nullopt});
    return;
  }
  // The same pairing for valued attributes: after the user has typed into an input, setting its
  // "value" attribute no longer changes the visible text, while the property does.
  if (kind == "prop") {
    effects_.push_back({keys,
                        "var _el = " + element + ", _v = " + v + "; _el.setAttribute(" + quotedName +
                            ", _v); if (" + quotedName + " in _el) _el[" + quotedName + "] = _v;",
                        std::nullopt});
    return;
  }
  // A bound address passes the same guard as a static one, so data cannot carry script.
  const bool url = isUrlAttribute(name);
  // The wrapped expression goes into both the statement and the fan entry, so the guard applies
  // whichever of the two is used. Its call in the statement is also what makes write() include the
  // url_guard piece.
  const std::string shown = url ? "_rurl(" + v + ")" : v;
  // The link target follows the current address. A value that contains "://" or starts with "//"
  // opens a new tab, and noopener noreferrer withholds the opener and the referrer from that page.
  // A later value such as "/docs" removes both attributes again, so nothing is left over from an
  // earlier external address.
  if (name == "href") {
    effects_.push_back(
        {keys,
         "var _el = " + element + ", _u = " + shown +
             "; _el.setAttribute('href', _u); if (_u.indexOf('://') >= 0 || _u.startsWith('//')) { "
             "_el.setAttribute('target', '_blank'); _el.setAttribute('rel', 'noopener noreferrer'); } else { "
             "_el.removeAttribute('target'); _el.removeAttribute('rel'); }",
         EffectFan{elementId, "attr:href", shown}});
    return;
  }
  effects_.push_back({keys, element + ".setAttribute(" + quotedName + ", " + shown + ");",
                      EffectFan{elementId, "attr:" + name, shown}});
}

void Writer::eventStatement(const WebNode& node, const Binding& binding) {
  const std::string element = elementJs(*node.id);
  const std::string eventName = binding.name.value_or("click");
  // Here the variable itself holds the handler. It is looked up on each event, so a replaced
  // function takes effect without new wiring, and the typeof test makes the event do nothing while
  // no function is stored.
  if (binding.target == BindTarget::event && !binding.callback && binding.variable) {
    reference(binding.variable);
    statements_.push_back(element + ".addEventListener('" + eventName + "', () => { var _f = state." +
                          key(*binding.variable) + "; if (typeof _f === 'function') _f(); });");
    return;
  }
  if (!binding.callback) return;
  const auto* body = bodyOf(*binding.callback);
  if (!body) return;
  std::string statements;
  // Unlike an unsupported value binding, a handler that cannot be emitted is reported through the
  // warn callback, if one is set, before it is left out.
  try {
    statements = emitter_.bodyOf(*body);
  } catch (const UnsupportedExpression& error) {
    if (input_.warn)
      input_.warn("web_noop_action",
                  "обработчик не собирается для веба (" + error.textForm() + ") — нажатие ничего не сделает");
    return;
  }
  if (binding.target == BindTarget::navItem) {
    // Written variables count as referenced too, so the state object declares them with a starting
    // value.
    reference(writesOf(*body));
    // The item's literal is passed in as the parameter index: for the literal 2 the body runs as a
    // function called with (2), and code in the body that reads index sees 2.
    statements_.push_back(element + ".addEventListener('click', () => { ((index) => { " + statements + " }) (" +
                          emitter_.literal(binding.literal) + "); });");
    return;
  }
  // Listens on the document, because a press outside the element never reaches the element itself.
  // The body runs only when the press landed outside the host, and the host is looked up again at
  // each press.
  if (eventName == "dismiss") {
    statements_.push_back("document.addEventListener('pointerdown', (ev) => { const host = " +
                          elementJs(*node.id) + "; if (host && !host.contains(ev.target)) { " + statements +
                          " } });");
    return;
  }
  reference(writesOf(*body));
  std::string guard;
  if (binding.guard) {
    std::string condition = *binding.guard;
    std::size_t at = 0;
    // Guards name the event _e while the listener's parameter is ev. A guard of _e.key === 'Enter'
    // becomes "if (!(ev.key === 'Enter')) return; ". Both names have the same length, so moving on
    // by 3 lands right after the replaced text.
    while ((at = condition.find("_e.", at)) != std::string::npos) {
      condition.replace(at, 3, "ev.");
      at += 3;
    }
    guard = "if (!(" + condition + ")) return; ";
  }
  std::string prelude = callbackArgsJs(*binding.callback, "ev", binding.coerce);
  // The guard comes before the argument prelude, so a rejected event leaves before any argument is
  // computed.
  statements_.push_back(element + ".addEventListener('" + eventName + "', (ev) => { " + guard + prelude +
                        statements + " });");
}

// Searches the collected effects and statements, not the assembled script. Code that write() adds
// directly, such as the _pub getters, is not seen here and needs its own condition when a piece is
// chosen.
bool Writer::mentioned(std::string_view marker) const {
  for (const auto& effect : effects_) {
    if (effect.body.find(marker) != std::string::npos) return true;
  }
  for (const auto& statement : statements_) {
    if (statement.find(marker) != std::string::npos) return true;
  }
  return false;
}

// The theme variable is recognised by identity and tested first, so its start value comes from the
// theme piece in the browser. A stored variable emits a lookup with the compiled value passed
// along, and the final 1 or 0 tells session scope from the other kind.
std::string Writer::initialValue(const language::TovikSubscribeVariable& variable) const {
  if (input_.themeVariable && input_.themeVariable.get() == &variable) return "R$theme.eff()";
  language::TovikValue initial = origins_.initialValue(variable);
  if (origins_.isStorage(variable)) {
    const std::string* name = origins_.nameOf(variable);
    return "_rstoreGet(" + jsLiteral(language::TovikValue(name ? *name : std::string())) + ", " +
           jsLiteral(initial) + ", " + (origins_.isSessionScoped(variable) ? "1" : "0") + ")";
  }
  return jsLiteral(initial);
}

std::string Writer::stateObject(const std::vector<VariablePtr>& keys) const {
  std::string lines;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i) lines += ",\n";
    lines += "  " + key(*keys[i]) + ": " + initialValue(*keys[i]);
  }
  // The setter stores the value first, so effects already read the new one, and it runs them even
  // when the value is unchanged. The _r flag stops an effect that writes its own key from calling
  // itself without end; finally clears the flag even if the effect throws, otherwise that effect
  // would stay off for good.
  return "const state = new Proxy({\n" + lines +
         "\n}, {\n"
         "  set: function (o, k, v) {\n"
         "    o[k] = v;\n"
         "    var list = _eff[k] || [];\n"
         "    for (var i = 0; i < list.length; i++) {\n"
         "      var f = list[i];\n"
         "      if (f._r) continue;\n"
         "      f._r = true;\n"
         "      try { f(); } finally { f._r = false; }\n"
         "    }\n"
         "    return true;\n"
         "  }\n"
         "});";
}

std::string Writer::write() {
  // Effects in their fixed order: published custom properties, the tree's bindings, storage.
  for (const auto& variable : input_.numberStyleVars.items()) {
    reference(variable);
    // The name passed here must equal a key of the _pub table built further down, because _pubVar
    // calls _pub[name]() without checking that the entry exists.
    effects_.push_back({{key(*variable)}, "_pubVar('v-" + key(*variable) + "');", std::nullopt});
  }
  for (const auto& variable : input_.boolStyleVars.items()) {
    reference(variable);
    effects_.push_back({{key(*variable)}, "_pubVar('b-" + key(*variable) + "');", std::nullopt});
  }
  if (input_.root) walk(*input_.root);
  for (const auto& variable : origins_.storageVariables().items()) {
    reference(variable);
    const std::string* name = origins_.nameOf(*variable);
    effects_.push_back({{key(*variable)},
                        "_rstoreSet(" + jsLiteral(language::TovikValue(name ? *name : std::string())) + ", state." +
                            key(*variable) + ", " + (origins_.isSessionScoped(*variable) ? "1" : "0") + ");",
                        std::nullopt});
  }
  // Tested before the state keys are gathered: a page whose variables can change but which has no
  // effect and no listener gets no script.
  if (effects_.empty() && statements_.empty()) return "";

  const bool themeReferenced = input_.themeVariable && referenced_.contains(input_.themeVariable.get());
  VariableSet stateKeys = referenced_;
  for (const auto& variable : origins_.storageVariables().items()) stateKeys.add(variable);
  for (const auto& variable : origins_.clientMutated().items()) stateKeys.add(variable);
  std::vector<VariablePtr> keys;
  for (const auto& variable : stateKeys.items()) {
    // The theme variable may also arrive through the stored or changed sets. Unless collected code
    // references it, it is left out, since its start value calls R$theme and the theme piece might
    // not be included.
    if (input_.themeVariable && variable == input_.themeVariable && !themeReferenced) continue;
    keys.push_back(variable);
  }

  // Effects come first and listeners after them, and only then are shapes hoisted, so both sorts
  // of line pass through the same hoisting.
  FanOut fanned = fanOutEffects(effects_);
  std::vector<std::string> startLines = fanned.statements;
  startLines.insert(startLines.end(), statements_.begin(), statements_.end());
  HoistedShapes hoisted = hoistShapes(startLines);

  std::vector<std::string> body;
  // The getters for bool style variables call R$op but are written after this point, so the
  // presence of such variables has to be tested separately from the collected text.
  if (!input_.boolStyleVars.empty() || mentioned("R$op.")) body.push_back(piece("op"));
  if (themeReferenced || mentioned("R$theme.")) body.push_back(piece("theme"));
  body.push_back("const _eff = {};");
  if (mentioned("R$nav.")) body.push_back(piece("nav"));
  if (mentioned("R$file.")) body.push_back(piece("file"));
  bool storageKey = std::any_of(keys.begin(), keys.end(), [&](const VariablePtr& v) { return origins_.isStorage(*v); });
  if (storageKey) body.push_back(piece("storage"));
  if (mentioned("_rurl(")) body.push_back(piece("url_guard"));
  if (usesColorCoerce_) body.push_back(piece("color"));
  // The state object computes its start values as it is created, and these may call the theme and
  // storage helpers, so those pieces are placed ahead of it.
  body.push_back(stateObject(keys));
  body.push_back(piece("state"));
  // Theme changes enter through the proxy like any other write, so the effects that depend on the
  // theme rerun by the same path.
  if (themeReferenced)
    body.push_back("R$theme.on(function (_v) { state." + key(*input_.themeVariable) + " = _v; });");
  if (!input_.numberStyleVars.empty() || !input_.boolStyleVars.empty()) {
    std::string entries;
    for (const auto& variable : input_.numberStyleVars.items()) {
      if (!entries.empty()) entries += ",\n";
      entries += "  'v-" + key(*variable) + "': function () { return state." + key(*variable) + "; }";
    }
    for (const auto& variable : input_.boolStyleVars.items()) {
      if (!entries.empty()) entries += ",\n";
      entries += "  'b-" + key(*variable) + "': function () { return R$op.t(state." + key(*variable) +
                 ") ? 1 : 0; }";
    }
    // For a number variable with key k, _pubVar('v-k') sets --v-k on each element whose
    // data-tovik-vars lists v-k among its space-separated names. Bool variables are published as 1
    // or 0. The optional root limits the search to the descendants of one element instead of the
    // whole document.
    body.push_back("const _pub = {\n" + entries +
                   "\n};\n"
                   "function _pubVar(name, root) {\n"
                   "  var v = _pub[name]();\n"
                   "  (root || document).querySelectorAll('[data-tovik-vars]').forEach(function (el) {\n"
                   "    if (el.getAttribute('data-tovik-vars').split(' ').indexOf(name) >= 0) "
                   "el.style.setProperty('--' + name, v);\n"
                   "  });\n"
                   "}\n"
                   "function _pubVars(root) { Object.keys(_pub).forEach(function (n) { _pubVar(n, root); }); }");
  }
  body.push_back(piece("frame"));
  if (input_.exposure == PreviewExposure::on) {
    std::string entries;
    // Maps readable variable names to state keys for the preview, and lists only variables changed
    // in the browser, not all of the state.
    for (const auto& variable : keys) {
      if (origins_.originOf(*variable) != VarOrigin::clientMutated) continue;
      const std::string* name = origins_.nameOf(*variable);
      if (!entries.empty()) entries += ", ";
      entries += jsLiteral(language::TovikValue(name ? *name : std::string("v"))) + ": " +
                 jsLiteral(language::TovikValue(key(*variable)));
    }
    body.push_back("window.__tovikState = state; window.__tovikVars = { " + entries + " };");
  }
  if (!fanned.kinds.empty()) body.push_back(fanRuntime(fanned.kinds));
  for (const auto& function : hoisted.functions) body.push_back(function);
  for (const auto& line : hoisted.statements) body.push_back(line);
  // Closes the function that is opened below, where out begins. The runtime table goes between the
  // two because its contents are worked out from the finished body.
  body.push_back("})();");

  std::string bodyText;
  for (const auto& section : body) {
    if (section.empty()) continue;
    bodyText += section + "\n";
  }
  std::string out = "(function () {\n";
  if (mentioned("R$.")) {
    if (bodyText.find("TOVIK_DATA") != std::string::npos) out += kRuntimeDataHeader() + "\n";
    out += leanScript(runtimeTable(runtimeClosure(bodyText))) + "\n";
  }
  return out + bodyText;
}

}  // namespace

// Works line by line, so a comment that follows code on the same line stays, and so do blank lines
// inside the text. Line breaks at the end are removed, which is why callers add their own.
std::string leanScript(const std::string& text) {
  std::string out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    std::string_view line(text.data() + start, (end == std::string::npos ? text.size() : end) - start);
    std::size_t first = line.find_first_not_of(" \t");
    bool comment = first != std::string_view::npos && line.substr(first).starts_with("//");
    if (!comment) {
      out += line;
      if (end != std::string::npos) out += "\n";
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

std::string writeClientScript(const ClientScriptInput& input) {
  // Has to come before the Writer is built, as its constructor dereferences origins.
  if (!input.origins) return "";
  Writer writer(input);
  return writer.write();
}

}  // namespace tovik::web
