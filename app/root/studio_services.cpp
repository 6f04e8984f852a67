#include "app/root/studio_services.h"

#include "app/build_settings/table_data.h"
#include "app/build_settings/table_keys.h"
#include "app/http/tovik_api_client.h"

namespace tovik::app {

TovikApiClient& StudioServices::apiClient() {
  if (!apiClient_)
    apiClient_ = std::make_shared<TovikApiClient>(
        TableData::instance().getValue<std::string>(TableKeys::serverUrl).value_or(""));
  return *apiClient_;
}

}  // namespace tovik::app
