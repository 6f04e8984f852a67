#pragma once

#include <memory>

#include "app/window/studio_window_plugins.h"

namespace tovik::preview_engine {

// Loads libdeskbridge.so for the window channel and libguesthost.so for the guest previews
// into the studio process, hands the window plug-in the launch command line, and installs the
// engine channel and the guests' texture registrar. Null when the window plug-in is missing.
std::shared_ptr<void> loadStudioWindowPlugins(const app::StudioWindowAccess& window);

}  // namespace tovik::preview_engine
