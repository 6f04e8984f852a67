#include "app/plugins/studio_plugin_registrations.h"

#include "app/device/geo_plugin.h"
#include "app/device/info_plugin.h"

namespace tovik::app {

std::vector<PluginRegistration> studioPluginRegistrations() {
  return {
      {"geolocation", [] { GeoPlugin::registerWith(); }},
      {"information", [] { InfoPlugin::registerWith(); }},
  };
}

}  // namespace tovik::app
