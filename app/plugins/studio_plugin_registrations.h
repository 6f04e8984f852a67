#pragma once

#include <vector>

#include "app/plugins/plugin_registrant.h"

namespace tovik::app {

// The studio's registrations in the fixed order: command-line agent back end; the platform's
// device information, file selection and secure storage; geolocation; information; package
// information; panels; path provider; app-shell builders; HTTP agent back end; editor; local
// agent back end; sharing, shared preferences and URL launching. A package joins at its place
// when its folder lands; the platform's own services need no registration here.
std::vector<PluginRegistration> studioPluginRegistrations();

}  // namespace tovik::app
