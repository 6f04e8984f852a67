/*
 * Collects the non-empty service base URLs from the settings table in a fixed order; a missing or
 * empty setting is left out, so the list can be empty.
 */
#include "app/build_settings/studio_service_urls.h"

#include "app/build_settings/table_data.h"

namespace tovik::app {

std::vector<std::string> studioServiceUrls(TableData& table) {
  std::vector<std::string> urls;
  for (TableKeys key : {TableKeys::serverUrl, TableKeys::platformApiUrl, TableKeys::contentBaseUrl,
                        TableKeys::storeManifestsBaseUrl}) {
    if (std::optional<std::string> url = table.getValue<std::string>(key); url && !url->empty()) {
      urls.push_back(std::move(*url));
    }
  }
  return urls;
}

}  // namespace tovik::app
