#pragma once

// The process-wide singletons of the start-up that other parts ask for by type.

#include <memory>

namespace tovik::app {

class CommonAppStorage;
class CommonHttpHeaders;
class KeyValueStorage;
class TovikApiClient;

struct StudioServices {
  static inline std::shared_ptr<KeyValueStorage> keyValueStorage;
  static inline std::shared_ptr<CommonAppStorage> commonAppStorage;
  static inline std::shared_ptr<CommonHttpHeaders> httpHeaders;
  // Made on first use, on the build settings' server address.
  static TovikApiClient& apiClient();
};

}  // namespace tovik::app
