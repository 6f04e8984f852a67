// The data elements' part of the client script: request headers, fetch functions with their
// watch and start effects, clipboards, sessions with their slot switches, the page's actions
// and its lifecycle runs.

#include "language/expression/tovik_expression_context.h"
#include "language/variables/tovik_callback_variable.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/client/client_effects.h"
#include "web/client/script_local_names.h"
#include "web/client/script_squeezer.h"
#include "web/client/embedded_scripts.h"
#include "web/icon_web_names.h"
#include "web/reactive/origin_model.h"
#include "web/web_warning_texts.h"

namespace tovik::web {

namespace {

const language::TovikExpressionContext* dataBodyOf(const language::TovikCallbackVariable& callback) {
  return dynamic_cast<const language::TovikExpressionContext*>(callback.expression().get());
}

}  // namespace

std::string ClientEffects::valueScript(const language::TovikValue& value, VariableSet& reads) {
  if (auto variable = value.objectAs<language::TovikSubscribeVariable>()) {
    reads.add(variable);
    return "state." + keyOf(variable);
  }
  if (auto expression = value.objectAs<language::TovikExpressionContext>()) {
    std::string script = emitter_.valueOf(*expression);
    const VariableSet expressionReads = readsOf(*expression);
    for (const auto& variable : expressionReads.items()) reads.add(variable);
    return script;
  }
  return jsTextLiteral(language::tovikTextForm(value));
}

void ClientEffects::headerEffects() {
  for (const auto& header : records_.httpHeaders) {
    VariableSet reads;
    std::string script;
    try {
      script = header.value.objectAs<language::TovikExpressionContext>() ? valueScript(header.value, reads)
                                                                          : jsLiteral(header.value);
    } catch (const UnsupportedExpression&) {
      continue;
    }
    add(keysOf(reads), "_rhdr[" + jsTextLiteral(header.name) + "] = " + script + ";");
  }
}

void ClientEffects::httpClientEffects() {
  if (!records_.httpHeaders.empty() || !records_.httpClients.empty()) parts_.httpBlock = "var _rhdr = {};";
  std::size_t reads = 0;
  for (const auto& client : records_.httpClients) {
    if (client.method == "GET" && client.body.isNone()) ++reads;
  }
  sharedReads_ = reads >= 2;
  if (sharedReads_) parts_.httpBlock += "\n" + shortenLocalNames(squeezeScript(embeddedScript("shared_fetch")));
  for (const auto& client : records_.httpClients) httpClientEffect(client);
}

void ClientEffects::httpClientEffect(const HttpClient& client) {
  const std::string n = std::to_string(client.number);
  VariableSet urlReads;
  VariableSet bodyReads;
  std::string url;
  std::string body;
  try {
    url = valueScript(client.url, urlReads);
    if (!client.body.isNone()) body = valueScript(client.body, bodyReads);
  } catch (const UnsupportedExpression&) {
    return;
  }
  auto state = [this](const VariablePtr& variable) { return "state." + keyOf(variable); };
  for (const VariablePtr* variable : {&client.data, &client.loaded, &client.error, &client.errorData,
                                      &client.status, &client.pending, &client.refresh}) {
    if (*variable) keyOf(*variable);
  }
  const std::string busy = "_hbusy_" + n;
  const std::string pend = "_hpend_" + n;
  std::string done = client.pending ? busy + "--; " + pend + "(); " : std::string();
  std::string fn = "function _hfetch_" + n + "() { ";
  if (client.pending) fn += busy + "++; _hdebp_" + n + " = false; " + pend + "(); ";
  fn += "var _u = " + url + "; ";
  const std::string method = jsTextLiteral(client.method);
  std::string sentBody = body;
  if (client.cache) {
    if (!body.empty()) {
      fn += "var _bd = " + body + "; ";
      sentBody = "_bd";
    }
    fn += "var _ck = R$hcache.key(" + method + ", _u, " + (body.empty() ? "null" : "_bd") + "); ";
    if (client.data) {
      fn += "if (" + state(client.data) + " == null) { var _hc = R$hcache.get(_ck, _u); if (_hc != null) { " +
            state(client.data) + " = _hc;" + (client.loaded ? " " + state(client.loaded) + " = true;" : "") +
            " } } ";
    }
  }
  // Only reads are shared: two identical writes are two requests.
  const bool shared = sharedReads_ && client.method == "GET" && sentBody.empty();
  fn += std::string(shared ? "_hget" : "fetch") + "(_u, { method: " + method + ", headers: _rhdr" +
        (sentBody.empty() ? "" : ", body: " + sentBody) + " }).then(function(_r){";
  if (client.status) fn += state(client.status) + " = _r.status; ";
  fn += "if (_r.status < 200 || _r.status > 299) { ";
  if (client.errorData) {
    fn += "return _r.text().then(function (_t) { var _j = null; try { _j = JSON.parse(_t); } catch (_x) {} " +
          state(client.errorData) + " = _j; throw new Error('HttpData: HTTP ' + _r.status); }); } " +
          state(client.errorData) + " = null; ";
  } else {
    fn += "throw new Error('HttpData: HTTP ' + _r.status); } ";
  }
  fn += "return _r.json()}).then(function(_d){" + done;
  if (client.data) fn += state(client.data) + " = _d; ";
  if (client.loaded) fn += state(client.loaded) + " = true; ";
  if (client.error) fn += state(client.error) + " = null; ";
  if (client.cache) fn += "R$hcache.set(_ck, _u, _d); ";
  fn += "},function(_e){" + done;
  if (client.error) fn += state(client.error) + " = String(_e); ";
  if (client.loaded) fn += state(client.loaded) + " = true; ";
  fn += "}); }";

  std::string& block = parts_.httpBlock;
  if (client.pending) {
    block += "\nvar " + busy + " = 0, _hdebp_" + n + " = false;\nfunction " + pend + "() { " + state(client.pending) +
             " = " + busy + " > 0 || _hdebp_" + n + "; }";
  }
  block += "\n" + fn;
  if (client.refresh) block += "\n" + state(client.refresh) + " = _hfetch_" + n + ";";
  // Without keys a watching effect runs once, at registration: it is the plain first fetch.
  std::vector<std::string> keys = client.watch ? keysOf(urlReads) : std::vector<std::string>{};
  if (!keys.empty()) {
    block += "\nvar _hfirst_" + n + " = true, _hdeb_" + n + ";";
    std::string later = "clearTimeout(_hdeb_" + n + "); ";
    if (client.pending) later += "_hdebp_" + n + " = true; " + pend + "(); ";
    later += "_hdeb_" + n + " = setTimeout(_hfetch_" + n + ", " + std::to_string(client.debounceMs) + ");";
    const std::string first = "_hfirst_" + n + " = false;" + (client.immediate ? " _hfetch_" + n + "();" : "");
    add(std::move(keys), "if (_hfirst_" + n + ") { " + first + " } else { " + later + " }");
  } else if (client.immediate) {
    add({}, "_hfetch_" + n + "();");
  }
}

void ClientEffects::clipboardLines() {
  bool toast = false;
  for (const auto& clipboard : records_.clipboards) toast = toast || !clipboard.message.empty();
  std::string lines;
  if (toast) lines += "function _rtoast(msg, icon, ms, cls) {\n"
      "  var old = document.getElementById('_rtoast'); if (old) old.remove();\n"
      "  var el = document.createElement('div'); el.id = '_rtoast';\n"
      "  if (icon) { var ic = document.createElement('span'); ic.className = cls; ic.setAttribute('data-icon', icon);"
      " ic.textContent = icon; ic.style.cssText = 'margin-right:8px;font-size:16px;line-height:1'; el.appendChild(ic); }\n"
      "  el.appendChild(document.createTextNode(msg));\n"
      "  el.style.cssText = 'position:fixed;left:50%;transform:translateX(-50%);bottom:32px;display:flex;"
      "flex-direction:row;align-items:center;z-index:9999;padding:12px 16px;border-radius:10px;background:#1f1f27;"
      "color:#fff;font:13px system-ui,sans-serif;box-shadow:0 4px 16px rgba(0,0,0,0.25);opacity:0;"
      "transition:opacity 0.16s';\n"
      "  document.body.appendChild(el);\n"
      "  _rframe(function () { el.style.opacity = '1'; });\n"
      "  setTimeout(function () { el.style.opacity = '0'; setTimeout(function () { if (el.isConnected) el.remove(); }, 200); }, ms);\n"
      "}";
  for (const auto& clipboard : records_.clipboards) {
    if (!clipboard.copy) continue;
    VariableSet reads;
    std::string text = clipboard.textExpression ? emitter_.valueOf(*clipboard.textExpression)
                                                : jsTextLiteral(clipboard.text);
    if (clipboard.textExpression) keysOf(readsOf(*clipboard.textExpression));
    std::string shown;
    if (!clipboard.message.empty()) {
      std::string ligature;
      if (!clipboard.icon.empty()) {
        ligature = input_.bareMaterialIcons
                       ? IconWebNames::snakeName(clipboard.icon)
                       : IconWebNames::ligature(clipboard.icon, std::nullopt, std::nullopt);
      }
      shown = " _rtoast(" + jsTextLiteral(clipboard.message) + ", " + jsTextLiteral(ligature) + ", " +
              std::to_string(clipboard.durationMs) + ", " +
              jsTextLiteral("tovik-icon " + IconWebNames::slugClass("material")) + ");";
    }
    if (!lines.empty()) lines += "\n";
    lines += "state." + keyOf(clipboard.copy) + " = function () { var _t = " + text +
             "; if (!_t) return; try { navigator.clipboard && navigator.clipboard.writeText(_t); } catch (_ce) {}" +
             shown + " };";
  }
  if (lines.empty()) return;
  std::string& block = parts_.httpBlock;
  if (block.starts_with("var _rhdr = {};")) {
    block.insert(std::string("var _rhdr = {};").size(), "\n" + lines);
  } else {
    block = lines + (block.empty() ? "" : "\n" + block);
  }
}

void ClientEffects::sessionBlock() {
  const auto& sessions = records_.sessions;
  std::string& block = parts_.sessionBlock;
  for (std::size_t i = 0; i < sessions.size(); ++i) {
    const SessionOnPage& session = sessions[i];
    const std::string name = i == 0 ? "R$sess" : "_sess" + std::to_string(i);
    block += (block.empty() ? "" : "\n") + std::string("var ") + name + " = _rsess(" + session.config + ");";
    auto verb = [&](const VariablePtr& variable, const std::string& call) {
      if (variable) block += "\nstate." + keyOf(variable) + " = function (a) { return " + name + "." + call + "; };";
    };
    verb(session.signIn, "signIn(a || {})");
    verb(session.signOut, "signOut()");
    verb(session.refresh, "refresh()");
    verb(session.acceptPair, "accept((a || {}).body || {})");
    std::string assignments;
    auto mirror = [&](const VariablePtr& variable, const std::string& value) {
      if (variable) assignments += "state." + keyOf(variable) + " = " + value + "; ";
    };
    mirror(session.user, name + ".user");
    mirror(session.signedIn, name + ".status === 'signedIn'");
    mirror(session.status, name + ".status");
    mirror(session.error, name + ".error");
    mirror(session.accessToken, name + ".accessToken");
    mirror(session.csrfToken, name + ".csrfToken");
    mirror(session.pending, name + ".pending");
    if (!assignments.empty()) block += "\n" + name + ".onChange = function () { " + assignments + "};";
    block += "\n" + name + ".start();";
  }
}

void ClientEffects::sessionToggleEffects() {
  for (const auto& session : records_.sessions) {
    if (!session.status) continue;
    std::string code;
    auto slot = [&](const WebNode* node, const char* status) {
      if (node && node->id)
        code += " " + slotSwitchJs(*node, std::string("_st === '") + status + "'", session.displays);
    };
    slot(session.loading, "checking");
    slot(session.signedOut, "signedOut");
    slot(session.ready, "signedIn");
    if (code.empty()) continue;
    const std::string key = keyOf(session.status);
    add({key}, "var _st = state." + key + ";" + code);
  }
}

void ClientEffects::actionsLine() {
  std::vector<std::string> entries;
  for (const auto& action : records_.actions) {
    const auto* body = action.body ? dataBodyOf(*action.body) : nullptr;
    try {
      if (!body) throw UnsupportedExpression("action");
      std::string statements = emitter_.bodyOf(*body);
      keysOf(readsOf(*body));
      keysOf(writesOf(*body));
      entries.push_back(jsTextLiteral(action.name) + ": function () { " + statements + " }");
    } catch (const UnsupportedExpression&) {
      if (input_.warn) input_.warn("web_noop_action", warning_texts::actionBodyNotTranslated(action.name));
    }
  }
  if (entries.empty()) return;
  std::string line = "window.R$act = { ";
  for (std::size_t i = 0; i < entries.size(); ++i) line += (i ? ", " : "") + entries[i];
  line += " };";
  parts_.sessionBlock += (parts_.sessionBlock.empty() ? "" : "\n") + line;
}

void ClientEffects::lifecycleRunEffects() {
  for (const auto& run : records_.lifecycleRuns) {
    const auto* body = run.body ? dataBodyOf(*run.body) : nullptr;
    std::string statements;
    try {
      if (!body) throw UnsupportedExpression("run");
      statements = emitter_.bodyOf(*body);
    } catch (const UnsupportedExpression&) {
      if (input_.warn) input_.warn("web_noop_action", warning_texts::lifecycleBodyNotTranslated(run.name));
      continue;
    }
    keysOf(writesOf(*body));
    std::vector<std::string> keys;
    if (!run.once) keys = keysOf(readsOf(*body));
    add(std::move(keys), statements);
  }
}

}  // namespace tovik::web
