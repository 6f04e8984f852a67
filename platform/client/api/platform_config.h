#pragma once

#include <string>

namespace tovik::platform {

struct PlatformConfig {
  std::string apiBaseUrl;

  // The base URL with one trailing "/" removed (only one).
  std::string normalizedApiBaseUrl() const {
    if (!apiBaseUrl.empty() && apiBaseUrl.back() == '/') return apiBaseUrl.substr(0, apiBaseUrl.size() - 1);
    return apiBaseUrl;
  }
};

}  // namespace tovik::platform
