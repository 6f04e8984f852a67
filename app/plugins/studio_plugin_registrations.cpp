#include "app/plugins/studio_plugin_registrations.h"

#include "app/device/geo_plugin.h"
#include "app/device/info_plugin.h"
#include "app/shell/tovik_app_builders_plugin.h"

namespace tovik::app {

std::vector<PluginRegistration> studioPluginRegistrations() {
  return {
      {"geolocation", [] { GeoPlugin::registerWith(); }},
      {"information", [] { InfoPlugin::registerWith(); }},
      {"app_builders", [] { TovikAppBuildersPlugin::registerWith(); }},
  };
}

}  // namespace tovik::app
