/*
 * Asks a site for its well-known JSON document and returns the domain names listed in it.
 * probeSiteFacts sends one request and factsOf reads the body; a missing address, an exception, a
 * status other than 200 or an unfit document all end as none, so callers need no error handling of
 * their own.
 */
#include "platform/client/api/site_facts.h"

#include <algorithm>
#include <chrono>

#include "base/http/curl_http_client.h"
#include "base/json/json.h"

namespace tovik::platform {
namespace {

constexpr std::chrono::seconds kProbeTimeout{4};

std::optional<SiteFacts> factsOf(const std::string& body) {
  const std::optional<base::Json> parsed = base::tryParseJson(body);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  const auto domains = parsed->find("domains");
  if (domains == parsed->end() || !domains->is_array()) return std::nullopt;
  // From here on the result is present, even if the set stays empty; none is kept for unusable
  // documents.
  SiteFacts facts;
  for (const base::Json& entry : *domains) {
    if (!entry.is_string()) continue;
    std::string name = entry.get<std::string>();
    if (name.empty()) continue;
    // Lower-cased so that lookups need one spelling. The lambda takes unsigned char because
    // tolower is undefined for negative values.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    facts.domains.insert(std::move(name));
  }
  return facts;
}

}  // namespace

base::Future<std::optional<SiteFacts>> probeSiteFacts(std::optional<std::string> address,
                                                      std::shared_ptr<base::HttpClient> client) {
  if (!address || address->empty()) co_return std::nullopt;
  // Passing no client gives a fresh one for this probe.
  if (!client) client = std::make_shared<base::CurlHttpClient>();
  base::HttpRequest request;
  // Adds the slash only where the address lacks it, so both spellings lead to the same path.
  request.url = *address + (address->back() == '/' ? "" : "/") + ".well-known/tovik-site";
  request.totalTimeout = kProbeTimeout;
  try {
    base::Future<base::HttpResponse> sent = client->send(std::move(request));
    const base::HttpResponse response = co_await sent;
    if (response.statusCode != 200) co_return std::nullopt;
    co_return factsOf(response.body);
  } catch (const std::exception&) {
    co_return std::nullopt;  // a site that does not answer serves nothing we know of
  }
}

}  // namespace tovik::platform
