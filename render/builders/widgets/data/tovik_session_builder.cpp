#include "render/builders/widgets/data/tovik_session_builder.h"

#include <arpa/inet.h>

#include <stdexcept>

#include "render/builders/widgets/data/tovik_data_variables.h"
#include "render/builders/widgets/data/tovik_session_widget.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"
#include "render/session/tovik_memory_credential_store.h"

namespace tovik::render {
namespace {

std::shared_ptr<TovikCredentialStoreInterface> processCredentials() {
  static const std::shared_ptr<TovikCredentialStoreInterface> store = std::make_shared<TovikMemoryCredentialStore>();
  return store;
}

}  // namespace

TovikSessionBuilder::TovikSessionBuilder(std::shared_ptr<TovikHttpClientInterface> client,
                                         std::shared_ptr<TovikStorageInterface> storage,
                                         std::shared_ptr<TovikCacheInterface> cache,
                                         std::shared_ptr<TovikCredentialStoreInterface> credentials)
    : TovikMultiWidgetBuilder("Session"),
      client_(std::move(client)),
      storage_(std::move(storage)),
      cache_(std::move(cache)),
      credentials_(credentials ? std::move(credentials) : processCredentials()) {}

bool TovikSessionBuilder::isInsecureBaseUrl(const std::string& baseUrl) {
  const std::string scheme = "http://";
  if (baseUrl.compare(0, scheme.size(), scheme) != 0) return false;
  std::string host = baseUrl.substr(scheme.size());
  host = host.substr(0, host.find_first_of("/?#"));
  if (const auto at = host.rfind('@'); at != std::string::npos) host = host.substr(at + 1);
  if (!host.empty() && host.front() == '[') host = host.substr(1, host.find(']') - 1);
  else host = host.substr(0, host.find(':'));
  in_addr address{};
  const bool loopbackV4 = ::inet_pton(AF_INET, host.c_str(), &address) == 1 && host.rfind("127.", 0) == 0;
  return !(host == "localhost" || host == "::1" || loopbackV4);
}

quillon::ViewRef TovikSessionBuilder::build(const TovikParamsPtr& params,
                                            const std::vector<language::TovikElementPtr>& children) const {
  TovikSessionOutputs outputs{(*params)["user"],    (*params)["signedIn"], (*params)["accessToken"],
                              (*params)["pending"], (*params)["signIn"],   (*params)["signOut"],
                              (*params)["refresh"], (*params)["acceptPair"], (*params)["status"],
                              (*params)["error"]};
  for (const char* name :
       {"user", "signedIn", "status", "error", "accessToken", "pending", "signIn", "signOut", "refresh", "acceptPair"}) {
    if (!tovikIsVariableOrNone((*params)[name])) {
      throw std::invalid_argument(std::string("Session: `") + name + "` must hold a variable");
    }
  }
  TovikSessionConfig config;
  config.loginPath = params->get<std::string>("loginPath", std::string());
  config.refreshPath = params->get<std::string>("refreshPath", std::string());
  config.mePath = params->get<std::string>("mePath", std::string());
  config.logoutPath = params->get<std::optional<std::string>>("logoutPath");
  config.accessField = params->get<std::string>("accessField", std::string("access_token"));
  config.refreshField = params->get<std::string>("refreshField", std::string("refresh_token"));
  config.expiresField = params->get<std::string>("expiresField", std::string("expires_in"));
  config.cookieTransport = params->get<std::optional<std::string>>("transport") == std::optional<std::string>("cookie");
  config.refreshRotates = params->get<bool>("refreshRotates", true);
  const std::string baseUrl = params->get<std::string>("baseUrl", std::string());
  if (isInsecureBaseUrl(baseUrl)) params->reportCoercion("baseUrl", language::TovikValue(baseUrl), "https URL");
  return std::make_shared<TovikSessionWidget>(std::move(config), baseUrl,
                                              params->get<std::string>("storageKey", std::string("session")),
                                              params->get<std::optional<std::string>>("signedOutRoute"), client_,
                                              storage_, cache_, credentials_, TovikSessionSlots::of(children),
                                              std::move(outputs), params->getWidgetKey());
}

const TovikParamTable* TovikSessionBuilder::paramTable() const {
  static const TovikParamTable table{
      "Keeps a user signed in to an HTTP back end and shows the loading, signed-out or ready child.",
      {
          tovikParamSpec("baseUrl", "String", "", "Put in front of every path."),
          tovikParamSpec("loginPath", "String", "", "Path of sign-in (POST)."),
          tovikParamSpec("refreshPath", "String", "", "Path of the token refresh (POST)."),
          tovikParamSpec("mePath", "String", "", "Path of the current user (GET)."),
          tovikParamSpec("logoutPath", "String?", std::nullopt, "Path of sign-out (POST)."),
          tovikParamSpec("accessField", "String", "access_token", "Member holding the access token."),
          tovikParamSpec("refreshField", "String", "refresh_token", "Member holding the refresh token."),
          tovikParamSpec("expiresField", "String", "expires_in", "Member holding the lifetime in seconds."),
          tovikParamSpec("transport", "String?", std::nullopt, "\"cookie\" or bearer tokens.", {"bearer", "cookie"}),
          tovikParamSpec("refreshRotates", "bool", "true", "A refresh reply carries a new refresh token."),
          tovikParamSpec("signedOutRoute", "String?", std::nullopt, "Route shown when the session ends."),
          tovikParamSpec("storageKey", "String", "session", "Middle part of the storage keys."),
          tovikParamSpec("user", "dynamic", std::nullopt, "Variable: the current user."),
          tovikParamSpec("signedIn", "dynamic", std::nullopt, "Variable: true when signed in."),
          tovikParamSpec("status", "dynamic", std::nullopt, "Variable: checking, signedOut or signedIn."),
          tovikParamSpec("error", "dynamic", std::nullopt, "Variable: the last error code."),
          tovikParamSpec("accessToken", "dynamic", std::nullopt, "Variable: the stored access token."),
          tovikParamSpec("pending", "dynamic", std::nullopt, "Variable: true while an action runs."),
          tovikParamSpec("signIn", "dynamic", std::nullopt, "Variable: the sign-in callback."),
          tovikParamSpec("signOut", "dynamic", std::nullopt, "Variable: the sign-out callback."),
          tovikParamSpec("refresh", "dynamic", std::nullopt, "Variable: reloads the current user."),
          tovikParamSpec("acceptPair", "dynamic", std::nullopt, "Variable: accepts a token pair."),
          tovikParamSpec("key", "String?", std::nullopt, "The view's key."),
      },
      {{std::nullopt, false}, {"loading", false}, {"signedOut", false}, {"ready", false}},
      false};
  return &table;
}

}  // namespace tovik::render
