/*
 * Roots one HTTP client at the server's API path: "host" and "host/" both give "host/tovik/api",
 * and an empty URL gives "/tovik/api".
 */
#include "app/http/tovik_api_client.h"

#include "app/http/common_http_client.h"

namespace tovik::app {

TovikApiClient::TovikApiClient(const std::string& serverUrl) : client_(std::make_shared<CommonHttpClient>()) {
  client_->withBaseUrl(baseUrlFor(serverUrl));
}

std::string TovikApiClient::baseUrlFor(const std::string& serverUrl) {
  return serverUrl + (!serverUrl.empty() && serverUrl.back() == '/' ? "" : "/") + "tovik/api";
}

}  // namespace tovik::app
