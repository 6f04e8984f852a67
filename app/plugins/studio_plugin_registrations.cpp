/*
 * Lays out the plug-in registrations in their fixed order, with the caller's panels and editor in
 * their places.
 */
#include "app/plugins/studio_plugin_registrations.h"

#include "app/device/geo_plugin.h"
#include "app/device/info_plugin.h"
#include "app/shell/tovik_app_builders_plugin.h"

namespace tovik::app {

std::vector<PluginRegistration> studioPluginRegistrations(PluginRegistration panels, PluginRegistration editor) {
  std::vector<PluginRegistration> order = {
      {"geolocation", [] { GeoPlugin::registerWith(); }},
      {"information", [] { InfoPlugin::registerWith(); }},
      std::move(panels),
      {"app_builders", [] { TovikAppBuildersPlugin::registerWith(); }},
      std::move(editor),
  };
  // Calling an empty std::function throws, so such entries go; with both arguments left at their
  // defaults, three registrations remain.
  std::erase_if(order, [](const PluginRegistration& registration) { return !registration.registerWith; });
  return order;
}

}  // namespace tovik::app
