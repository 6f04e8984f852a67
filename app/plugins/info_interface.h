#pragma once

#include <optional>

#include "app/device/system_info.h"
#include "app/plugins/plugin_manager_interface.h"

namespace tovik::app {

// A plug-in that knows the device; its `initialize` fills the information.
class InfoInterface : public virtual PluginManagerInterface {
 public:
  // None until `initialize` has succeeded.
  virtual const std::optional<SystemInfo>& systemInfo() const = 0;
};

}  // namespace tovik::app
