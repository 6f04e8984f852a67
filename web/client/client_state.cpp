/*
 * Chooses which variables a page script keeps in its browser-side `state` and writes the
 * JavaScript that creates, exposes and fills it. The constructor fixes the key list once; the
 * state object and the preview line walk that list, while the three storage lists come straight
 * from the origin model. Two spellings of a variable run through the code: its property name on
 * `state`, written bare, and its own name, written as a quoted literal for browser storage. The
 * input and its origin model are held by reference, so both must outlive the object, and
 * `input.origins` must not be null.
 */
#include "web/client/client_state.h"

#include <algorithm>

#include "language/variables/tovik_subscribe_variable.h"
#include "web/client/client_effects.h"
#include "web/reactive/origin_model.h"

namespace tovik::web {

namespace {

std::string joinedEntries(const std::vector<std::string>& entries) {
  std::string out;
  for (const auto& entry : entries) {
    if (!out.empty()) out += ", ";
    out += entry;
  }
  return out;
}

}  // namespace

// Referenced variables go in first, then the stored ones, then those the browser changes, so a
// variable no emitted code mentions can still get a key.
ClientState::ClientState(const ClientScriptInput& input, const VariableSet& referenced)
    : input_(input), origins_(*input.origins) {
  const auto& theme = input.themeVariable;
  themeReferenced_ = theme && referenced.contains(theme.get());
  VariableSet all = referenced;
  for (const auto& variable : origins_.storageVariables().items()) all.add(variable);
  for (const auto& variable : origins_.clientMutated().items()) all.add(variable);
  for (const auto& variable : all.items()) {
    // The theme variable gets a key only when emitted code refers to it; being stored or
    // browser-changed is not enough.
    if (theme && variable == theme && !themeReferenced_) continue;
    keys_.push_back(variable);
  }
}

std::string ClientState::key(const language::TovikSubscribeVariable& variable) const {
  return origins_.jsKey(variable);
}

// Returns a finished literal, so callers must not quote it again, unlike `key`, which is bare.
std::string ClientState::storageKey(const language::TovikSubscribeVariable& variable) const {
  const std::string* name = origins_.nameOf(variable);
  return jsTextLiteral(name ? *name : std::string());
}

// Looks at the chosen keys, not the origin model, so a stored theme variable that was left out
// does not count.
bool ClientState::hasStorageKey() const {
  return std::any_of(keys_.begin(), keys_.end(),
                     [&](const VariablePtr& v) { return origins_.isStorage(*v); });
}

// An expression supplied by the input wins even over storage. Otherwise a stored variable reads
// through `_rstoreGet` with its literal as the second argument and 1 last when session scoped, 0
// when not; other variables start from the plain literal.
std::string ClientState::initialValue(const language::TovikSubscribeVariable& variable) const {
  auto given = input_.fields.clientValueExprs.find(&variable);
  if (given != input_.fields.clientValueExprs.end()) return given->second;
  language::TovikValue initial = origins_.initialValue(variable);
  if (origins_.isStorage(variable)) {
    return "_rstoreGet(" + storageKey(variable) + ", " + jsLiteral(initial) + ", " +
           (origins_.isSessionScoped(variable) ? "1" : "0") + ")";
  }
  return jsLiteral(initial);
}

// The set handler reads `_eff`, so the script must define that before the first assignment. The
// `finally` clears the running mark even if an effect throws; without it that effect would be
// skipped from then on.
std::string ClientState::object() const {
  std::string lines;
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    if (i) lines += ",";
    lines += key(*keys_[i]) + ":" + initialValue(*keys_[i]);
  }
  // Every assignment runs the key's effects, changed or not; an effect already running further
  // up the chain is skipped so that cycles end.
  return "const state = new Proxy({" + lines +
         "},{set:function(o,k,v){o[k]=v;for(var f of _eff[k]||[])if(!f._r){f._r=true;try{f()}finally{"
         "f._r=false}}return true}});";
}

std::string ClientState::previewExposureLine() const {
  // Sign-in tokens stay out of what the studio's inspector reads.
  std::vector<std::string> secret;
  for (const auto& session : recordsOf(input_).sessions) {
    for (const VariablePtr* token : {&session.accessToken, &session.csrfToken}) {
      // A session may lack either token, so null ones are passed over.
      if (*token) secret.push_back(jsTextLiteral(key(**token)));
    }
  }
  std::vector<std::string> entries;
  for (const auto& variable : keys_) {
    if (origins_.originOf(*variable) != VarOrigin::clientMutated) continue;
    // `secret` holds quoted keys, so the key is quoted here as well before comparing.
    if (std::find(secret.begin(), secret.end(), jsTextLiteral(key(*variable))) != secret.end()) continue;
    const std::string* name = origins_.nameOf(*variable);
    entries.push_back(jsTextLiteral(name ? *name : std::string("v")) + ": " + jsTextLiteral(key(*variable)));
  }
  std::string exposed = "state";
  // With no token keys the preview gets `state` itself. Otherwise a second proxy answers reads of
  // those keys with undefined and leaves them out of `in` tests and key listings. It has no set
  // handler, so writes pass on to `state` and still run effects.
  if (!secret.empty()) {
    exposed = "new Proxy(state, { get: function (o, k) { return _rhid.indexOf(k) >= 0 ? undefined : o[k]; }, "
              "has: function (o, k) { return _rhid.indexOf(k) < 0 && k in o; }, ownKeys: function (o) { return "
              "Reflect.ownKeys(o).filter(function (k) { return _rhid.indexOf(k) < 0; }); } })";
    // The enclosing function supplies `_rhid`, which the three handlers look up on each call.
    exposed = "(function (_rhid) { return " + exposed + "; })([" + joinedEntries(secret) + "])";
  }
  return "window.__tovikState = " + exposed + "; window.__tovikVars = { " + joinedEntries(entries) + " };";
}

// The query variables all receive the same `_rq` object, not copies. A repeated parameter keeps
// its last value: `?a=1&a=2` gives `a` as "2". If reading the address throws, the object keeps
// what it had so far, possibly nothing. The assignments go through the proxy and so run effects
// already registered.
std::string ClientState::queryParameterLine() const {
  std::string line =
      "var _rq = (function () { var o = {}; try { new URL(window.location.href).searchParams.forEach("
      "function (v, k) { o[k] = v; }); } catch (e) {} return o; })();";
  for (const auto& variable : recordsOf(input_).queryVariables)
    line += " state." + key(*variable) + " = _rq;";
  return line;
}

std::string ClientState::storageDefaults() const {
  std::vector<std::string> entries;
  for (const auto& variable : origins_.storageVariables().items())
    entries.push_back(storageKey(*variable) + ": " + jsLiteral(origins_.initialValue(*variable)));
  return joinedEntries(entries);
}

// Pairs the storage name with the state property, both quoted. As with the other two lists, the
// enclosing brackets are left to the text that receives it.
std::string ClientState::storageStateKeys() const {
  std::vector<std::string> entries;
  for (const auto& variable : origins_.storageVariables().items())
    entries.push_back(storageKey(*variable) + ": " + jsTextLiteral(key(*variable)));
  return joinedEntries(entries);
}

std::string ClientState::storageNames() const {
  std::vector<std::string> entries;
  for (const auto& variable : origins_.storageVariables().items()) entries.push_back(storageKey(*variable));
  return joinedEntries(entries);
}

}  // namespace tovik::web
