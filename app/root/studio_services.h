#pragma once

// The services of the start-up that other parts ask for by type.

#include <memory>

namespace tovik::app {

class CommonAppStorage;
class CommonHttpHeaders;
class KeyValueStorage;
class TovikApiClient;

struct StudioServices {
  std::shared_ptr<KeyValueStorage> keyValueStorage;
  std::shared_ptr<CommonAppStorage> commonAppStorage;
  std::shared_ptr<CommonHttpHeaders> httpHeaders;
  // Made on first use, on the build settings' server address.
  TovikApiClient& apiClient();

 private:
  std::shared_ptr<TovikApiClient> apiClient_;
};

}  // namespace tovik::app
