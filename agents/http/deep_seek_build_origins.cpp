/*
 * Reads two build settings as origins and hands them, with the process environment and the home
 * folder derived from it, to a new config store.
 */
#include "agents/http/deep_seek_build_origins.h"

#include "app/build_settings/table_data.h"

namespace tovik::agents {
namespace {

std::string buildSetting(app::TableKeys key) {
  try {
    return app::TableData::instance().getValue<std::string>(key).value_or("");
  } catch (const std::exception&) {
    // A lookup that throws ends like an absent value, so the store is still built.
    return "";
  }
}

}  // namespace

DeepSeekOrigins deepSeekOriginsOfThisBuild() {
  return {buildSetting(app::TableKeys::aiProxyUrl), buildSetting(app::TableKeys::deepSeekApiUrl)};
}

DeepSeekConfigStore deepSeekConfigStoreForThisProcess(DeepSeekConfigStore::Notes notes) {
  DeepSeekConfigStore::Environment environment = DeepSeekConfigStore::processEnvironment();
  // Must come before the return, which moves `environment` away.
  std::string home = DeepSeekConfigStore::defaultHome(environment);
  return DeepSeekConfigStore(std::move(home), std::move(environment), deepSeekOriginsOfThisBuild(),
                             std::move(notes));
}

}  // namespace tovik::agents
