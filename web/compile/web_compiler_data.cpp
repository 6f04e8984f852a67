// Compile methods of the elements that draw nothing of their own and act in the browser: HTTP
// and JSON data, request headers, sessions, records, route data, clipboards, animated numbers,
// lifecycle hooks and page actions. Each records what the client script needs and draws its
// first child or its slots.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

#include "language/elements/tovik_element.h"
#include "language/expression/tovik_expression_context.h"
#include "language/variables/tovik_callback_variable.h"
#include "language/variables/tovik_member_subscribe_variable.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/compile/data_element_params.h"
#include "web/compile/lifecycle_slots.h"
#include "web/compile/web_compiler.h"
#include "web/element_read.h"
#include "web/web_warning_texts.h"

namespace tovik::web {

using language::TovikElement;
using language::TovikValue;

namespace web_compiler_data {

// Gives the display value the node carries at the moment of the call, or nothing when it has none.
// Callers must ask before they write "none" over that style, or the value to go back to is lost.
std::optional<std::string> slotDisplay(const WebNode& node) {
  if (const auto* display = node.styles.find("display")) return *display;
  return std::nullopt;
}

// The fallback stands in when strAt yields nothing. An empty text that strAt returns is kept, so
// callers for whom empty means absent have to test for it themselves.
std::string paramText(const TovikElement& element, const std::string& name, const std::string& fallback) {
  return ElementRead::strAt(element, name).value_or(fallback);
}

// The comparisons are exact, so the host must arrive in lower case, without port or user part. An
// IPv6 host keeps its brackets.
bool loopbackHost(const std::string& host) {
  return host == "localhost" || host == "127.0.0.1" || host == "[::1]" || host.starts_with("127.") ||
         host.ends_with(".localhost");
}

// Whether a base address sends the sign-in pair over plain http to another machine.
bool plainHttpElsewhere(const std::string& baseUrl) {
  // Lower-casing the whole address first lets the scheme and host tests ignore case. The lambda
  // takes unsigned char because tolower is undefined for negative char values.
  std::string lower = baseUrl;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (!lower.starts_with("http://")) return false;
  std::string rest = lower.substr(7);
  std::string host = rest.substr(0, rest.find_first_of("/?#"));
  // The user part has to go before the port is looked for, since "user:word@host" has a colon
  // ahead of the host. Searching from the end copes with a user part that contains an @ of its
  // own.
  if (auto at = host.rfind('@'); at != std::string::npos) host = host.substr(at + 1);
  // A bracketed IPv6 host is full of colons, so it is cut after the closing bracket instead:
  // "[::1]:3000" becomes "[::1]".
  if (host.starts_with("[")) {
    host = host.substr(0, host.find(']') + 1);
  } else if (auto colon = host.find(':'); colon != std::string::npos) {
    host = host.substr(0, colon);
  }
  return !loopbackHost(host);
}

}  // namespace web_compiler_data

// The result has three cases. nullopt means the name is not handled here, a node is the compiled
// element, and an engaged optional around a null pointer means the element was handled but draws
// nothing. Callers must not treat the last as the first. The element must have a name, since it is
// dereferenced at once.
std::optional<WebNodePtr> WebCompiler::compileDataElement(TovikElement& element) {
  const std::string& name = *element.name;
  if (name == "HttpData") return compileHttpData(element);
  if (name == "JsonData") return compileJsonData(element);
  if (name == "HttpHeaders" || name.ends_with("HttpHeaders")) return compileHttpHeaders(element);
  if (name == "Session") return compileSession(element);
  if (name == "Records") return compileRecords(element);
  if (name == "RouteData") return compileRouteData(element);
  if (name == "Clipboard") return compileClipboard(element);
  if (name == "Ticker") return compileTicker(element);
  // An Animated element whose loop flag is true matches no branch here and ends in nullopt, which
  // leaves it to the caller.
  if (name == "Animated" && !dataFlagParam(element, "loop", false)) return compileAnimatedNumber(element);
  if (name == "Initializes") return compileLifecycleWrapper(element, true);
  if (name == "Subscribes") return compileLifecycleWrapper(element, false);
  if (name == "Actions") return compileActions(element);
  if (name == "PointerData") return compilePointerData(element);
  if (name == "ScrollData") return compileScrollData(element);
  if (name == "Hovered") return compileHovered(element);
  if (name == "InView") return compileInView(element);
  if (name == "MapValue") return compileMapValue(element);
  if (name == "TimeData" || name == "GeoData") {
    // Their values are the build machine's; the browser never updates them.
    warn("web_unsupported_value", warning_texts::buildTimeValues(name));
    return passthroughChild(element);
  }
  return std::nullopt;
}

// Sorts the children by id into loading, error and ready, where a later child with the same id
// replaces an earlier one. nullopt tells the caller that no child has one of these ids, and the
// callers then use passthroughChild.
std::optional<LifecycleSlots> WebCompiler::lifecycleSlots(const TovikElement& element) const {
  LifecycleSlots slots;
  std::shared_ptr<TovikElement> firstUnnamed;
  bool any = false;
  for (const auto& child : children(element)) {
    std::optional<std::string> id = ElementRead::strAt(*child, std::string("id"));
    if (!id) {
      // The first child without an id is kept as a candidate for ready. Children with an unknown
      // id are neither slots nor candidates.
      if (!firstUnnamed) firstUnnamed = child;
      continue;
    }
    if (*id == "loading") {
      slots.loading = child;
    } else if (*id == "error") {
      slots.error = child;
    } else if (*id == "ready") {
      slots.ready = child;
    } else {
      continue;
    }
    any = true;
  }
  if (!any) return std::nullopt;
  // This comes after the test for named slots, so an unnamed child alone does not count as a
  // lifecycle. With a loading child and one unnamed child, the unnamed one becomes ready.
  if (!slots.ready) slots.ready = firstUnnamed;
  return slots;
}

// Draws all given slots at once inside one wrapper and records a toggle with the two variables and
// the slot nodes. Loading starts visible, while ready and error start with display none.
WebNodePtr WebCompiler::clientLifecycleSlots(const LifecycleSlots& slots, const VariablePtr& loaded,
                                             const VariablePtr& error) {
  LifecycleToggle toggle;
  toggle.loaded = loaded;
  toggle.error = error;
  auto wrapper = makeNode("div");
  // With display contents the wrapper makes no box of its own, so the slots are laid out as if
  // they were direct children of the wrapper's parent.
  wrapper->styles.set("display", "contents");
  auto place = [&](const std::shared_ptr<TovikElement>& slot, const WebNode*& target, bool visible) {
    if (!slot) return;
    WebNodePtr node = compileElement(*slot);
    if (!node) return;
    // The order matters here: the display value is saved before the next line may overwrite it.
    // The toggle holds plain pointers, which stay valid after the move below because only
    // ownership passes to the wrapper. They must not be used once the node tree is gone.
    toggle.displays.emplace_back(node.get(), web_compiler_data::slotDisplay(*node));
    if (!visible) node->styles.set("display", "none");
    state_.addressedNodes.insert(node.get());
    target = node.get();
    wrapper->children.push_back(std::move(node));
  };
  place(slots.loading, toggle.loading, true);
  place(slots.ready, toggle.ready, false);
  place(slots.error, toggle.failed, false);
  state_.clientRecords.lifecycleToggles.push_back(std::move(toggle));
  return wrapper;
}

// Records a client when a url is given, then chooses what to draw. Slots are handled even without
// a url. With a loaded variable they go to clientLifecycleSlots, and without one a single slot is
// drawn for good.
WebNodePtr WebCompiler::compileHttpData(TovikElement& element) {
  VariablePtr loaded = dataVariableParam(element, "loaded");
  VariablePtr error = dataVariableParam(element, "error");
  if (ElementRead::hasAt(element, "url")) {
    HttpClient client;
    // The number is taken and the counter raised in one step, and just for elements with a url, so
    // elements without one leave no gap in the numbering.
    client.number = state_.clientRecords.httpCount++;
    client.url = ElementRead::rawAt(element, std::string("url"));
    std::string method = web_compiler_data::paramText(element, "method", "GET");
    std::transform(method.begin(), method.end(), method.begin(), [](unsigned char c) { return std::toupper(c); });
    client.method = method;
    client.body = ElementRead::rawAt(element, std::string("body"));
    client.cache = dataFlagParam(element, "cache", false);
    // The value is cut to whole milliseconds and clamped before the cast, because converting a
    // double outside the range of int is undefined. So 250.9 gives 250 and -5 gives 0, while a
    // value that is absent or not finite leaves the field's default.
    if (auto debounce = ElementRead::numAt(element, std::string("debounceMs")); debounce && std::isfinite(*debounce))
      client.debounceMs = static_cast<int>(std::clamp(std::trunc(*debounce), 0.0, 2147483647.0));
    client.immediate = dataFlagParam(element, "immediate", true);
    client.watch = dataFlagParam(element, "watch", true);
    client.data = dataVariableParam(element, "data");
    client.loaded = loaded;
    client.error = error;
    client.pending = dataVariableParam(element, "pending");
    client.errorData = dataVariableParam(element, "errorData");
    client.status = dataVariableParam(element, "status");
    client.refresh = dataVariableParam(element, "refresh");
    state_.clientRecords.httpClients.push_back(std::move(client));
  }
  std::optional<LifecycleSlots> slots = lifecycleSlots(element);
  if (!slots) return passthroughChild(element);
  if (loaded) return clientLifecycleSlots(*slots, loaded, error);
  // Without a loaded variable there is nothing to switch the slots by, so the first one present is
  // drawn, in the order loading, ready, error.
  for (const auto& slot : {slots->loading, slots->ready, slots->error}) {
    if (slot) return compileElement(*slot);
  }
  return nullptr;
}

// Chooses between ready and error from the value that data holds during compilation, and records
// nothing for the client. A loading slot is not consulted.
WebNodePtr WebCompiler::compileJsonData(TovikElement& element) {
  std::optional<LifecycleSlots> slots = lifecycleSlots(element);
  if (!slots) return passthroughChild(element);
  VariablePtr data = dataVariableParam(element, "data");
  const bool present = data && !data->value().isNone();
  // The references point into slots, which outlives them. If the preferred slot is missing the
  // other one is drawn: with no data and no error slot, ready appears.
  const auto& first = present ? slots->ready : slots->error;
  const auto& second = present ? slots->error : slots->ready;
  if (first) return compileElement(*first);
  return second ? compileElement(*second) : nullptr;
}

// Records parameters that are text or an expression, in raw form and under the parameter's own
// name. Values of other kinds get no record.
WebNodePtr WebCompiler::compileHttpHeaders(TovikElement& element) {
  for (const auto& [name, raw] : element.params) {
    if (raw.isText() || raw.objectAs<language::TovikExpressionContext>())
      state_.clientRecords.httpHeaders.push_back({name, raw});
  }
  return passthroughChild(element);
}

// Builds the session's settings as the source text of a script object, sorts the children into
// three slots, and records both together with the bound variables. The config text is finished
// before it is moved into the record and must not be used afterwards.
WebNodePtr WebCompiler::compileSession(TovikElement& element) {
  std::string config = "{";
  // The key and value are written unquoted, so the value must already be valid script: a literal,
  // true, false, null or a function. A size above 1 means something follows the opening brace and
  // a comma is due, which gives {key:"session",baseUrl:""} after two entries.
  auto entry = [&config](const std::string& key, const std::string& value) {
    if (config.size() > 1) config += ",";
    config += key + ":" + value;
  };
  auto text = [&](const std::string& key, const std::string& param, const std::string& fallback) {
    entry(key, jsTextLiteral(web_compiler_data::paramText(element, param, fallback)));
  };
  // Writes null for an absent parameter, so the script can tell "not given" from an empty text.
  // The parameter and the script key share one name.
  auto textOrNull = [&](const std::string& key) {
    std::optional<std::string> value = ElementRead::strAt(element, key);
    entry(key, value ? jsTextLiteral(*value) : std::string("null"));
  };
  text("key", "storageKey", "session");
  text("baseUrl", "baseUrl", "");
  text("loginPath", "loginPath", "");
  text("refreshPath", "refreshPath", "");
  text("mePath", "mePath", "");
  textOrNull("logoutPath");
  text("accessField", "accessField", "access_token");
  text("refreshField", "refreshField", "refresh_token");
  text("expiresField", "expiresField", "expires_in");
  entry("refreshRotates", dataFlagParam(element, "refreshRotates", true) ? "true" : "false");
  textOrNull("signedOutRoute");
  text("transport", "transport", "bearer");
  text("csrfCookie", "csrfCookie", "csrf");
  entry("purge", "function(){R$hcache.drop()}");
  config += "}";

  // The match is exact. Other texts, and an absent parameter, count as bearer in the record below.
  const bool cookie = web_compiler_data::paramText(element, "transport", "bearer") == "cookie";
  if (cookie) {
    // One warning is given for each of these parameters that is present, so an element that sets
    // two of them gets two.
    for (const char* param : {"accessField", "refreshField", "expiresField", "refreshRotates", "accessToken"}) {
      if (ElementRead::hasAt(element, param))
        warn("web_unsupported_value", warning_texts::cookieSessionParam(param));
    }
  }
  if (web_compiler_data::plainHttpElsewhere(web_compiler_data::paramText(element, "baseUrl", ""))) {
    warn("web_unsupported_value", warning_texts::sessionOverPlainHttp());
  }

  std::shared_ptr<TovikElement> loading, signedOut, ready;
  bool readyById = false;
  for (const auto& child : children(element)) {
    std::optional<std::string> id = ElementRead::strAt(*child, std::string("id"));
    if (id == std::optional<std::string>("loading")) {
      loading = child;
    } else if (id == std::optional<std::string>("signedOut")) {
      signedOut = child;
    } else if (id == std::optional<std::string>("ready")) {
      ready = child;
      readyById = true;
    } else if (!ready && !readyById) {
      ready = child;
    }
  }

  SessionOnPage session;
  session.config = std::move(config);
  session.transport = cookie ? SessionTransport::cookie : SessionTransport::bearer;
  const std::optional<std::string> signedOutRoute = ElementRead::strAt(element, std::string("signedOutRoute"));
  // An empty route counts as no route, though the config text above still carries it as an empty
  // literal.
  session.hasSignedOutRoute = signedOutRoute && !signedOutRoute->empty();
  auto wrapper = makeNode("div");
  wrapper->styles.set("display", "contents");
  auto place = [&](const std::shared_ptr<TovikElement>& slot, const WebNode*& target, bool visible) {
    if (!slot) return;
    WebNodePtr node = compileElement(*slot);
    if (!node) return;
    session.displays.emplace_back(node.get(), web_compiler_data::slotDisplay(*node));
    if (!visible) node->styles.set("display", "none");
    state_.addressedNodes.insert(node.get());
    target = node.get();
    wrapper->children.push_back(std::move(node));
  };
  // Loading must be placed first, because the visibility of signedOut depends on whether
  // session.loading was set. If the loading slot is absent or compiles to nothing, signedOut is
  // what shows at the start. Ready starts hidden in both cases.
  place(loading, session.loading, true);
  place(signedOut, session.signedOut, !session.loading);
  place(ready, session.ready, false);

  session.user = dataVariableParam(element, "user");
  session.signedIn = dataVariableParam(element, "signedIn");
  session.status = dataVariableParam(element, "status");
  session.error = dataVariableParam(element, "error");
  session.accessToken = dataVariableParam(element, "accessToken");
  session.csrfToken = dataVariableParam(element, "csrfToken");
  session.pending = dataVariableParam(element, "pending");
  session.signIn = dataVariableParam(element, "signIn");
  session.signOut = dataVariableParam(element, "signOut");
  session.refresh = dataVariableParam(element, "refresh");
  session.acceptPair = dataVariableParam(element, "acceptPair");
  state_.clientRecords.sessions.push_back(std::move(session));
  return wrapper;
}

// Records a client for a named collection and draws one slot: ready if there is one, otherwise
// loading. An error slot is not drawn here.
WebNodePtr WebCompiler::compileRecords(TovikElement& element) {
  std::optional<std::string> collection = ElementRead::strAt(element, std::string("collection"));
  // name is a substitute for an absent collection, not for an empty one. An empty collection ends
  // in the plain child with no record.
  if (!collection) collection = ElementRead::strAt(element, std::string("name"));
  if (!collection || collection->empty()) return passthroughChild(element);
  RecordsClient client;
  client.collection = *collection;
  client.deleted = dataFlagParam(element, "includeDeleted", false) ? DeletedRecords::include : DeletedRecords::exclude;
  client.data = dataVariableParam(element, "data");
  client.count = dataVariableParam(element, "count");
  client.loaded = dataVariableParam(element, "loaded");
  client.error = dataVariableParam(element, "error");
  state_.clientRecords.recordsClients.push_back(std::move(client));
  std::optional<LifecycleSlots> slots = lifecycleSlots(element);
  if (!slots) return passthroughChild(element);
  if (slots->ready) return compileElement(*slots->ready);
  return slots->loading ? compileElement(*slots->loading) : nullptr;
}

// Records the query variable for the client and warns about other parameters bound to a variable,
// once for each variable.
WebNodePtr WebCompiler::compileRouteData(TovikElement& element) {
  VariablePtr query = ElementRead::varAt(element, std::string("query"));
  if (query) state_.clientRecords.queryVariables.push_back(query);
  for (const auto& [key, raw] : element.params) {
    auto variable = raw.objectAs<language::TovikSubscribeVariable>();
    if (!variable || key == "query") continue;
    // The warning names the variable's first key only: later keys bound to it add nothing new.
    bool seen = variable == query;
    // The inner walk stops at the current key, so it sees just the keys before it. With a and b
    // bound to the same variable, a is warned about and b finds a and is skipped. A variable that
    // is also the query gets no warning.
    for (const auto& [earlier, earlierRaw] : element.params) {
      if (earlier == key) break;
      if (earlier != "query" && earlierRaw.objectAs<language::TovikSubscribeVariable>() == variable) seen = true;
    }
    if (seen) continue;
    warn("web_unsupported_value", warning_texts::routeDataParam(key));
  }
  return passthroughChild(element);
}

// A record is made when a copy variable is bound. Without one, the element merely draws its child.
WebNodePtr WebCompiler::compileClipboard(TovikElement& element) {
  if (VariablePtr copy = dataVariableParam(element, "copy")) {
    ClipboardOnPage clipboard;
    clipboard.copy = copy;
    // A reactive expression is kept beside the text worked out during compilation. For fixed text
    // the expression field stays unset.
    if (auto expression = ElementRead::exprAt(element, std::string("text")); expression && expression->isReactive())
      clipboard.textExpression = expression;
    clipboard.text = web_compiler_data::paramText(element, "text", "");
    clipboard.message = web_compiler_data::paramText(element, "message", "");
    clipboard.icon = web_compiler_data::paramText(element, "icon", "");
    std::optional<double> seconds = ElementRead::numAt(element, std::string("duration"));
    // The duration is given in seconds and stored in milliseconds, so 1.5 becomes 1500. An absent
    // or non-finite value counts as 2 seconds, and a negative one is clamped to 0.
    double ms = std::round((seconds && std::isfinite(*seconds) ? *seconds : 2.0) * 1000);
    clipboard.durationMs = static_cast<int>(std::clamp(ms, 0.0, 2147483647.0));
    state_.clientRecords.clipboards.push_back(std::move(clipboard));
  }
  return passthroughChild(element);
}

// The handler is either the expression inside a callback or an expression given directly. If the
// callback holds something else, the cast gives null and the second form is tried.
WebNodePtr WebCompiler::compileTicker(TovikElement& element) {
  std::shared_ptr<language::TovikExpressionContext> handler;
  if (auto callback = ElementRead::cbAt(element, "onTick"))
    handler = std::dynamic_pointer_cast<language::TovikExpressionContext>(callback->expression());
  if (!handler) handler = ElementRead::exprAt(element, std::string("onTick"));
  const TovikValue period = buildTimeValue(ElementRead::rawAt(element, std::string("duration")));
  // A duration value or a plain number of milliseconds replaces this default, while other kinds
  // and non-finite numbers keep it. A number such as 0.5 is cut to 0, and a period of 0 or less
  // records no ticker.
  std::int64_t ms = 1000;
  if (period.isDuration()) {
    ms = period.asDuration().milliseconds;
  } else if (period.isNumber() && std::isfinite(period.asDouble())) {
    ms = static_cast<std::int64_t>(std::trunc(period.asDouble()));
  }
  if (handler && ms > 0) {
    // The id is the list's size before the push, so it equals the ticker's index. Removing or
    // reordering entries would break that match.
    const int id = static_cast<int>(state_.tickers.size());
    state_.tickers.push_back({handler, id, static_cast<int>(std::min<std::int64_t>(ms, 2147483647))});
  }
  return passthroughChild(element);
}

// Sets the animated variable to its target during compilation, draws the child, and records the
// animation if the source can change later.
WebNodePtr WebCompiler::compileAnimatedNumber(TovikElement& element) {
  VariablePtr value = ElementRead::varAt(element, std::string("value"));
  TovikValue source = ElementRead::rawAt(element, std::string("of"));
  if (value && !source.isNone()) {
    TovikValue target = buildTimeValue(source);
    // The value has to be set before the child is compiled below, so that the child is drawn with
    // the target number. A source with no value during compilation counts as 0, and member
    // variables are not written to.
    if (target.isNone()) target = TovikValue(0);
    const bool member = dynamic_cast<const language::TovikMemberSubscribeVariable*>(value.get()) != nullptr;
    if (!member && !(value->value() == target)) value->setValue(target);
  }
  WebNodePtr child = passthroughChild(element);
  if (!value || source.isNone()) return child;
  auto sourceVariable = source.objectAs<language::TovikSubscribeVariable>();
  auto sourceExpression = source.objectAs<language::TovikExpressionContext>();
  // A fixed source cannot change on the page, so the child with its value already set is enough.
  // When the source is a variable, the expression field is left unset.
  if (!sourceVariable && !(sourceExpression && sourceExpression->isReactive())) return child;
  AnimatedNumber number;
  number.value = value;
  number.sourceVariable = sourceVariable;
  if (!sourceVariable) number.sourceExpression = sourceExpression;
  if (auto duration = ElementRead::numAt(element, std::string("duration")); duration && std::isfinite(*duration))
    number.durationMs = static_cast<int>(std::clamp(std::trunc(*duration), 0.0, 2147483647.0));
  number.curve = ElementRead::strAt(element, std::string("curve"));
  state_.clientRecords.animatedNumbers.push_back(std::move(number));
  return child;
}

// Warns in two distinct cases: run is present but is no callback, or run is missing altogether.
// The child is drawn either way, and once is passed on to the record.
WebNodePtr WebCompiler::compileLifecycleWrapper(TovikElement& element, bool once) {
  const std::string& name = *element.name;
  if (auto run = ElementRead::cbAt(element, "run")) {
    state_.clientRecords.lifecycleRuns.push_back({run, name, once});
  } else if (element.params.find("run")) {
    warn("web_noop_action", warning_texts::runBodyNotTranslated(name));
  } else {
    warn("web_noop_action", warning_texts::nothingToRun(name));
  }
  return passthroughChild(element);
}

WebNodePtr WebCompiler::compileActions(TovikElement& element) {
  // The list belongs to the shared compile state, so a name may already be there from an earlier
  // Actions element.
  auto& actions = state_.clientRecords.actions;
  for (const auto& [key, raw] : element.params) {
    auto callback = raw.objectAs<language::TovikCallbackVariable>();
    if (!callback) continue;
    std::string name = key;
    // A key may arrive with its quotes, and 'save' is then stored as save. The size test keeps a
    // key of a single quote character from making the length wrap below zero.
    if (!name.empty() && (name.front() == '"' || name.front() == '\'')) name = name.size() >= 2 ? name.substr(1, name.size() - 2) : "";
    auto same = std::find_if(actions.begin(), actions.end(), [&](const PageAction& action) { return action.name == name; });
    if (same != actions.end()) {
      // For a repeated name the later callback wins, but the entry keeps its place in the list.
      same->body = callback;
    } else {
      actions.push_back({name, callback});
    }
  }
  return passthroughChild(element);
}

}  // namespace tovik::web
