#pragma once

#include <vector>

#include "app/plugins/plugin_registrant.h"

namespace tovik::app {

// The studio's registrations in the fixed order: command-line agent back end; the platform's
// device information, file selection and secure storage; geolocation; information; package
// information; panels; path provider; app-shell builders; HTTP agent back end; editor; local
// agent back end; sharing, shared preferences and URL launching. A package joins at its place
// when its folder lands; the platform's own services need no registration here. The panels and
// the editor live in upper layers, so the program hands their registrations in; an empty one
// (no `registerWith`) keeps no place. The editor comes after the panels and the app-shell
// builders, so its element builders win where they share a name.
std::vector<PluginRegistration> studioPluginRegistrations(PluginRegistration panels = {},
                                                          PluginRegistration editor = {});

}  // namespace tovik::app
