/*
 * Looks the host up on each call, through the scope helper.
 */
#include "app/host/tovik_app_host.h"

namespace tovik::app {

TovikAppHost& tovikAppHost() { return base::hostInScope<TovikAppHost>(); }

}  // namespace tovik::app
