/*
 * Calls the registrations one by one and turns an exception into a console line, so a package that
 * fails does not keep later ones from registering.
 */
#include "app/plugins/plugin_registrant.h"

#include <iostream>

#include "app/plugins/plugin_failure.h"

namespace tovik::app {

void PluginRegistrant::registerAll(const std::vector<PluginRegistration>& registrations) {
  for (const PluginRegistration& registration : registrations) {
    try {
      registration.registerWith();
    } catch (...) {
      std::cerr << "[plugin_registrant] " << registration.package
                << " failed to register: " << PluginFailure::current().message << std::endl;
    }
  }
}

}  // namespace tovik::app
