#pragma once

#include <memory>
#include <string>

namespace tovik::app {

class CommonHttpClient;

// The client of the studio's server API, rooted at the server URL's "tovik/api".
class TovikApiClient {
 public:
  // `serverUrl`: the build setting of that name.
  explicit TovikApiClient(const std::string& serverUrl);

  // serverUrl, "/" unless it ends with one, "tovik/api".
  static std::string baseUrlFor(const std::string& serverUrl);
  CommonHttpClient& client() { return *client_; }

 private:
  std::shared_ptr<CommonHttpClient> client_;
};

}  // namespace tovik::app
