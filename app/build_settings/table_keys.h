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
  storeManifestsBaseUrl,
  // The maker's AI proxy, the DeepSeek API and its documentation, for the HTTP agent.
  aiProxyUrl,
  deepSeekApiUrl,
  deepSeekDocsUrl
};

std::string nameOf(TableKeys key);

}  // namespace tovik::app
