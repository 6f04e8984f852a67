#include "app/root/app_utils.h"

#include "app/build_settings/table_data.h"
#include "app/build_settings/table_keys.h"
#include "app/device/system_info.h"

namespace tovik::app {

std::string AppUtils::generateUserAgent(const SystemInfo& info) {
  const std::string version = TableData::instance().getValue<std::string>(TableKeys::version).value_or("");
  // The system's own names stand where a Windows build names its system and maker.
  return "Tovik-Client/" + version + " DESKTOP " + info.osName + " " + info.osDisplayVersion + " " +
         info.osProductName + " " + info.manufacturer;
}

}  // namespace tovik::app
