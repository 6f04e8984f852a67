#include "render/builders/widgets/data/tovik_http_data_builder.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <stdexcept>

#include "base/text/utf8.h"
#include "language/values/tovik_json.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "render/builders/widgets/data/tovik_data_variables.h"
#include "render/builders/widgets/data/tovik_http_data_widget.h"
#include "render/builders/widgets/data/tovik_when_done.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"
#include "render/runtime/hosts/tovik_cache_interface.h"
#include "render/runtime/hosts/tovik_http_client_interface.h"
#include "render/runtime/scopes/tovik_runtime_scope.h"

namespace tovik::render {
namespace {

using language::TovikValue;
using InFlight = std::map<std::string, base::Future<TovikHttpFetchResult>>;

InFlight& inflight() {
  static InFlight map;
  return map;
}

std::string upperCaseMethod(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::string errorText(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace

std::int64_t TovikHttpDataBuilder::nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string TovikHttpDataBuilder::fnv1a64(const std::string& text) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (char16_t unit : base::toUtf16(text)) {
    hash ^= static_cast<std::uint64_t>(unit);
    hash *= 0x100000001b3ULL;
  }
  const bool negative = (hash >> 63) != 0;
  const std::uint64_t magnitude = negative ? (~hash + 1) : hash;
  char digits[32];
  std::snprintf(digits, sizeof digits, "%llx", static_cast<unsigned long long>(magnitude));
  std::string out = (negative ? "-" : "") + std::string(digits);
  if (out.size() < 16) out.insert(0, 16 - out.size(), '0');
  return out;
}

std::string TovikHttpDataBuilder::cacheKeyFor(const std::string& method, const std::string& url,
                                              const std::optional<std::string>& body,
                                              const std::optional<std::string>& scopeKey) {
  return tovikScopedKey(scopeKey, "http:" + method + ":" + fnv1a64(url + "|" + body.value_or("")));
}

std::string TovikHttpDataBuilder::cacheEnvelope(std::int64_t atMs, const std::string& body, const std::string& url) {
  auto envelope = std::make_shared<language::TovikMap>();
  envelope->set("url", url);
  envelope->set("body", body);
  envelope->set("at", atMs);
  language::TovikJsonResult encoded = language::tovikJsonEncode(TovikValue(envelope));
  return encoded.ok ? encoded.value.asText() : std::string();
}

std::optional<std::string> TovikHttpDataBuilder::cachedBodyOf(const std::string& envelope, std::int64_t nowMs,
                                                              const std::string& url) {
  language::TovikJsonResult decoded = language::tovikJsonDecode(envelope);
  if (!decoded.ok || !decoded.value.isMap()) return std::nullopt;
  const language::TovikMapPtr& map = decoded.value.asMap();
  const TovikValue at = map->get("at");
  if (!(map->get("url") == TovikValue(url)) || !at.isInt()) return std::nullopt;
  if (nowMs - at.asInt() > kFreshForMs) return std::nullopt;
  const TovikValue body = map->get("body");
  if (!body.isText()) return std::nullopt;
  return body.asText();
}

base::Future<TovikHttpFetchResult> TovikHttpDataBuilder::networkFetch(std::optional<std::string> body,
                                                                      std::shared_ptr<TovikCacheInterface> cache,
                                                                      std::string key,
                                                                      std::shared_ptr<TovikHttpClientInterface> client,
                                                                      std::string method, std::string url,
                                                                      bool cacheFlag) {
  TovikHttpFetchResult result;
  try {
    TovikHttpRequestOptions options;
    if (method != "GET") options.body = body;
    base::Future<TovikHttpResponse> sent = client->send(method, url, options);
    const TovikHttpResponse response = co_await sent;
    result.status = response.statusCode;
    language::TovikJsonResult decoded = language::tovikJsonDecode(response.body);
    if (response.statusCode >= 200 && response.statusCode <= 299) {
      if (!decoded.ok) {
        result.error = "HttpData: response is not valid JSON";
        co_return result;
      }
      if (cacheFlag && cache) {
        base::Future<void> stored = cache->set(key, cacheEnvelope(nowMs(), response.body, url));
        co_await stored;
      }
      result.data = decoded.value;
      co_return result;
    }
    if (decoded.ok) result.errorData = decoded.value;
    result.error = "HttpData: HTTP " + std::to_string(response.statusCode);
  } catch (...) {
    result = TovikHttpFetchResult{};
    result.error = "HttpData: " + errorText(std::current_exception());
  }
  co_return result;
}

base::Future<TovikHttpFetchResult> TovikHttpDataBuilder::shared(
    const std::string& key, const std::function<base::Future<TovikHttpFetchResult>()>& start) {
  InFlight& map = inflight();
  auto found = map.find(key);
  if (found != map.end()) return found->second;
  base::Future<TovikHttpFetchResult> started = start();
  if (started.isReady()) return started;
  map[key] = started;
  auto forget = [key, started] {
    InFlight& now = inflight();
    auto entry = now.find(key);
    if (entry != now.end() &&
        base::detail::FutureAccess::state(entry->second) == base::detail::FutureAccess::state(started)) {
      now.erase(entry);
    }
  };
  tovikWhenDone(started, [forget](const TovikHttpFetchResult&) { forget(); }, [forget](std::exception_ptr) { forget(); });
  return started;
}

void TovikHttpDataBuilder::clearHttpMemo() { inflight().clear(); }

base::Future<void> TovikHttpDataBuilder::warm(std::optional<std::string> body, std::shared_ptr<TovikCacheInterface> cache,
                                              std::shared_ptr<TovikHttpClientInterface> client, std::string method,
                                              std::string url, bool cacheFlag) {
  try {
    const std::string key = cacheKeyFor(method, url, body, std::nullopt);
    base::Future<TovikHttpFetchResult> fetched =
        shared(key, [&] { return networkFetch(body, cache, key, client, method, url, cacheFlag); });
    (void)co_await fetched;
  } catch (...) {
  }
}

quillon::ViewRef TovikHttpDataBuilder::build(const TovikParamsPtr& params,
                                             const std::vector<language::TovikElementPtr>& children) const {
  TovikLifecycleSlots slots = TovikLifecycleSlots::fromChildren(children);
  TovikHttpDataOutputs outputs{(*params)["data"],   (*params)["loaded"],  (*params)["error"],  (*params)["errorData"],
                               (*params)["status"], (*params)["pending"], (*params)["refresh"]};
  for (const auto& [name, raw] : std::vector<std::pair<const char*, TovikValue>>{
           {"data", outputs.data}, {"loaded", outputs.loaded}, {"error", outputs.error},
           {"errorData", outputs.errorData}, {"status", outputs.status}, {"pending", outputs.pending},
           {"refresh", outputs.refresh}}) {
    if (!tovikIsVariableOrNone(raw)) {
      throw std::invalid_argument(std::string("HttpData: `") + name + "` must hold a variable");
    }
  }
  const std::optional<std::string> url = params->get<std::optional<std::string>>("url");
  if (!url) return buildLifecycleSlot(slots, TovikAsyncState::ready);
  TovikHttpDataRequest request;
  request.url = *url;
  request.method = upperCaseMethod(params->get<std::string>("method", std::string("GET")));
  request.body = params->get<std::optional<std::string>>("body");
  request.immediate = params->get<bool>("immediate", true);
  request.watch = params->get<bool>("watch", true);
  request.cache = params->get<bool>("cache", false);
  request.debounceMs = params->get<std::int64_t>("debounceMs", 300);
  return std::make_shared<TovikHttpDataWidget>(std::move(request), std::move(outputs), client_, cache_,
                                               params->scopeKey(), std::move(slots), params->getWidgetKey());
}

const TovikParamTable* TovikHttpDataBuilder::paramTable() const {
  static const TovikParamTable table{
      "Fetches one JSON resource through the host's HTTP client into document variables and shows the loading, "
      "error or ready child.",
      {
          tovikParamSpec("url", "String?", std::nullopt, "Address of the resource; without it nothing is fetched."),
          tovikParamSpec("method", "String", "GET", "HTTP method."),
          tovikParamSpec("body", "String?", std::nullopt, "Request body, sent when the method is not GET."),
          tovikParamSpec("immediate", "bool", "true", "Fetch when the element starts."),
          tovikParamSpec("watch", "bool", "true", "Fetch again, debounced, when `url` changes."),
          tovikParamSpec("cache", "bool", "false", "Read and write the response cache."),
          tovikParamSpec("debounceMs", "int", "300", "Delay of the watch debouncer in milliseconds."),
          tovikParamSpec("data", "dynamic", std::nullopt, "Variable that receives the decoded response."),
          tovikParamSpec("loaded", "dynamic", std::nullopt, "Variable: true once a result has been applied."),
          tovikParamSpec("error", "dynamic", std::nullopt, "Variable that receives the error text, or null."),
          tovikParamSpec("errorData", "dynamic", std::nullopt, "Variable: the decoded body of a failed response."),
          tovikParamSpec("status", "dynamic", std::nullopt, "Variable that receives the HTTP status code."),
          tovikParamSpec("pending", "dynamic", std::nullopt, "Variable: true while a request runs or waits."),
          tovikParamSpec("refresh", "dynamic", std::nullopt, "Variable that receives a callback that fetches again."),
          tovikParamSpec("key", "String?", std::nullopt, "The view's key."),
      },
      {{std::nullopt, false}, {"loading", false}, {"error", false}, {"ready", false}},
      false};
  return &table;
}

}  // namespace tovik::render
