#include "render/builders/widgets/data/data_builders.h"

#include "render/builders/widgets/data/tovik_app_update_builder.h"
#include "render/builders/widgets/data/tovik_http_data_builder.h"
#include "render/builders/widgets/data/tovik_http_headers_builder.h"
#include "render/builders/widgets/data/tovik_json_data_builder.h"
#include "render/builders/widgets/data/tovik_records_builder.h"
#include "render/builders/widgets/data/tovik_session_builder.h"
#include "render/builders/widgets/data/tovik_storage_builder.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"

namespace tovik::render {

TovikElementBuilderPtr makeTovikDataBuilder(std::string_view name) {
  if (name == "Records") return std::make_shared<TovikRecordsBuilder>(TovikRegister::recordsController());
  if (name == "Storage") {
    return std::make_shared<TovikStorageBuilder>(tovikRenderHost().services.defaultStorage,
                                                 TovikRegister::storageController());
  }
  if (name == "JsonData")
    return std::make_shared<TovikJsonDataBuilder>(tovikRenderHost().services.defaultDataLoader);
  if (name == "HttpData") {
    return std::make_shared<TovikHttpDataBuilder>(tovikRenderHost().services.defaultHttpClient,
                                                  tovikRenderHost().services.defaultCache);
  }
  if (name == "HttpHeaders")
    return std::make_shared<TovikHttpHeadersBuilder>(tovikRenderHost().services.defaultHttpHeaders);
  if (name == "Session") {
    return std::make_shared<TovikSessionBuilder>(
        tovikRenderHost().services.defaultHttpClient, tovikRenderHost().services.defaultStorage,
        tovikRenderHost().services.defaultCache, tovikRenderHost().services.defaultCredentialStore);
  }
  if (name == "AppUpdate") {
    return std::make_shared<TovikAppUpdateBuilder>(
        [] { return tovikRenderHost().services.defaultAppUpdate; });
  }
  return nullptr;
}

}  // namespace tovik::render
