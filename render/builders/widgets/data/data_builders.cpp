#include "render/builders/widgets/data/data_builders.h"

#include "render/builders/widgets/data/tovik_app_update_builder.h"
#include "render/builders/widgets/data/tovik_http_data_builder.h"
#include "render/builders/widgets/data/tovik_http_headers_builder.h"
#include "render/builders/widgets/data/tovik_json_data_builder.h"
#include "render/builders/widgets/data/tovik_records_builder.h"
#include "render/builders/widgets/data/tovik_session_builder.h"
#include "render/builders/widgets/data/tovik_storage_builder.h"
#include "render/register/tovik_register.h"

namespace tovik::render {

TovikElementBuilderPtr makeTovikDataBuilder(std::string_view name) {
  if (name == "Records") return std::make_shared<TovikRecordsBuilder>(TovikRegister::recordsController());
  if (name == "Storage") {
    return std::make_shared<TovikStorageBuilder>(TovikRegister::defaultStorage, TovikRegister::storageController());
  }
  if (name == "JsonData") return std::make_shared<TovikJsonDataBuilder>(TovikRegister::defaultDataLoader);
  if (name == "HttpData") {
    return std::make_shared<TovikHttpDataBuilder>(TovikRegister::defaultHttpClient, TovikRegister::defaultCache);
  }
  if (name == "HttpHeaders") return std::make_shared<TovikHttpHeadersBuilder>(TovikRegister::defaultHttpHeaders);
  if (name == "Session") {
    return std::make_shared<TovikSessionBuilder>(TovikRegister::defaultHttpClient, TovikRegister::defaultStorage,
                                                 TovikRegister::defaultCache, TovikRegister::defaultCredentialStore);
  }
  if (name == "AppUpdate") {
    return std::make_shared<TovikAppUpdateBuilder>([] { return TovikRegister::defaultAppUpdate; });
  }
  return nullptr;
}

}  // namespace tovik::render
