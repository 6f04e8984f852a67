/*
 * Sends one GET through the host's default client and returns the body, checking the client, the
 * status and the size in that order. It is a coroutine whose address and headers are taken by
 * value, so they outlive the caller's copies while the request is pending.
 */
#include "render/components/images/tovik_network_fetch.h"

#include <memory>
#include <stdexcept>

#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"
#include "render/runtime/hosts/tovik_http_client_interface.h"

namespace tovik::render {

base::Future<std::vector<std::uint8_t>> tovikFetchBytes(std::string url, TovikRequestHeaders headers,
                                                         std::int64_t maxBytes) {
  std::shared_ptr<TovikHttpClientInterface> client = tovikRenderHost().services.defaultHttpClient;
  if (!client) throw std::runtime_error("no HTTP client to fetch " + url);
  TovikHttpHeaders map;
  // Assignment by name means that a later pair replaces an earlier one with the same name.
  for (const auto& [name, value] : headers) map[name] = value;
  std::optional<TovikHttpHeaders> requestHeaders;
  if (!map.empty()) requestHeaders = map;
  base::Future<TovikHttpResponse> request = TovikHttpVerbs::get(*client, url, requestHeaders);
  TovikHttpResponse response = co_await request;
  // Statuses 200 to 299 pass; 304 or 404 throws.
  if (response.statusCode < 200 || response.statusCode >= 300) {
    throw std::runtime_error("HTTP " + std::to_string(response.statusCode) + " for " + url);
  }
  // A body of exactly maxBytes is accepted.
  if (std::int64_t(response.body.size()) > maxBytes) {
    throw std::runtime_error("response of " + std::to_string(response.body.size()) + " bytes exceeds the limit of " +
                             std::to_string(maxBytes) + " bytes");
  }
  co_return std::vector<std::uint8_t>(response.body.begin(), response.body.end());
}

}  // namespace tovik::render
