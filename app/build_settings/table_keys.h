#pragma once

#include <string>

namespace tovik::app {

// The build settings; each member's name is its key in the table.
enum class TableKeys {
  platformApiUrl,
  buildPrivateKey,
  contentBaseUrl,
  version,
  serverUrl,
  buildNumber,
  storeManifestsBaseUrl
};

std::string nameOf(TableKeys key);

}  // namespace tovik::app
